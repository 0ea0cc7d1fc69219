// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/help_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace chronika {

namespace {
// Parses a help file into topics and answers lookups over them by id, keyword or partial word.
// Load checks the file and hands its text to FromText, which does the parsing and reports no
// errors itself. The lookups go through the topics in file order, which settles which topic wins
// when several share a keyword. Topic and TopicForKeyword return pointers into the object's own
// list, so these last only until it is assigned to or destroyed.
constexpr qint64 MaxHelpFileBytes = 8 * 1024 * 1024; // a help file is text, not a data dump
}

HelpFile HelpFile::Load(const QString& path)
{
    HelpFile result;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        result.error_ = QStringLiteral("The help file \"%1\" was not found.").arg(path);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error_ =
            QStringLiteral("The help file \"%1\" cannot be opened: %2.").arg(path, file.errorString());
        return result;
    }
    // The size is checked before reading, so an oversized file never gets into memory.
    if (file.size() > MaxHelpFileBytes) {
        result.error_ = QStringLiteral("The help file \"%1\" is too large to be a help file.").arg(path);
        return result;
    }
    result = FromText(QString::fromUtf8(file.readAll()));
    // This must follow the assignment above, which replaces the whole result, its error included.
    if (result.topics_.isEmpty())
        result.error_ = QStringLiteral("The help file \"%1\" holds no help topics.").arg(path);
    return result;
}

HelpFile HelpFile::FromText(const QString& text)
{
    HelpFile result;
    HelpTopic* current = nullptr;
    bool inHeader = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1String("@topic "))) {
            result.topics_.append(HelpTopic{line.mid(7).trimmed(), {}, {}, {}});
            // The pointer is good until the next append, which may move the list's items; it is
            // renewed right after each one.
            current = &result.topics_.last();
            inHeader = true;
            continue;
        }
        if (!current)
            continue; // text before the first topic belongs to none
        if (inHeader && line.startsWith(QLatin1String("@title "))) {
            current->title = line.mid(7).trimmed();
            continue;
        }
        if (inHeader && line.startsWith(QLatin1String("@keywords "))) {
            for (const QString& keyword : line.mid(10).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                if (!keyword.trimmed().isEmpty())
                    current->keywords.append(keyword.trimmed());
            }
            continue;
        }
        // The first line that is neither title nor keywords ends the header, even a blank one. A
        // later line starting with "@title " is then body text, whereas "@topic " opens a new
        // topic wherever it stands.
        inHeader = false;
        current->body += line + QLatin1Char('\n');
    }
    for (HelpTopic& topic : result.topics_) {
        if (topic.title.isEmpty())
            topic.title = topic.id;
    }
    return result;
}

const HelpTopic* HelpFile::Topic(const QString& id) const
{
    for (const HelpTopic& topic : topics_) {
        if (topic.id == id)
            return &topic;
    }
    return nullptr;
}

QList<HelpKeyword> HelpFile::Index() const
{
    QList<HelpKeyword> index;
    for (const HelpTopic& topic : topics_) {
        for (const QString& keyword : topic.keywords)
            index.append(HelpKeyword{keyword, topic.id});
    }
    // The sort must be stable: equal keywords stay in file order, and the removal below keeps the
    // first of each run.
    std::stable_sort(index.begin(), index.end(), [](const HelpKeyword& a, const HelpKeyword& b) {
        return a.keyword.compare(b.keyword, Qt::CaseInsensitive) < 0;
    });
    // "CSV" and "csv" are one entry, leading where TopicForKeyword leads: to
    // the first topic in the file that names it.
    const auto sameWord = [](const HelpKeyword& a, const HelpKeyword& b) {
        return a.keyword.compare(b.keyword, Qt::CaseInsensitive) == 0;
    };
    index.erase(std::unique(index.begin(), index.end(), sameWord), index.end());
    return index;
}

const HelpTopic* HelpFile::TopicForKeyword(const QString& keyword) const
{
    const QString wanted = keyword.trimmed();
    for (const HelpTopic& topic : topics_) {
        for (const QString& candidate : topic.keywords) {
            if (candidate.compare(wanted, Qt::CaseInsensitive) == 0)
                return &topic;
        }
    }
    return nullptr;
}

QList<HelpKeyword> HelpFile::NearMatches(const QString& word) const
{
    const QString wanted = word.trimmed();
    QList<HelpKeyword> beginning;
    QList<HelpKeyword> containing;
    if (wanted.isEmpty())
        return beginning;
    auto consider = [&](const QString& text, const QString& topicId) {
        // The test runs both ways, so "dates" finds the keyword "date" and "cal" finds "calendar".
        if (text.startsWith(wanted, Qt::CaseInsensitive) || wanted.startsWith(text, Qt::CaseInsensitive))
            beginning.append(HelpKeyword{text, topicId});
        else if (text.contains(wanted, Qt::CaseInsensitive))
            containing.append(HelpKeyword{text, topicId});
    };
    // Keywords are considered before titles, so within each group they come first. A word that is
    // both a keyword and a title is listed twice.
    for (const HelpKeyword& entry : Index())
        consider(entry.keyword, entry.topicId);
    for (const HelpTopic& topic : topics_)
        consider(topic.title, topic.id);
    beginning.append(containing);
    return beginning;
}

} // namespace chronika
