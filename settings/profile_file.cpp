#include "settings/profile_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "calendar/failure.h"

namespace chronika {

namespace {

constexpr std::size_t npos = std::string::npos;

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

std::string_view TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// "[Name]" (blanks allowed before "[" and around the name) -> Name. A header
// cut short, "[Name", still opens a section so that its keys do not land in
// the section before it.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    return TrimBlanks(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line)
{
    const auto equals = line.find('=');
    if (equals == npos)
        return std::nullopt;
    const auto key = TrimBlanks(line.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return KeyLine{key, TrimBlanks(line.substr(equals + 1))};
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

} // namespace

std::optional<int> ProfileIntegerFromText(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars takes neither a sign nor a prefix here, so "--5" or "0x-5" fail.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

ProfileFile ProfileFile::Load(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    std::ifstream stream(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return FromBytes(bytes);
}

ProfileFile ProfileFile::FromBytes(std::string_view bytes)
{
    ProfileFile file;
    while (!bytes.empty()) {
        const auto newline = bytes.find('\n');
        std::string_view line = bytes.substr(0, newline);
        bytes.remove_prefix(newline == npos ? bytes.size() : newline + 1);
        // "\r\n" and "\n" read alike.
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        file.lines_.emplace_back(line);
    }
    return file;
}

std::size_t ProfileFile::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i]);
        if (name && SameName(*name, section))
            return i;
    }
    return npos;
}

std::size_t ProfileFile::SectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < lines_.size() && !SectionName(lines_[i]))
        ++i;
    return i;
}

std::optional<std::string> ProfileFile::ReadString(std::string_view section, std::string_view key) const
{
    const auto header = FindSection(section);
    if (header == npos)
        return std::nullopt;
    const auto end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto line = KeyOf(lines_[i]);
        if (!line || !SameName(line->key, key))
            continue;
        std::string_view value = line->value;
        if (value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back())
            value = value.substr(1, value.size() - 2);
        return std::string(value.substr(0, MaxValueLength));
    }
    return std::nullopt;
}

int ProfileFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto text = ReadString(section, key);
    if (!text)
        return defaultValue;
    return ProfileIntegerFromText(*text).value_or(defaultValue);
}

void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string written;
    const bool quoted = !value.empty() && IsQuote(value.front()) && value.front() == value.back();
    if (quoted)
        written += '"';
    written += value;
    if (quoted)
        written += '"';
    std::replace(written.begin(), written.end(), '\n', ' ');
    std::replace(written.begin(), written.end(), '\r', ' ');

    auto header = FindSection(section);
    if (header == npos) {
        lines_.push_back('[' + std::string(section) + ']');
        lines_.push_back(std::string(key) + '=' + written);
        return;
    }
    const auto end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto line = KeyOf(lines_[i]);
        if (line && SameName(line->key, key)) {
            // Keep the key as the file spells it; only the value changes.
            lines_[i] = std::string(line->key) + '=' + written;
            return;
        }
    }
    // After the section's last non-blank line, so blank lines that part it
    // from the next section stay where they are.
    auto at = end;
    while (at > header + 1 && TrimBlanks(lines_[at - 1]).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::string(key) + '=' + written);
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

std::string ProfileFile::Bytes() const
{
    std::string bytes;
    for (const auto& line : lines_) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

void ProfileFile::Save(const std::filesystem::path& path) const
{
    const Failure failure("Unable to write to " + path.filename().string());
    std::error_code error;
    // A settings file kept as a link (say, into a folder of dotfiles) stays a
    // link: the new text replaces the file it points to.
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, error)) {
        target = std::filesystem::canonical(path, error);
        if (error)
            throw failure;
    }
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;

    // The new text goes to a file of its own beside the old one; mode 0666
    // lets the user's umask decide a new file's permissions.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(::getpid()) + '-' + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            throw failure;
    }
    if (fd < 0)
        throw failure;

    const std::string bytes = Bytes();
    bool written = !replacing || ::fchmod(fd, old.st_mode & 07777) == 0;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const auto count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        if (written)
            done += static_cast<std::size_t>(count);
    }
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    written = written && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        throw failure;
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace chronika
