// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help file: our own plain format, UTF-8 text holding topics.
//
//   @topic <id>                 opens a topic (ids: letters, digits, '-')
//   @title <title>              its title
//   @keywords <kw>; <kw>; ...   the index entries that lead to it
//   <html>...                   the body, rich text up to the next @topic
//
// A body links to another topic with <a href="#id">.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace chronika {

struct HelpTopic {
    QString id;
    QString title;
    QStringList keywords;
    QString body;
};

struct HelpKeyword {
    QString keyword;
    QString topicId;
};

class HelpFile {
public:
    // Reads a help file; on failure the error says why, in words for the user.
    static HelpFile Load(const QString& path);
    static HelpFile FromText(const QString& text);

    bool IsLoaded() const { return error_.isEmpty(); }
    const QString& Error() const { return error_; }
    const QList<HelpTopic>& Topics() const { return topics_; }

    const HelpTopic* Topic(const QString& id) const;
    // Every keyword with its topic, sorted without regard to case; a keyword
    // named in several topics or cases is listed once, for its first topic.
    QList<HelpKeyword> Index() const;
    // The topic a keyword names exactly (case ignored), if any.
    const HelpTopic* TopicForKeyword(const QString& keyword) const;
    // Keywords and titles that contain the word or begin alike, best first.
    QList<HelpKeyword> NearMatches(const QString& word) const;

private:
    QList<HelpTopic> topics_;
    QString error_;
};

} // namespace chronika
