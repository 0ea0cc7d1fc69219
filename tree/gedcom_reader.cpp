// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/gedcom_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "calendar/failure.h"
#include "tree/ansel.h"
#include "tree/family_links.h"
#include "tree/gedcom_lines.h"
#include "tree/large_pages.h"
#include "tree/short_text_memo.h"
#include "tree/text_decoding.h"

namespace chronika::tree {

namespace {

// The notices listed one by one; a hostile file could hold millions.
constexpr std::size_t MaxNotices = 10000;

enum class TextCoding { Utf8, Windows1252, Ansel };

class FileSource : public ByteSource {
public:
    FileSource(const std::filesystem::path& file, std::string name) : name_(std::move(name))
    {
        file_.reset(std::fopen(file.c_str(), "rb"));
        if (!file_) {
            throw Failure("cannot open '" + name_ + "': " + std::strerror(errno));
        }
    }
    std::size_t Read(char* into, std::size_t most) override
    {
        const std::size_t read = std::fread(into, 1, most, file_.get());
        if (read == 0 && std::ferror(file_.get())) {
            throw Failure("cannot read '" + name_ + "': " + std::strerror(errno));
        }
        return read;
    }

private:
    std::string name_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
};

// Tells the progress and looks at the cancel flag at each piece read.
class WatchedSource : public ByteSource {
public:
    WatchedSource(ByteSource& source, std::uint64_t total, const TreeReadOptions& options)
        : source_(source), total_(total), options_(options)
    {
    }
    std::size_t Read(char* into, std::size_t most) override
    {
        if (options_.Cancel != nullptr && options_.Cancel->load(std::memory_order_relaxed)) {
            throw TreeReadCancelled();
        }
        const std::size_t read = source_.Read(into, std::min(most, PieceBytes));
        read_ += read;
        if (options_.Progress) {
            options_.Progress(read_, std::max(total_, read_));
        }
        return read;
    }

private:
    ByteSource& source_;
    std::uint64_t total_;
    std::uint64_t read_ = 0;
    const TreeReadOptions& options_;
};

enum class RecordKind { None, Head, Person, Family, Other };

class TreeBuilder {
public:
    explicit TreeBuilder(FamilyTree& tree) : tree_(tree) {}

    // Room for the links of a file of `size` bytes (see ReserveFor).
    void Reserve(std::uint64_t size);
    void Take(const RawLine& raw);
    void Finish(LineNumber lastLine);

private:
    void Notice(LineNumber line, std::string message);
    void TakeLine(const GedcomLine& line, LineNumber number);
    void StartRecord(const GedcomLine& line, LineNumber number);
    void EndRecord();
    void EndHead();
    void TakePersonLine(const GedcomLine& line, LineNumber number);
    void TakeFamilyLine(const GedcomLine& line, LineNumber number);
    void TakeLink(LinkRole role, std::string_view value, LineNumber number, std::uint32_t from,
                  std::vector<PendingLink>& into);
    void StartEvent(std::string_view tag, LineNumber number);
    void EndEvent();
    // A text that repeats (a DATE, an AGE) is kept once; a name each time.
    enum class Repeats : bool { No, Yes };
    void OpenText(TextRef& target, int level, std::string_view value, const char* what, LineNumber number,
                  Repeats repeats);
    // A CONC or CONT line's value, after the text's first line.
    void AppendText(std::string_view value, bool newLine);
    void KeepPiece(std::string_view value, bool newLine);
    void CloseText();
    TextRef Keep(std::string_view ascii);
    TagId Tag(std::string_view tag);
    void CheckPoolRoom(std::size_t more) const;

    FamilyTree& tree_;
    std::size_t droppedNotices_ = 0;

    // Where the lines are.
    int depth_ = -1;        // the level of the last line taken
    int refusedLevel_ = -1; // a line refused for its level: lines under it are passed by
    RecordKind record_ = RecordKind::None;
    std::uint64_t lineEnd_ = 0;
    std::uint64_t recordEnd_ = 0;

    // The header.
    std::string headSection_; // its level-1 tag
    std::string version_;
    std::string characterSet_;
    bool versionSeen_ = false;
    TextCoding coding_ = TextCoding::Utf8;

    // The person or family being read, and its event.
    Person person_;
    Family family_;
    bool nameSeen_ = false;
    bool eventOpen_ = false;
    std::string eventTag_;
    // The event as it is read: its kept texts grow in the pool until the
    // next line that is not a CONC or CONT closes them.
    struct OpenEvent {
        LineNumber Line = 0;
        LineNumber DateLine = 0;
        TextRef Date;
        LineNumber AgeLine = 0;
        TextRef Age;
        LineNumber HusbandAgeLine = 0;
        TextRef HusbandAge;
        LineNumber WifeAgeLine = 0;
        TextRef WifeAge;
    };
    OpenEvent event_;
    LinkRole spouse_ = LinkRole::Child; // HUSB or WIFE under a family event; Child: neither

    // The kept text being read, which CONC and CONT lines continue.
    TextRef* text_ = nullptr;
    int textLevel_ = 0;
    std::size_t textStart_ = 0;
    LineNumber textLine_ = 0;
    const char* textWhat_ = "";
    bool textCut_ = false;
    // A short DATE or AGE of one line is looked for among those kept
    // lately, by its bytes as written: a repeat ("30 MAR 1851" on every
    // person of a census) points at the text kept first. Only a text kept
    // as written (ASCII, no @@, no trailing blank) is remembered, so that
    // the text kept is the text written.
    using KeptTexts = ShortTextMemo<TextRef>;
    KeptTexts keptTexts_{0};
    std::optional<KeptTexts::TextKey> textKey_; // while the text is its first line alone
    std::size_t textWritten_ = 0;               // that line's length
    std::optional<TextRef> textRepeated_;       // the text kept before, not copied (yet)

    std::vector<std::pair<std::uint64_t, TagId>> shortTags_;
    std::map<std::string, TagId, std::less<>> tags_;
    std::vector<PendingLink> links_;       // the families' HUSB, WIFE, CHIL
    std::vector<PendingLink> personLinks_; // the people's FAMC, FAMS
    std::string linkTexts_;
};

// The longest text kept (a name, a date, an age with its continuations).
constexpr std::size_t MaxKeptText = 4096;
// Decoded to UTF-8, each byte becomes at most 4: an event's text still fits
// its 16-bit length.
static_assert(4 * MaxKeptText <= std::numeric_limits<decltype(EventText::Length)>::max());

void TreeBuilder::Notice(LineNumber line, std::string message)
{
    if (tree_.Notices.size() < MaxNotices) {
        tree_.Notices.push_back({line, std::move(message)});
    } else {
        ++droppedNotices_;
    }
}

void TreeBuilder::CheckPoolRoom(std::size_t more) const
{
    if (tree_.Pool.size() + more > std::numeric_limits<std::uint32_t>::max()) {
        throw Failure("the tree's names, dates and ages pass 4 GiB: it is too large to read");
    }
}

TextRef TreeBuilder::Keep(std::string_view ascii)
{
    CheckPoolRoom(ascii.size());
    const TextRef ref{static_cast<std::uint32_t>(tree_.Pool.size()),
                      static_cast<std::uint32_t>(ascii.size())};
    tree_.Pool += ascii;
    return ref;
}

TagId TreeBuilder::Tag(std::string_view tag)
{
    // A file has a few dozen event tags, nearly all of up to 8 letters:
    // those are found by one word each, the rest (and any beyond the first
    // 64) in the map.
    std::uint64_t word = 0;
    if (tag.size() <= sizeof word) {
        std::memcpy(&word, tag.data(), tag.size()); // a tag holds no NUL
        for (const auto& [known, ref] : shortTags_) {
            if (known == word) {
                return ref;
            }
        }
    }
    const auto found = tags_.find(tag);
    if (found != tags_.end()) {
        return found->second;
    }
    const auto ref = static_cast<TagId>(tree_.Tags.size());
    tree_.Tags.push_back(Keep(tag));
    if (word != 0 && shortTags_.size() < 64) {
        shortTags_.emplace_back(word, ref);
    } else {
        tags_.emplace(std::string(tag), ref);
    }
    return ref;
}

void TreeBuilder::Reserve(std::uint64_t size)
{
    // A person or family link (FAMC, FAMS, HUSB, WIFE, CHIL) comes about
    // every 200 bytes or more; an xref is a few bytes.
    const auto part = [size](std::uint64_t bytesEach) { return static_cast<std::size_t>(size / bytesEach); };
    try {
        links_.reserve(part(200));
        personLinks_.reserve(part(200));
        linkTexts_.reserve(part(40));
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    PreferLargePages(links_);
    PreferLargePages(personLinks_);
    PreferLargePages(linkTexts_);
    // A DATE or AGE every 64 bytes or more; at most 4096 slots (128 KiB),
    // which stay in the processor's cache as the file streams past.
    keptTexts_ = KeptTexts(std::min<std::size_t>(part(64), 4096));
}

void TreeBuilder::Take(const RawLine& raw)
{
    GedcomLine line;
    const LineFault fault = raw.HasNul ? LineFault::Nul : ParseGedcomLine(raw.Text, line);
    // A record ends after its last line, blank lines after it left out; a
    // level-0 line begins the next one (StartRecord).
    lineEnd_ = raw.End;
    if (fault != LineFault::None || line.Level > 0) {
        if (fault == LineFault::Blank) {
            return;
        }
        recordEnd_ = raw.End;
    }
    switch (fault) {
    case LineFault::Nul:
        Notice(raw.Number, "the line holds a NUL byte; passed by");
        return;
    case LineFault::NoLevel:
        Notice(raw.Number, "the line does not begin with a level number (0 to 99) and a blank; passed by");
        return;
    case LineFault::BadXref:
        Notice(raw.Number,
               "the line's cross-reference is not one (@ ... @, printable ASCII, no blank); passed by");
        return;
    case LineFault::NoTag:
        Notice(raw.Number, "the line has no tag; passed by");
        return;
    case LineFault::BadTag:
        Notice(raw.Number, "the line's tag holds a character that is not printable ASCII; passed by");
        return;
    case LineFault::Blank:
    case LineFault::None:
        break;
    }
    if (refusedLevel_ >= 0 && line.Level > refusedLevel_) {
        return; // under a line refused for its level
    }
    refusedLevel_ = -1;
    if (line.Level > depth_ + 1) {
        Notice(raw.Number, "level " + std::to_string(line.Level) + " under a line of level "
                               + std::to_string(depth_)
                               + " is more than one deeper; passed by with the lines under it");
        refusedLevel_ = line.Level;
        return;
    }
    depth_ = line.Level;
    if (raw.Overlong) {
        Notice(raw.Number, "the line is longer than 1 MiB; its value is passed by");
        line.Value = {};
    }
    TakeLine(line, raw.Number);
}

void TreeBuilder::TakeLine(const GedcomLine& line, LineNumber number)
{
    if (text_ != nullptr) {
        if (line.Level == textLevel_ + 1 && (TagIs(line.Tag, "CONC") || TagIs(line.Tag, "CONT"))) {
            AppendText(line.Value, TagIs(line.Tag, "CONT"));
            return;
        }
        CloseText();
    }
    if (line.Level == 0) {
        EndRecord();
        StartRecord(line, number);
        return;
    }
    switch (record_) {
    case RecordKind::Head:
        if (line.Level == 1) {
            headSection_.assign(line.Tag);
            if (TagIs(line.Tag, "CHAR")) {
                characterSet_.assign(line.Value);
            }
        } else if (line.Level == 2 && headSection_ == "GEDC" && TagIs(line.Tag, "VERS")) {
            version_.assign(line.Value);
            versionSeen_ = true;
        }
        break;
    case RecordKind::Person:
        TakePersonLine(line, number);
        break;
    case RecordKind::Family:
        TakeFamilyLine(line, number);
        break;
    case RecordKind::None:
    case RecordKind::Other:
        break;
    }
}

void TreeBuilder::StartRecord(const GedcomLine& line, LineNumber number)
{
    recordEnd_ = lineEnd_;
    if (TagIs(line.Tag, "HEAD") && tree_.People.empty() && tree_.Families.empty()) {
        record_ = RecordKind::Head;
    } else if (TagIs(line.Tag, "INDI")) {
        record_ = RecordKind::Person;
        person_ = Person{};
        person_.Xref = Keep(line.Xref);
        person_.Line = number;
        person_.FirstEvent = static_cast<std::uint32_t>(tree_.Events.size());
        nameSeen_ = false;
    } else if (TagIs(line.Tag, "FAM")) {
        record_ = RecordKind::Family;
        family_ = Family{};
        family_.Xref = Keep(line.Xref);
        family_.Line = number;
        family_.FirstEvent = static_cast<std::uint32_t>(tree_.Events.size());
    } else {
        record_ = RecordKind::Other;
    }
}

void TreeBuilder::EndRecord()
{
    EndEvent();
    switch (record_) {
    case RecordKind::Head:
        EndHead();
        break;
    case RecordKind::Person:
        person_.EventCount = static_cast<std::uint32_t>(tree_.Events.size()) - person_.FirstEvent;
        person_.RecordEnd = recordEnd_;
        tree_.People.push_back(person_);
        break;
    case RecordKind::Family:
        family_.EventCount = static_cast<std::uint32_t>(tree_.Events.size()) - family_.FirstEvent;
        tree_.Families.push_back(family_);
        break;
    case RecordKind::None:
    case RecordKind::Other:
        break;
    }
    record_ = RecordKind::None;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
           });
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

void TreeBuilder::EndHead()
{
    const std::string_view version = Trimmed(version_);
    if (version.starts_with("7.")) {
        tree_.Version = GedcomVersion::V7;
    } else {
        tree_.Version = GedcomVersion::V551;
        if (versionSeen_ && version != "5.5" && version != "5.5.1" && version != "5.5.5") {
            Notice(1, "GEDCOM version '" + std::string(version) + "' is read as 5.5.1");
        }
    }
    const std::string_view set = Trimmed(characterSet_);
    const bool bom = tree_.Encoding != TreeEncoding::Utf8;
    if (bom || tree_.Version == GedcomVersion::V7 || set.empty() || SameLetters(set, "UTF-8")
        || SameLetters(set, "UNICODE") || SameLetters(set, "ASCII")) {
        coding_ = TextCoding::Utf8; // a UTF-16 file is UTF-8 once decoded
    } else if (SameLetters(set, "ANSEL")) {
        coding_ = TextCoding::Ansel;
        tree_.Encoding = TreeEncoding::Ansel;
    } else if (SameLetters(set, "ANSI") || SameLetters(set, "LATIN1") || SameLetters(set, "ISO-8859-1")
               || SameLetters(set, "ISO8859-1") || SameLetters(set, "WINDOWS-1252")
               || SameLetters(set, "CP1252")) {
        coding_ = TextCoding::Windows1252;
        tree_.Encoding = TreeEncoding::Latin1;
    } else {
        Notice(1, "the character set '" + std::string(set) + "' is not known; its texts are read as UTF-8");
    }
}

void TreeBuilder::StartEvent(std::string_view tag, LineNumber number)
{
    // CHAN and CREA date the record's editing; a GEDCOM 7 NO says what did
    // not happen.
    if (TagIs(tag, "CHAN") || TagIs(tag, "CREA") || TagIs(tag, "NO")) {
        return;
    }
    eventOpen_ = true;
    eventTag_.assign(tag);
    event_ = OpenEvent{};
    event_.Line = number;
}

void TreeBuilder::EndEvent()
{
    if (eventOpen_
        && !(event_.Date.IsEmpty() && event_.Age.IsEmpty() && event_.HusbandAge.IsEmpty()
             && event_.WifeAge.IsEmpty())) {
        if (!event_.HusbandAge.IsEmpty() || !event_.WifeAge.IsEmpty()) {
            tree_.SpouseAgeRecords.push_back({static_cast<std::uint32_t>(tree_.Events.size()),
                                              event_.HusbandAge, event_.WifeAge, event_.HusbandAgeLine,
                                              event_.WifeAgeLine});
        }
        tree_.Events.push_back({.Line = event_.Line,
                                .DateLine = event_.DateLine,
                                .AgeLine = event_.AgeLine,
                                .Tag = Tag(eventTag_),
                                .Date = EventText(event_.Date),
                                .Age = EventText(event_.Age)});
    }
    eventOpen_ = false;
}

void TreeBuilder::TakePersonLine(const GedcomLine& line, LineNumber number)
{
    if (line.Level == 1) {
        EndEvent();
        if (TagIs(line.Tag, "FAMC") || TagIs(line.Tag, "FAMS")) {
            TakeLink(TagIs(line.Tag, "FAMC") ? LinkRole::FamilyAsChild : LinkRole::FamilyAsSpouse, line.Value,
                     number, static_cast<std::uint32_t>(tree_.People.size()), personLinks_);
            return;
        }
        if (TagIs(line.Tag, "NAME")) {
            if (!nameSeen_) {
                nameSeen_ = true;
                OpenText(person_.Name, 1, line.Value, "NAME", number, Repeats::No);
            }
            return;
        }
        StartEvent(line.Tag, number);
    } else if (line.Level == 2 && eventOpen_) {
        if (TagIs(line.Tag, "DATE") && event_.DateLine == 0) {
            event_.DateLine = number;
            OpenText(event_.Date, 2, line.Value, "DATE", number, Repeats::Yes);
        } else if (TagIs(line.Tag, "AGE") && event_.AgeLine == 0) {
            event_.AgeLine = number;
            OpenText(event_.Age, 2, line.Value, "AGE", number, Repeats::Yes);
        }
    }
}

void TreeBuilder::TakeLink(LinkRole role, std::string_view value, LineNumber number, std::uint32_t from,
                           std::vector<PendingLink>& into)
{
    value = Trimmed(value);
    if (value.size() < 3 || value.front() != '@' || value.back() != '@'
        || value.find('@', 1) != value.size() - 1) {
        Notice(number,
               "the " + std::string(RoleTag(role)) + " is not a pointer to a record (@I1@); passed by");
        return;
    }
    const std::string_view xref = value.substr(1, value.size() - 2);
    if (xref == "VOID") {
        return; // GEDCOM 7: a record not known
    }
    into.push_back({from, role, number, static_cast<std::uint32_t>(linkTexts_.size()),
                    static_cast<std::uint32_t>(xref.size())});
    linkTexts_ += xref;
}

void TreeBuilder::TakeFamilyLine(const GedcomLine& line, LineNumber number)
{
    if (line.Level == 1) {
        EndEvent();
        const LinkRole role = TagIs(line.Tag, "HUSB")   ? LinkRole::Husband
                              : TagIs(line.Tag, "WIFE") ? LinkRole::Wife
                              : TagIs(line.Tag, "CHIL") ? LinkRole::Child
                                                        : LinkRole{0xFF};
        if (role == LinkRole{0xFF}) {
            StartEvent(line.Tag, number);
            return;
        }
        TakeLink(role, line.Value, number, static_cast<std::uint32_t>(tree_.Families.size()), links_);
    } else if (line.Level == 2 && eventOpen_) {
        spouse_ = TagIs(line.Tag, "HUSB")   ? LinkRole::Husband
                  : TagIs(line.Tag, "WIFE") ? LinkRole::Wife
                                            : LinkRole::Child;
        if (TagIs(line.Tag, "DATE") && event_.DateLine == 0) {
            event_.DateLine = number;
            OpenText(event_.Date, 2, line.Value, "DATE", number, Repeats::Yes);
        }
    } else if (line.Level == 3 && eventOpen_ && TagIs(line.Tag, "AGE")) {
        if (spouse_ == LinkRole::Husband && event_.HusbandAgeLine == 0) {
            event_.HusbandAgeLine = number;
            OpenText(event_.HusbandAge, 3, line.Value, "AGE", number, Repeats::Yes);
        } else if (spouse_ == LinkRole::Wife && event_.WifeAgeLine == 0) {
            event_.WifeAgeLine = number;
            OpenText(event_.WifeAge, 3, line.Value, "AGE", number, Repeats::Yes);
        }
    }
}

void TreeBuilder::OpenText(TextRef& target, int level, std::string_view value, const char* what,
                           LineNumber number, Repeats repeats)
{
    text_ = &target;
    textLevel_ = level;
    textStart_ = tree_.Pool.size();
    textLine_ = number;
    textWhat_ = what;
    textCut_ = false;
    textKey_.reset();
    textRepeated_.reset();
    if (repeats == Repeats::Yes) {
        // Looked up by the line's bytes, not by the copy in the pool: the
        // copy was written an instant ago and reading it back stalls.
        textKey_ = KeptTexts::KeyOf(value);
        textWritten_ = value.size();
        if (textKey_) {
            if (const TextRef* kept = keptTexts_.Find(*textKey_)) {
                textRepeated_ = *kept;
                return;
            }
        }
    }
    // GEDCOM 5.5.1 doubles every @ of a text; GEDCOM 7 only a leading one.
    if (tree_.Version == GedcomVersion::V7 && value.starts_with("@@")) {
        value.remove_prefix(1);
    }
    KeepPiece(value, false);
}

void TreeBuilder::AppendText(std::string_view value, bool newLine)
{
    textKey_.reset();
    if (textRepeated_) {
        // Continued after all: the first line as it was kept (and written).
        const std::string first(tree_.Text(*textRepeated_));
        tree_.Pool += first;
        textRepeated_.reset();
    }
    KeepPiece(value, newLine);
}

void TreeBuilder::KeepPiece(std::string_view value, bool newLine)
{
    // A kept text is one line: a CONT's line break becomes a blank.
    std::size_t room = MaxKeptText - (tree_.Pool.size() - textStart_);
    if (newLine && room > 0) {
        tree_.Pool.push_back(' ');
        --room;
    }
    if (value.size() > room) {
        value = value.substr(0, room);
        if (!textCut_) {
            textCut_ = true;
            Notice(textLine_, std::string("the ") + textWhat_ + " with its continuations is longer than "
                                  + std::to_string(MaxKeptText) + " bytes; the rest is passed by");
        }
    }
    CheckPoolRoom(value.size());
    if (tree_.Version == GedcomVersion::V551) {
        for (std::size_t at; (at = value.find("@@")) != std::string_view::npos;) {
            tree_.Pool.append(value.substr(0, at + 1));
            value.remove_prefix(at + 2);
        }
    }
    tree_.Pool.append(value);
}

void TreeBuilder::CloseText()
{
    if (textRepeated_) {
        *text_ = *textRepeated_;
        textRepeated_.reset();
        text_ = nullptr;
        return;
    }
    std::size_t end = tree_.Pool.size();
    while (end > textStart_ && (tree_.Pool[end - 1] == ' ' || tree_.Pool[end - 1] == '\t')) {
        --end;
    }
    tree_.Pool.resize(end);
    const std::string_view written(tree_.Pool.data() + textStart_, end - textStart_);
    const bool ascii = std::all_of(written.begin(), written.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        const std::string raw(written);
        tree_.Pool.resize(textStart_);
        bool valid = true;
        switch (coding_) {
        case TextCoding::Utf8:
            valid = AppendCheckedUtf8(tree_.Pool, raw);
            break;
        case TextCoding::Windows1252:
            AppendUtf8FromWindows1252(tree_.Pool, raw);
            break;
        case TextCoding::Ansel:
            valid = AppendUtf8FromAnsel(tree_.Pool, raw);
            break;
        }
        if (!valid) {
            Notice(textLine_, std::string("the ") + textWhat_
                                  + " holds bytes that are no character of the file's "
                                  + "character set; each reads as U+FFFD");
        }
        CheckPoolRoom(0);
    }
    *text_ = {static_cast<std::uint32_t>(textStart_),
              static_cast<std::uint32_t>(tree_.Pool.size() - textStart_)};
    if (textKey_ && ascii && text_->Length == textWritten_)
        keptTexts_.Remember(*textKey_, *text_);
    text_ = nullptr;
}

void TreeBuilder::Finish(LineNumber lastLine)
{
    if (text_ != nullptr) {
        CloseText();
    }
    EndRecord();
    ResolveFamilyLinks(tree_, links_, personLinks_, linkTexts_,
                       [this](LineNumber line, std::string message) { Notice(line, std::move(message)); });
    std::stable_sort(tree_.Notices.begin(), tree_.Notices.end(),
                     [](const TreeNotice& a, const TreeNotice& b) { return a.Line < b.Line; });
    if (droppedNotices_ > 0) {
        tree_.Notices.push_back(
            {lastLine, std::to_string(droppedNotices_)
                           + " more lines and links were passed by, not listed one by one"});
    }
}

std::string_view FirstLineHead(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// Room for the tree of a file of `size` bytes as family-tree programs
// write them (about 250 bytes a person with three dated events, a tenth of
// it kept), so that the vectors seldom grow by copying: a copy touches
// their memory twice and holds both for a moment. Room reserved and never
// used costs address space, not memory (with large pages, at most the
// last part-used 2 MiB page of each).
void ReserveFor(FamilyTree& tree, std::uint64_t size)
{
    const auto part = [size](std::uint64_t bytesEach) { return static_cast<std::size_t>(size / bytesEach); };
    try {
        tree.People.reserve(part(150));
        tree.Families.reserve(part(400));
        tree.Events.reserve(part(50));
        tree.Links.reserve(part(100));
        tree.Pool.reserve(part(4));
    } catch (const std::bad_alloc&) {
        // Only a hint: the vectors grow as they need.
    } catch (const std::length_error&) {
    }
    PreferLargePages(tree.People);
    PreferLargePages(tree.Families);
    PreferLargePages(tree.Events);
    PreferLargePages(tree.Links);
    PreferLargePages(tree.Pool);
}

FamilyTree ReadTree(ByteSource& file, std::uint64_t size, const std::string& name,
                    const TreeReadOptions& options)
{
    WatchedSource watched(file, size, options);
    FamilyTree tree;
    // The byte-order mark, if any, names the encoding.
    // The file's first bytes: its byte-order mark, and enough to refuse a
    // file that is not GEDCOM before reading all of it (a binary file may
    // have no line break at all).
    std::string head(4096, '\0');
    std::size_t got = 0;
    while (got < head.size()) {
        const std::size_t read = watched.Read(head.data() + got, head.size() - got);
        if (read == 0) {
            break;
        }
        got += read;
    }
    head.resize(got);
    std::size_t bom = 0;
    if (head.starts_with("\xEF\xBB\xBF")) {
        tree.Encoding = TreeEncoding::Utf8Bom;
        bom = 3;
    } else if (head.starts_with("\xFF\xFE")) {
        tree.Encoding = TreeEncoding::Utf16LE;
        bom = 2;
    } else if (head.starts_with("\xFE\xFF")) {
        tree.Encoding = TreeEncoding::Utf16BE;
        bom = 2;
    }
    const bool utf16 = tree.Encoding == TreeEncoding::Utf16LE || tree.Encoding == TreeEncoding::Utf16BE;
    std::string start;
    if (utf16) {
        Utf16Decoder(tree.Encoding == TreeEncoding::Utf16BE)
            .Append(start, std::string_view(head).substr(bom));
    } else {
        start = head.substr(bom);
    }
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    if (first != std::string::npos
        && !std::string_view("0 HEAD").starts_with(std::string_view(start).substr(first, 6))) {
        throw Failure(name + " is not a GEDCOM file: it does not begin with 0 HEAD");
    }
    TreeBuilder builder(tree);
    LineNumber lastLine = 0;
    {
        // The pieces' buffer goes before the links are resolved, the
        // reader's peak of memory.
        PrefixedSource bytes(head.substr(bom), watched);
        std::optional<Utf16Source> decoded;
        if (utf16) {
            decoded.emplace(bytes, tree.Encoding == TreeEncoding::Utf16BE);
        }
        LineSplitter lines(decoded ? static_cast<ByteSource&>(*decoded) : bytes, bom, utf16, size);
        RawLine line;
        // Blank lines may come first; then the header.
        do {
            if (!lines.Next(line)) {
                throw Failure(name + " is not a GEDCOM file: it is empty");
            }
        } while (FirstLineHead(line.Text).empty());
        const std::string_view header = FirstLineHead(line.Text);
        if (!header.starts_with("0 HEAD") || (header.size() > 6 && header[6] != ' ' && header[6] != '\t')) {
            throw Failure(name + " is not a GEDCOM file: it does not begin with 0 HEAD");
        }
        ReserveFor(tree, size);
        builder.Reserve(size);
        do {
            if (line.Number == std::numeric_limits<LineNumber>::max()) {
                throw Failure(name + " has more than 4 billion lines: it is too large to read");
            }
            builder.Take(line);
        } while (lines.Next(line));
        tree.Ending = lines.Ending();
        lastLine = lines.LastNumber();
    }
    builder.Finish(lastLine);
    return tree;
}

} // namespace

FamilyTree ReadFamilyTreeFile(const std::filesystem::path& file, const TreeReadOptions& options)
{
    const std::string name = "'" + file.string() + "'";
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    FileSource source(file, file.string());
    return ReadTree(source, error ? 0 : size, name, options);
}

FamilyTree ReadFamilyTreeBytes(std::string_view bytes, const TreeReadOptions& options)
{
    BytesSource source(bytes);
    return ReadTree(source, bytes.size(), "the text", options);
}

} // namespace chronika::tree
