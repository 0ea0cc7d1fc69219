// SPDX-License-Identifier: GPL-3.0-or-later
// The help seam, the help file reader and the viewer's answers to each command.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "tests/widget_support/widget_test_fixture.h"
#include "ui/help/application_help.h"
#include "ui/help/help_file.h"
#include "ui/help/help_viewer.h"
#include "ui/help/search_help_box.h"

using namespace chronika;

namespace {

// Exercises the help code at separate levels: commands sent through a port that only records them,
// the keyword box, the help text reader, and the viewer widget given requests directly. Each test
// slot builds its own objects, so what one test sends or loads is not seen by another. The modal
// keyword box blocks its caller, so its answer has to be queued before the box is opened. Tests
// that load the shipped help file depend on its ids, titles and keywords, and so can fail after an
// edit to the help text alone.
struct RecordingPort : HelpPort {
    QList<HelpRequest> requests;
    void SendHelp(const HelpRequest& request) override { requests.append(request); }
};

// Answers the next modal input box: types the text and presses OK, or cancels.
void AnswerInputBox(const QString& text, bool accept, QString* seenTitle = nullptr,
                    QString* seenLabel = nullptr, int* seenMaxLength = nullptr)
{
    // The timer is queued now but fires inside the modal box's own event loop, so this must be
    // called before the call that opens the box. Capturing by copy is required, because this
    // function has returned by then. The pointed-to variables must still be alive when it fires.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY2(box, "no input box shown");
        if (seenTitle)
            *seenTitle = box->windowTitle();
        if (seenLabel)
            *seenLabel = box->labelText();
        auto* edit = box->findChild<QLineEdit*>();
        // The limit is read from the line edit itself, before typing, so a test can check it apart
        // from the text that comes back.
        if (seenMaxLength)
            *seenMaxLength = edit->maxLength();
        QTest::keyClicks(edit, text);
        if (accept)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            box->reject();
    });
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void help_file_is_found_beside_the_executable_whatever_the_current_folder()
    {
        QTemporaryDir dir;
        // While the folder has no such file, the bare name comes back instead of a path.
        QCOMPARE(LocateHelpFile(dir.path()), QStringLiteral("OrvikChronika.hlp"));
        QFile file(dir.filePath(QStringLiteral("OrvikChronika.hlp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An empty file is enough, since the lookup depends on the file being there and not on
        // what it holds.
        file.close();
        // Moves away from the temporary folder, so a lookup relative to the current folder would
        // miss the file. The change is process-wide and still holds for the slots that run
        // afterwards.
        QDir::setCurrent(QDir::rootPath());
        QCOMPARE(LocateHelpFile(dir.path()), dir.filePath(QStringLiteral("OrvikChronika.hlp")));
    }

    void every_command_names_the_application_help_file()
    {
        // The port is declared before the sender so that it outlives it; the sender delivers into
        // this object, where the requests are read back.
        RecordingPort port;
        ApplicationHelp help(port);
        QCOMPARE(help.HelpFile(), QStringLiteral("OrvikChronika.hlp"));
        help.SetHelpFile(QStringLiteral("/opt/x/OrvikChronika.hlp"));
        help.Send(HelpCommand::Contents, 0, nullptr);
        help.Send(HelpCommand::Tab, -2, nullptr);
        help.Send(HelpCommand::Finder, 0, nullptr);
        help.Send(HelpCommand::Quit, 0, nullptr);
        help.SendKeyword(QStringLiteral("leap year"), nullptr);
        // Four Send calls and one SendKeyword give five requests, so SendKeyword must send exactly
        // one. A wrong count ends the slot here, before the indexing below.
        QCOMPARE(port.requests.size(), 5);
        for (const HelpRequest& request : port.requests)
            QCOMPARE(request.helpFile, QStringLiteral("/opt/x/OrvikChronika.hlp"));
        QCOMPARE(port.requests[0].command, HelpCommand::Contents);
        // Comparing as plain numbers fixes the values behind the enum names: renumbering the enum
        // fails here even if the names still match.
        QCOMPARE(unsigned(port.requests[1].command), 15u);
        // The data must arrive with its sign intact; -2 is also the value the viewer test uses to
        // open a navigation page.
        QCOMPARE(port.requests[1].data, -2);
        QCOMPARE(unsigned(port.requests[2].command), 0x000Bu);
        QCOMPARE(unsigned(port.requests[3].command), 2u);
        QCOMPARE(unsigned(port.requests[4].command), 0x0101u);
        QCOMPARE(port.requests[4].keyword, QStringLiteral("leap year"));
    }

    void keyword_is_cut_to_255_characters()
    {
        RecordingPort port;
        ApplicationHelp help(port);
        help.SendKeyword(QString(300, QLatin1Char('k')), nullptr);
        // 300 characters go in and 255 come out, so an overlong keyword is shortened and still
        // sent rather than refused.
        QCOMPARE(port.requests.at(0).keyword.size(), 255);
    }

    void search_box_returns_the_keyword_typed()
    {
        QString title, label;
        int maxLength = 0;
        AnswerInputBox(QStringLiteral("census"), true, &title, &label, &maxLength);
        // Blocks until the queued answer closes the box, so title, label and maxLength are filled
        // in by the time it returns.
        const auto keyword = AskHelpKeyword(nullptr);
        QCOMPARE(title, QStringLiteral("Search Orvik Chronika Help"));
        QCOMPARE(label, QStringLiteral("Enter search word:"));
        QCOMPARE(maxLength, 255);
        QVERIFY(keyword.has_value());
        QCOMPARE(*keyword, QStringLiteral("census"));
    }

    void search_box_cancelled_or_empty_gives_nothing()
    {
        // The word is typed before the box is rejected, which shows that cancelling discards text
        // already entered.
        AnswerInputBox(QStringLiteral("census"), false);
        QVERIFY(!AskHelpKeyword(nullptr).has_value());
        // Pressing OK on an empty field gives no value, the same as cancelling, so callers never
        // get an empty keyword from it.
        AnswerInputBox(QString(), true);
        QVERIFY(!AskHelpKeyword(nullptr).has_value());
    }

    void search_box_takes_255_characters_whole_and_no_more()
    {
        // 258 characters are typed; the limit of 255 drops the final "bcd" and keeps the 255
        // letters before it.
        AnswerInputBox(QString(255, QLatin1Char('a')) + QStringLiteral("bcd"), true);
        const auto keyword = AskHelpKeyword(nullptr);
        QVERIFY(keyword.has_value());
        QCOMPARE(*keyword, QString(255, QLatin1Char('a')));
    }

    void reader_keeps_topics_titles_keywords_and_bodies()
    {
        // Mixes CR LF and LF endings on purpose. Header lines count only between @topic and the
        // first body line, so the last @title, coming after a paragraph, belongs to the body of
        // "leap".
        const HelpFile file = HelpFile::FromText(QStringLiteral(
            "ignored before the first topic\r\n"
            "@topic contents\r\n@title Start\r\n@keywords start; begin\r\n<p>Hello</p>\r\n"
            "@topic leap\n@keywords leap year;29 February\n<p>Leap</p>\n@title not a header here\n"));
        QCOMPARE(file.Topics().size(), 2);
        QCOMPARE(file.Topic(QStringLiteral("contents"))->title, QStringLiteral("Start"));
        // With no @title among its headers, a topic takes its id as title.
        QCOMPARE(file.Topic(QStringLiteral("leap"))->title, QStringLiteral("leap"));
        QVERIFY(
            file.Topic(QStringLiteral("leap"))->body.contains(QStringLiteral("@title not a header here")));
        // Lookup ignores case and surrounding spaces but needs the whole keyword: "leap" alone
        // finds nothing, even though it is a topic id, and is offered only as a near match.
        QCOMPARE(file.TopicForKeyword(QStringLiteral("  LEAP YEAR "))->id, QStringLiteral("leap"));
        QVERIFY(!file.TopicForKeyword(QStringLiteral("leap")));
        QCOMPARE(file.NearMatches(QStringLiteral("leap")).first().keyword, QStringLiteral("leap year"));
        QStringList index;
        for (const HelpKeyword& entry : file.Index())
            index << entry.keyword;
        // Keywords of all topics are merged into one sorted list, split at semicolons and trimmed:
        // "start; begin" gives "start" and "begin", and the entry starting with a digit comes
        // first.
        QCOMPARE(index, (QStringList{"29 February", "begin", "leap year", "start"}));
    }

    void shipped_help_file_has_a_topic_for_every_subject_and_working_links()
    {
        const HelpFile file = HelpFile::Load(QStringLiteral(CHRONIKA_HELP_SOURCE));
        QVERIFY2(file.IsLoaded(), qPrintable(file.Error()));
        for (const char* id :
             {"contents", "main-window", "age-at-event", "birth-date", "event-date", "date-fields",
              "calendar", "age-fields", "qualifiers-patterns", "options", "log", "settings", "old-style"})
            QVERIFY2(file.Topic(QString::fromLatin1(id)), id);
        // Captures the id after the # in a link, so href="#calendar" gives "calendar". Links
        // without a # at the start are not checked.
        const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
        for (const HelpTopic& topic : file.Topics()) {
            for (auto it = link.globalMatch(topic.body); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(file.Topic(target), qPrintable(topic.id + " links to missing " + target));
            }
        }
    }

    // The contents page is the one way into the help besides the index: a
    // topic it does not list is found only by those who know its keywords.
    // Each is listed under its own title.
    void shipped_contents_page_lists_every_topic()
    {
        const HelpFile file = HelpFile::Load(QStringLiteral(CHRONIKA_HELP_SOURCE));
        QVERIFY2(file.IsLoaded(), qPrintable(file.Error()));
        const QString contents = file.Topic(QStringLiteral("contents"))->body;
        // The loop skips the contents page itself, so without this a file holding just that page
        // would pass with nothing checked.
        QVERIFY(file.Topics().size() > 1);
        for (const HelpTopic& topic : file.Topics()) {
            // The match is literal: href must be the last attribute before the closing bracket,
            // and the link text must equal the title exactly. Passing both values to one arg call
            // fills them in a single pass, so a percent sign in an id cannot be taken for a
            // placeholder.
            if (topic.id != QStringLiteral("contents"))
                QVERIFY2(contents.contains(QStringLiteral("href=\"#%1\">%2</a>").arg(topic.id, topic.title)),
                         qPrintable(topic.id + " is missing from the contents page"));
        }
    }

    void viewer_answers_each_command()
    {
        // One viewer serves the whole sequence, so each request acts on the state left by the one
        // before.
        HelpViewer viewer;
        const QString path = QStringLiteral(CHRONIKA_HELP_SOURCE);
        viewer.SendHelp({path, HelpCommand::Contents, 0, {}, nullptr});
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("contents"));

        viewer.SendHelp({path, HelpCommand::Key, 0, QStringLiteral("leap year"), nullptr});
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("month-ends"));

        viewer.SendHelp({path, HelpCommand::Key, 0, QStringLiteral("birth"), nullptr});
        // "birth" is not a whole keyword, so the viewer builds a page of suggestions. That page is
        // no topic, hence the empty id.
        QVERIFY(viewer.CurrentTopicId().isEmpty());
        QVERIFY(viewer.Browser()->toPlainText().contains(QStringLiteral("Topics near \"birth\"")));
        QVERIFY(viewer.Browser()->toPlainText().contains(QStringLiteral("birth date")));

        viewer.SendHelp({path, HelpCommand::Key, 0, QStringLiteral("zeppelin"), nullptr});
        QVERIFY(
            viewer.Browser()->toPlainText().contains(QStringLiteral("No help topic matches \"zeppelin\"")));

        viewer.SendHelp({path, HelpCommand::Tab, -2, {}, nullptr});
        QVERIFY(viewer.Navigation()->isVisible());
        // Data -2 selects the page at position 1, where the index list is.
        QCOMPARE(viewer.Navigation()->currentIndex(), 1);
        QVERIFY(viewer.IndexList()->count() > 40);

        viewer.SendHelp({path, HelpCommand::Finder, 0, {}, nullptr});
        QVERIFY(viewer.Navigation()->isVisible());
        QCOMPARE(viewer.Navigation()->count(), 3);
        // The finder also brings back the contents topic, although the last keyword search matched
        // nothing.
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("contents"));

        // A context request picks its topic by number: 1 leads to main-window.
        viewer.SendHelp({path, HelpCommand::Context, 1, {}, nullptr});
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("main-window"));

        viewer.SendHelp({path, HelpCommand::Quit, 0, {}, nullptr});
        QVERIFY(!viewer.isVisible());
    }

    void viewer_follows_links_between_topics()
    {
        HelpViewer viewer;
        viewer.SendHelp({QStringLiteral(CHRONIKA_HELP_SOURCE), HelpCommand::Contents, 0, {}, nullptr});
        // Emitting the signal stands in for a mouse click, so the test needs no link position on
        // screen.
        emit viewer.Browser()->anchorClicked(QUrl(QStringLiteral("#calendar")));
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("calendar"));
        // Anything but a link to a topic stays inside the viewer and changes nothing.
        emit viewer.Browser()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("calendar"));
    }

    void missing_or_unreadable_help_file_gives_the_viewers_own_message()
    {
        QTemporaryDir dir;
        HelpViewer viewer;
        const QString missing = dir.filePath(QStringLiteral("OrvikChronika.hlp"));
        viewer.SendHelp({missing, HelpCommand::Contents, 0, {}, nullptr});
        QVERIFY(viewer.Browser()->toPlainText().contains(QStringLiteral("was not found")));
        // A missing file takes precedence over the search: the keyword request reports the file,
        // not an unmatched word.
        viewer.SendHelp({missing, HelpCommand::Key, 0, QStringLiteral("age"), nullptr});
        QVERIFY(viewer.Browser()->toPlainText().contains(QStringLiteral("was not found")));

        QFile binary(dir.filePath(QStringLiteral("garbage.hlp")));
        QVERIFY(binary.open(QIODevice::WriteOnly));
        // The length is given because the data starts with a zero byte, at which a plain string
        // conversion would stop. The 14 bytes are the 13 written ones plus the literal's closing
        // zero.
        binary.write(QByteArray("\x00\xff\xfe garbage \x01", 14));
        binary.close();
        // This file exists and opens, so the message differs from the one for a missing file.
        viewer.SendHelp({binary.fileName(), HelpCommand::Finder, 0, {}, nullptr});
        QVERIFY(viewer.Browser()->toPlainText().contains(QStringLiteral("holds no help topics")));
    }
};

CHRONIKA_WIDGET_TEST_MAIN(HelpTest)
#include "help_test.moc"
