// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the Birth Range window as a user does: Ctrl+P from any control,
// the print dialog answered with a PDF file, and the PDF's pages read back:
// the records, the birth dates they allow and the timeline, drawn as lines
// and text rather than a picture of the screen.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/fixed_settings.h"
#include "tests/widget_support/printed_pages.h"
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"

namespace chronika {
namespace {

using testing::DayFirstEnglish;
using testing::FixedToday;

// Opens the window on one person, sends it a user's keys and compares the text read back from the
// PDF. The print dialog is modal, so its answer is arranged before the key or menu item that opens
// it. Afterwards the pages are cut into lines, in which the tests look for headings, rows and
// answers. The fixture is declared ahead of the window, so it exists before the window is built
// and until the window is gone.
struct ShownWindow {
    explicit ShownWindow(std::vector<WrittenRecord> records) : window(DayFirstEnglish(), &FixedToday)
    {
        window.SetPersons({{QStringLiteral("Mary Holt"), std::move(records)}}, 0);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    testing::WidgetTestFixture fixture;
    BirthRangeWindow window;
    QTemporaryDir folder;
    QString Pdf() const { return folder.filePath(QStringLiteral("birth-range.pdf")); }
};

// Two censuses that agree on a year of births, 1805 to 1806.
std::vector<WrittenRecord> TwoCensuses()
{
    return {{"EW1851", {}, {45}, AgeRule::Years}, {"EW1861", {}, {55}, AgeRule::Years}};
}

// Lines of text as pdftotext reads them, blanks trimmed, empty ones left out.
QStringList LinesOf(const QString& page)
{
    QStringList lines;
    for (const QString& line : page.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

class BirthRangePrintingTest : public QObject {
    Q_OBJECT
private slots:
    void ctrl_p_prints_whichever_control_has_the_focus_data();
    void ctrl_p_prints_whichever_control_has_the_focus();
    void the_page_holds_the_records_the_answer_and_the_timeline();
    void a_conflict_is_printed_under_the_answer();
    void a_best_fit_is_printed_with_the_records_it_left_out();
    void many_records_run_over_pages_and_the_preview_shows_them_all();
};

void BirthRangePrintingTest::ctrl_p_prints_whichever_control_has_the_focus_data()
{
    QTest::addColumn<QString>("control");
    // These are object names, by which the test finds the controls, so a control renamed in the
    // window must be renamed here too.
    for (const char* name :
         {"Persons", "NewPerson", "RenamePerson", "RemovePerson", "Census", "EventDate", "Years", "Months",
          "Days", "Rule", "Add", "Records", "Remove", "DatePattern", "Phrase", "Copy"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void BirthRangePrintingTest::ctrl_p_prints_whichever_control_has_the_focus()
{
    QFETCH(QString, control);
    ShownWindow shown(TwoCensuses());
    auto* focus = shown.window.findChild<QWidget*>(control);
    QVERIFY(focus);
    focus->setFocus(Qt::TabFocusReason);
    // A disabled widget cannot take the focus in Qt, so this also shows that the control is usable
    // with the two records loaded.
    QVERIFY(focus->hasFocus());
    QString title;
    // The title is filled in while the dialog is open, which is during the key click below, and so
    // is read after it.
    testing::AnswerPrintDialogToPdf(shown.window, shown.Pdf(), &title);

    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);

    QCOMPARE(title, QStringLiteral("Print Birth Range"));
    const QStringList pages = testing::PdfPages(shown.Pdf());
    QCOMPARE(pages.size(), 1);
    // The whole first line is compared here, not just its beginning.
    QVERIFY(LinesOf(pages[0]).startsWith(QStringLiteral("Birth Range: Mary Holt")));
    // Nothing was typed or chosen by the key.
    QCOMPARE(shown.window.Records().size(), std::size_t{2});
    QVERIFY(shown.fixture.Failures().isEmpty());
}

void BirthRangePrintingTest::the_page_holds_the_records_the_answer_and_the_timeline()
{
    ShownWindow shown(TwoCensuses());
    testing::AnswerPrintDialogToPdf(shown.window, shown.Pdf());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);

    const QStringList pages = testing::PdfPages(shown.Pdf());
    QCOMPARE(pages.size(), 1);
    const QStringList lines = LinesOf(pages[0]);
    // Heading, records numbered as the timeline numbers its bars, the
    // answer caption beside value, then the timeline's bar labels and its
    // scale of years, drawn as text.
    const auto section = [&lines](const QString& from, const QString& to) {
        // Joins the lines from one heading up to, but without, the next. A missing first heading
        // gives an empty string, which then fails the comparison.
        const qsizetype start = lines.indexOf(from);
        return start < 0 ? QString() : lines.mid(start, lines.indexOf(to, start) - start).join(u' ');
    };
    // The person's name heads the page.
    QCOMPARE(lines.value(0), QStringLiteral("Birth Range: Mary Holt"));
    QCOMPARE(
        section(QStringLiteral("Records"), QStringLiteral("Birth dates")),
        QStringLiteral("Records # Event Years Months Days Rule Births allowed"
                       " 1 England and Wales 1851, 30 Mar 1851 45 0 0 age at last birthday 31 Mar 1805 to"
                       " 30 Mar 1806 2 England and Wales 1861, 07 Apr 1861 55 0 0 age at last birthday"
                       " 08 Apr 1805 to 07 Apr 1806"));
    // The later start and the earlier end of the two ranges remain. The first range has 365 days,
    // and the 8 from 31 March to 7 April 1805 fall away, which leaves 357.
    QCOMPARE(section(QStringLiteral("Birth dates"), QStringLiteral("Timeline")),
             QStringLiteral("Birth dates Earliest 08 Apr 1805 Latest 30 Mar 1806 Candidates 357 days"
                            " GEDCOM phrase BET 8 APR 1805 AND 30 MAR 1806"));
    // Nothing may follow the years. The scale runs on to 1807 although the last birth allowed is
    // in 1806.
    QCOMPARE(lines.mid(lines.indexOf(QStringLiteral("Timeline"))),
             (QStringList{"Timeline", "1", "2", "1805", "1806", "1807"}));
    // Drawn, not a picture of the screen.
    QCOMPARE(testing::PdfImageCount(shown.Pdf()), 0);
    QVERIFY(shown.fixture.Failures().isEmpty());
}

void BirthRangePrintingTest::a_conflict_is_printed_under_the_answer()
{
    // Aged 52 on 7 April 1861 means born from 8 April 1808 on. The first range ends on 30 March
    // 1806: 731 days to 30 March 1808 and 9 more make 740.
    ShownWindow shown({{"EW1851", {}, {45}, AgeRule::Years}, {"EW1861", {}, {52}, AgeRule::Years}});
    testing::AnswerPrintDialogToPdf(shown.window, shown.Pdf());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);

    const QStringList pages = testing::PdfPages(shown.Pdf());
    QCOMPARE(pages.size(), 1);
    const QString text = LinesOf(pages[0]).join(u' ');
    // The heading at the end of the expected text proves that the message stands directly above
    // the timeline.
    QVERIFY2(text.contains(
                 QStringLiteral("Conflict: records 1 and 2 are 740 days apart, 2 years 0 months 9 days:"
                                " BET 31 MAR 1805 AND 30 MAR 1806; BET 8 APR 1808 AND 7 APR 1809 Timeline")),
             qPrintable(text));
}

void BirthRangePrintingTest::a_best_fit_is_printed_with_the_records_it_left_out()
{
    ShownWindow shown({{"EW1851", {}, {45}, AgeRule::Years},
                       {"EW1861", {}, {55}, AgeRule::Years},
                       {"EW1871", {}, {69}, AgeRule::Years}});
    // A year either way makes the first two ranges overlap from 8 April 1804 to 30 March 1807. The
    // third then ends on 2 April 1803 and still misses them.
    shown.window.SetToleranceYears(1);
    testing::AnswerPrintDialogToPdf(shown.window, shown.Pdf());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);

    // With no page at all value(0) gives an empty string, so the checks below fail with a message
    // instead of an index out of range.
    const QString text = LinesOf(testing::PdfPages(shown.Pdf()).value(0)).join(u' ');
    QVERIFY2(text.contains(QStringLiteral("Earliest 08 Apr 1804 Latest 30 Mar 1807")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(
                 "Allow \u00B1 years 1 Left out record 3, England and Wales 1871, 02 Apr 1871")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Conflict")));
}

void BirthRangePrintingTest::many_records_run_over_pages_and_the_preview_shows_them_all()
{
    // More rows than one page takes, as the page count below confirms. The records are identical,
    // so one line of text counts them all.
    constexpr int Many = 80;
    std::vector<WrittenRecord> records;
    for (int i = 0; i < Many; ++i)
        records.push_back({"EW1851", {}, {45}, AgeRule::Years});
    ShownWindow shown(std::move(records));
    int previewPages = 0;
    // The preview is modal as well: the callback takes its page count and closes it with Escape,
    // or the test would not get any further.
    testing::AnswerModalDialog(shown.window, "QPrintPreviewDialog", [&](QWidget& dialog) {
        previewPages = dialog.findChild<QPrintPreviewWidget*>()->pageCount();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    auto* file = shown.window.findChild<QMenu*>(QStringLiteral("File"));
    QVERIFY(file);
    QTRY_VERIFY(file->isVisible());
    QTest::keyClick(file, Qt::Key_V);
    // The count turns positive inside the callback, so this waits until the preview has been
    // opened and answered before the print dialog is arranged.
    QTRY_VERIFY(previewPages > 0);

    testing::AnswerPrintDialogToPdf(shown.window, shown.Pdf());
    // The preview's closing leaves no window active offscreen: the menu's item.
    auto* print = shown.window.findChild<QAction*>(QStringLiteral("Print"));
    QVERIFY(print);
    print->trigger();

    const QStringList pages = testing::PdfPages(shown.Pdf());
    QVERIFY2(pages.size() >= 2, qPrintable(QStringLiteral("%1 pages").arg(pages.size())));
    QCOMPARE(previewPages, pages.size());
    int rows = 0;
    for (const QString& page : pages) {
        const QStringList lines = LinesOf(page);
        // Counts lines equal to the event cell, one for each record row. A page without rows is
        // not asked for the header, since the timeline may stand there alone.
        const int onPage =
            static_cast<int>(lines.count(QStringLiteral("England and Wales 1851, 30 Mar 1851")));
        // Each page of the table repeats its header row.
        if (onPage > 0)
            QVERIFY(lines.contains(QStringLiteral("Births allowed")));
        rows += onPage;
    }
    QCOMPARE(rows, Many);
    // The timeline comes last, whole on the last page.
    const QStringList last = LinesOf(pages.last());
    QVERIFY(last.contains(QStringLiteral("Timeline")));
    // The search starts behind the heading. The last record's bar number must be found there once,
    // so the timeline is neither cut short nor repeated.
    QCOMPARE(last.mid(last.indexOf(QStringLiteral("Timeline")) + 1).count(QStringLiteral("80")), 1);
    QVERIFY(shown.fixture.Failures().isEmpty());
}

} // namespace
} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::BirthRangePrintingTest)
#include "birth_range_printing_test.moc"
