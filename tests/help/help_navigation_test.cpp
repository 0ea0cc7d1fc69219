// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer driven as a reader does: a link followed and left again by
// keyboard and mouse, Home, the pane beside the page, focus moving between
// pane, page and search, Print, and an index that names a keyword once.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "tests/widget_support/widget_test_fixture.h"
#include "ui/help/help_file.h"
#include "ui/help/help_history.h"
#include "ui/help/help_viewer.h"

using namespace chronika;

namespace {

// The build supplies the path through the macro. The viewer tests and the direct load below use
// this same help source.
const QString HelpSource = QStringLiteral(CHRONIKA_HELP_SOURCE);

// The viewer showing the contents, active, with the keyboard on its page.
void OpenContents(HelpViewer& viewer)
{
    viewer.SendHelp({HelpSource, HelpCommand::Contents, 0, {}, nullptr});
    // QVERIFY returns from this helper only: if the window does not become active, the test is
    // marked as failed but the caller still runs on.
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
}

// Emits the browser's own link signal with "#" before the id, so the link need not be found and
// clicked in the laid-out page. Pass the bare topic id, such as "calendar".
void FollowLink(HelpViewer& viewer, const char* id)
{
    emit viewer.Browser()->anchorClicked(QUrl(QStringLiteral("#") + QLatin1String(id)));
}

// Looks the action up by its object name. The callers use the result at once, so the name must
// match the one set in the viewer.
QAction* Action(HelpViewer& viewer, const char* name)
{
    return viewer.findChild<QAction*>(QLatin1String(name));
}

} // namespace

// Most tests open a viewer of their own with a SendHelp request, move about by link, key or mouse,
// and then compare the topic shown or the widget holding the focus. The history and keyword rules
// are also tested without a window, on HelpHistory and HelpFile directly. Keys and focus depend on
// an active window, so the tests that use them wait for it first.
class HelpNavigationTest : public QObject {
    Q_OBJECT
private slots:
    void history_steps_back_and_forward_as_a_browser_does()
    {
        HelpHistory history;
        QVERIFY(!history.CanGoBack());
        history.Visit({QStringLiteral("a"), {}});
        history.Visit({QStringLiteral("a"), {}}); // the page shown: nothing added
        QVERIFY(!history.CanGoBack());
        // A page may have an empty first part and be told apart by its second; history must keep
        // it like any other.
        history.Visit({{}, QStringLiteral("birth")});
        history.Visit({QStringLiteral("c"), {}});
        // Back both moves and returns the page it arrives at. With a, birth and c visited, two
        // steps back give birth and then a, where nothing is left behind.
        QCOMPARE(history.Back(), (HelpPage{{}, QStringLiteral("birth")}));
        QCOMPARE(history.Back(), (HelpPage{QStringLiteral("a"), {}}));
        QVERIFY(!history.CanGoBack());
        QCOMPARE(history.Forward(), (HelpPage{{}, QStringLiteral("birth")}));
        // A new page after going back drops the pages ahead.
        history.Visit({QStringLiteral("d"), {}});
        // The pages were a, birth and c with birth shown; visiting d drops c and leaves a, birth
        // and d, so Back leads to birth again.
        QVERIFY(!history.CanGoForward());
        QCOMPARE(history.Back(), (HelpPage{{}, QStringLiteral("birth")}));
    }

    void keys_lead_back_from_a_followed_link_and_forward_again_data()
    {
        // Key and modifiers are stored as ints and cast back in the test, which runs the same path
        // once for each way of going back.
        QTest::addColumn<int>("backKey");
        QTest::addColumn<int>("backModifiers");
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    }

    void keys_lead_back_from_a_followed_link_and_forward_again()
    {
        QFETCH(int, backKey);
        QFETCH(int, backModifiers);
        HelpViewer viewer;
        OpenContents(viewer);
        // Opening the first page leaves no page behind it, so Back starts out disabled.
        QVERIFY(!Action(viewer, "HelpBack")->isEnabled());
        FollowLink(viewer, "calendar");
        FollowLink(viewer, "month-ends");
        // Following links must leave the keyboard on the page, where the keys below are sent.
        QVERIFY(viewer.Browser()->hasFocus());

        QTest::keyClick(viewer.Browser(), Qt::Key(backKey), Qt::KeyboardModifiers(backModifiers));
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("calendar"));
        QTest::keyClick(viewer.Browser(), Qt::Key(backKey), Qt::KeyboardModifiers(backModifiers));
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("contents"));
        QVERIFY(!Action(viewer, "HelpBack")->isEnabled());
        // At the first page Back does nothing.
        QTest::keyClick(viewer.Browser(), Qt::Key(backKey), Qt::KeyboardModifiers(backModifiers));
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("contents"));

        // Both pages ahead must still be there: the extra Back at the first page may not disturb
        // the history.
        QTest::keyClick(viewer.Browser(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("calendar"));
        QTest::keyClick(viewer.Browser(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("month-ends"));
        // At the last page visited Forward is disabled, as Back was at the first.
        QVERIFY(!Action(viewer, "HelpForward")->isEnabled());
    }

    void backspace_in_a_text_field_deletes_a_letter_and_goes_nowhere()
    {
        HelpViewer viewer;
        OpenContents(viewer);
        // A link is followed first so that there is a page to go back to; otherwise Backspace
        // could not be seen to leave the history alone.
        FollowLink(viewer, "calendar");
        QTest::keyClick(&viewer, Qt::Key_S, Qt::AltModifier); // the Search tab
        QVERIFY(viewer.SearchEdit()->hasFocus());
        QTest::keyClicks(viewer.SearchEdit(), QStringLiteral("leapx"));
        // Backspace removes the x from "leapx", and the topic shown stays the same.
        QTest::keyClick(viewer.SearchEdit(), Qt::Key_Backspace);
        QCOMPARE(viewer.SearchEdit()->text(), QStringLiteral("leap"));
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("calendar"));
    }

    void mouse_side_buttons_go_back_and_forward()
    {
        HelpViewer viewer;
        OpenContents(viewer);
        FollowLink(viewer, "log");
        // In a scroll area the viewport receives the mouse events, not the browser widget around
        // it, so the clicks go there.
        QWidget* page = viewer.Browser()->viewport();
        QTest::mouseClick(page, Qt::BackButton, {}, page->rect().center());
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("contents"));
        QTest::mouseClick(page, Qt::ForwardButton, {}, page->rect().center());
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("log"));
        // Over the pane too.
        QWidget* list = viewer.ContentsList()->viewport();
        // After Forward the log topic is shown again, so a Back click over the contents list has a
        // page to return to.
        QTest::mouseClick(list, Qt::BackButton, {}, QPoint(2, 2));
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("contents"));
    }

    void back_returns_to_a_near_match_list()
    {
        HelpViewer viewer;
        // The keyword "birth" leads to a list of near topics rather than to one topic, and that
        // list must count as a page in the history.
        viewer.SendHelp({HelpSource, HelpCommand::Key, 0, QStringLiteral("birth"), nullptr});
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        FollowLink(viewer, "birth-date");
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("birth-date"));
        QTest::keyClick(viewer.Browser(), Qt::Key_Left, Qt::AltModifier);
        // The page returned to is a list, so it is recognised by its heading text and not by a
        // topic id.
        QVERIFY(viewer.Browser()->toPlainText().contains(QStringLiteral("Topics near \"birth\"")));
    }

    void home_shows_the_contents_in_the_pane_and_the_page()
    {
        HelpViewer viewer;
        // Tab with -2 opens the viewer on its index, so the pane is not on the contents when Home
        // is pressed and the check for tab 0 means something.
        viewer.SendHelp({HelpSource, HelpCommand::Tab, -2, {}, nullptr});
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        FollowLink(viewer, "log");
        QTest::keyClick(viewer.Browser(), Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("contents"));
        QCOMPARE(viewer.Navigation()->currentIndex(), 0);
        // Home is a page of its own: Back leads to the page before it.
        QTest::keyClick(viewer.Browser(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(viewer.CurrentTopicId(), QStringLiteral("log"));
    }

    void pane_stays_beside_the_page_whatever_the_command()
    {
        HelpViewer viewer;
        viewer.SendHelp({HelpSource, HelpCommand::Context, 1, {}, nullptr});
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        QVERIFY(viewer.Navigation()->isVisible());
        // geometry() is relative to the parent widget, so this comparison holds only while pane
        // and page share one parent. The pane's right edge must lie left of the page.
        QVERIFY(viewer.Navigation()->geometry().right() < viewer.Browser()->geometry().left());
        // A second request to the same open viewer, of another kind, must not hide the pane.
        viewer.SendHelp({HelpSource, HelpCommand::Key, 0, QStringLiteral("leap year"), nullptr});
        QVERIFY(viewer.Navigation()->isVisible());
    }

    void focus_moves_between_pane_page_and_search()
    {
        HelpViewer viewer;
        OpenContents(viewer);
        QVERIFY(viewer.Browser()->hasFocus()); // a topic asked for: the page, ready to scroll
        // The key goes to whichever widget holds the focus, as a real key press would, so each
        // step also depends on the one before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(viewer.ContentsList()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(viewer.Browser()->hasFocus());

        QTest::keyClick(&viewer, Qt::Key_I, Qt::AltModifier);
        QVERIFY(viewer.IndexFilter()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(viewer.IndexList()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(viewer.Browser()->hasFocus()); // past the hidden search tab's fields

        QTest::keyClick(&viewer, Qt::Key_S, Qt::AltModifier);
        QVERIFY(viewer.SearchEdit()->hasFocus());
        QTest::keyClicks(viewer.SearchEdit(), QStringLiteral("census"));
        QTest::keyClick(viewer.SearchEdit(), Qt::Key_Return);
        // The result list is found by its object name, which must stay the same in the viewer.
        auto* results = viewer.findChild<QListWidget*>(QStringLiteral("HelpSearchResults"));
        QVERIFY(results->count() > 0);
        // Return must have left the focus in the search field: from there the first Tab reaches
        // the button and the second the results.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the Find button
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(results->hasFocus());

        // Sent while the search tab is showing, these requests must both switch the tab and move
        // the keyboard: to the index filter here, to the contents list for Finder.
        viewer.SendHelp({HelpSource, HelpCommand::Tab, -2, {}, nullptr});
        QVERIFY(viewer.IndexFilter()->hasFocus());
        viewer.SendHelp({HelpSource, HelpCommand::Finder, 0, {}, nullptr});
        QVERIFY(viewer.ContentsList()->hasFocus());
    }

    void print_writes_the_page_shown()
    {
        HelpViewer viewer;
        OpenContents(viewer);
        FollowLink(viewer, "month-ends");
        // Declared before the file opened below, so that file is closed before the directory is
        // removed with its contents.
        QTemporaryDir dir;
        QPrinter printer;
        // PDF output to a file needs no real printer and leaves something the test can read back.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        viewer.PrintPage(&printer);
        QFile pdf(printer.outputFileName());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The signature alone would also pass for an almost empty file, so a minimum size is asked
        // for as well.
        QVERIFY(bytes.size() > 1000);
    }

    void ctrl_p_asks_for_the_printer()
    {
        HelpViewer viewer;
        OpenContents(viewer);
        QString seenTitle;
        // The dialog blocks the key press until it is closed, so the check is queued beforehand
        // and runs inside the dialog's own event loop. Rejecting the dialog lets the key press
        // return.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            QVERIFY2(dialog, "no print dialog shown");
            seenTitle = dialog->windowTitle();
            dialog->reject();
        });
        QTest::keyClick(viewer.Browser(), Qt::Key_P, Qt::ControlModifier);
        // If the check above stops early, the title stays empty and this comparison fails too.
        QCOMPARE(seenTitle, QStringLiteral("Print Help Topic"));
    }

    void index_lists_a_keyword_once_whatever_its_case()
    {
        // Two topics share keywords that differ only in case: CSV and csv, log and LOG. The index
        // must merge each pair, keep the spelling met first and point to the first topic, so csv
        // leads to log although batch names it too.
        const HelpFile file =
            HelpFile::FromText(QStringLiteral("@topic log\n@keywords CSV; log\n<p>Log</p>\n"
                                              "@topic batch\n@keywords csv; Batch; LOG\n<p>Batch</p>\n"));
        // Each entry becomes one string, such as "CSV>log", so a single comparison checks
        // spelling, target and order. The order ignores case: Batch, CSV, log.
        QStringList index;
        for (const HelpKeyword& entry : file.Index())
            index << entry.keyword + QLatin1Char('>') + entry.topicId;
        // Each leads where typing the keyword leads: the first topic naming it.
        QCOMPARE(index, (QStringList{"Batch>batch", "CSV>log", "log>log"}));
        // Looking a keyword up ignores case as well and must agree with the index.
        QCOMPARE(file.TopicForKeyword(QStringLiteral("csv"))->id, QStringLiteral("log"));
    }

    void viewer_index_shows_csv_once()
    {
        HelpViewer viewer;
        viewer.SendHelp({HelpSource, HelpCommand::Tab, -2, {}, nullptr});
        // Counts the rows equal to "csv" in any case, each match adding 1. The total must be
        // exactly 1, so the test fails if the keyword is absent as well as if it is listed twice.
        int csv = 0;
        for (int row = 0; row < viewer.IndexList()->count(); ++row)
            csv += viewer.IndexList()->item(row)->text().compare(QStringLiteral("csv"), Qt::CaseInsensitive)
                   == 0;
        QCOMPARE(csv, 1);
    }

    // Each row: a topic family historians look for, its id, and words its
    // page must hold.
    void shipped_help_answers_family_historians_data()
    {
        // The keyword is what a reader would look up, and it must lead to exactly this topic. Two
        // keywords may share a topic, as "GEDCOM" and "empty pattern" do, each with its own words
        // to find.
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("month ends with examples")
            << "month end"
            << "month-ends" << QStringList{"31 January", "28 February", "29 February", "1 March"};
        // The search for words is case-sensitive, so "ABT" and "Abt" are separate demands on the
        // page.
        QTest::newRow("qualifiers as GEDCOM writes them")
            << "GEDCOM"
            << "qualifiers-patterns" << QStringList{"ABT", "CAL", "EST", "Abt", "C"};
        QTest::newRow("empty pattern")
            << "empty pattern"
            << "qualifiers-patterns" << QStringList{"short date format", "four-digit year"};
        QTest::newRow("census ages") << "census age"
                                     << "census-ages"
                                     << QStringList{"1841", "rounded down", "birth date from an age"};
        QTest::newRow("Old Style dates")
            << "Old Style"
            << "old-style" << QStringList{"25 March", "1752", "Julian", "1731/2"};
    }

    void shipped_help_answers_family_historians()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, topicId);
        QFETCH(QStringList, words);
        // Loads the same help source without a viewer, so only the text and its keywords are
        // tested.
        const HelpFile file = HelpFile::Load(HelpSource);
        const HelpTopic* topic = file.TopicForKeyword(keyword);
        // Checked before the topic is used, and the failure names the keyword that led nowhere.
        QVERIFY2(topic, qPrintable(keyword));
        QCOMPARE(topic->id, topicId);
        // The words are sought in the topic's markup, so a phrase such as "rounded down" must not
        // be split by a tag when the help is edited.
        for (const QString& word : words)
            QVERIFY2(topic->body.contains(word), qPrintable(word));
        // Finding a topic by keyword is not enough: the contents page must also hold a link to its
        // id, so a renamed topic needs its link changed too.
        QVERIFY2(file.Topic(QStringLiteral("contents"))->body.contains(QStringLiteral("href=\"#") + topicId),
                 "the contents page links to it");
    }
};

CHRONIKA_WIDGET_TEST_MAIN(HelpNavigationTest)
#include "help_navigation_test.moc"
