// SPDX-License-Identifier: GPL-3.0-or-later
// The date-pattern list: today (fixed at Sunday 15 June 2025) written with
// each pattern beside its code in the open list, a hint saying how to go
// back to the short date format, and Delete doing it.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/main_window/main_window_fixture.h"
#include "ui/main/pattern_list.h"

using namespace chronika;
using namespace chronika::testing;

namespace {

// Expected word for word in two places: as the last line of each entry's tool tip and at the end
// of the tool tip of the list itself.
const QString BackToShortForm = QStringLiteral("Delete in this list returns to the short date format.");

// A birth date from an event and an age, answered with the chosen pattern.
QString Answer(TChronikaFm& window)
{
    // The event on 15 June 1950 less an age of 50 years gives a birth date of 15 June 1900,
    // written 15/06/1900 when no pattern is chosen.
    window.Event()->SetFieldText(QStringLiteral("15/06/1950"));
    window.Years()->SetValue(50);
    // The answer is read after this click, so it reflects the pattern selected at that moment. The
    // click can also move the focus to the button, so callers that go on typing in the list focus
    // it again.
    QTest::mouseClick(window.UpdateButton(), Qt::LeftButton);
    return window.Answer2()->text();
}

} // namespace

class PatternListTest : public QObject {
    Q_OBJECT
private slots:
    void each_pattern_shows_today_written_with_it_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("today");
        // Both dates are the 15th of June but differ in year and weekday, so a pattern with a
        // weekday has to work it out for the date it writes: Sunday for today, Friday for the
        // answer.
        QTest::addColumn<QString>("answer"); // 15 June 1900, a Friday
        QTest::newRow("day, month name, year") << "dd mmmm yyyyy"
                                               << "15 June 2025"
                                               << "15 June 1900";
        QTest::newRow("day, short month, year") << "dd mmm yyyyy"
                                                << "15 Jun 2025"
                                                << "15 Jun 1900";
        QTest::newRow("month name first") << "mmmm dd yyyyy"
                                          << "June 15 2025"
                                          << "June 15 1900";
        QTest::newRow("short month first") << "mmm dd yyyyy"
                                           << "Jun 15 2025"
                                           << "Jun 15 1900";
        QTest::newRow("short weekday, month name") << "ddd dd mmmm yyyy"
                                                   << "Sun 15 June 2025"
                                                   << "Fri 15 June 1900";
        QTest::newRow("short weekday, short month") << "ddd dd mmm yyyy"
                                                    << "Sun 15 Jun 2025"
                                                    << "Fri 15 Jun 1900";
        QTest::newRow("weekday, month name first") << "dddd mmmm dd yyyyy"
                                                   << "Sunday June 15 2025"
                                                   << "Friday June 15 1900";
        QTest::newRow("weekday, short month first") << "dddd mmm dd yyyyy"
                                                    << "Sunday Jun 15 2025"
                                                    << "Friday Jun 15 1900";
        QTest::newRow("short month and year") << "mmm yyyy"
                                              << "Jun 2025"
                                              << "Jun 1900";
        QTest::newRow("month name and year") << "mmmm yyyy"
                                             << "June 2025"
                                             << "June 1900";
    }

    // Follows one pattern through all its uses: the data stored with the entry, the room it gets
    // in the open list, and the answer written with it.
    void each_pattern_shows_today_written_with_it()
    {
        QFETCH(QString, code);
        QFETCH(QString, today);
        QFETCH(QString, answer);
        ShownMainWindow shown;
        QComboBox* list = shown.window.DateFmt();
        // By default findText matches the whole text, so "mmm yyyy" does not find "ddd dd mmm
        // yyyy", which contains it. It gives -1 when the code is missing, which the next check
        // catches before the index is used.
        const int entry = list->findText(code);
        QVERIFY(entry >= 0);
        QCOMPARE(list->itemData(entry, PatternList::ExampleRole).toString(), today);
        // For "mmm yyyy" the tip reads "Today written so: Jun 2025." with the hint about Delete on
        // a second line.
        QCOMPARE(list->itemData(entry, Qt::ToolTipRole).toString(),
                 QStringLiteral("Today written so: ") + today + QStringLiteral(".\n") + BackToShortForm);
        QCOMPARE(list->itemData(entry, Qt::AccessibleTextRole).toString(),
                 code + QStringLiteral(", ") + today);

        // Opened by the keyboard, the list is wide enough for the code and
        // today's date beside it.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F4);
        QAbstractItemView* view = list->view();
        // The popup may take a few turns of the event loop to appear, so the check is retried
        // instead of made once. Measuring before it is visible could give a width from before its
        // final layout.
        QTRY_VERIFY(view->isVisible());
        const QFontMetrics metrics = view->fontMetrics();
        // The row must be at least as wide as the code, two spaces and today's date in the view's
        // own font. On failure the message gives the width of the viewport.
        QVERIFY2(view->visualRect(view->model()->index(entry, 0)).width()
                     >= metrics.horizontalAdvance(code + QStringLiteral("  ") + today),
                 qPrintable(QString::number(view->viewport()->width())));
        // Escape closes the list without choosing an entry, so the choice is made by
        // setCurrentIndex below.
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());
        // The entry's text is the pattern itself: the answer uses it.
        list->setCurrentIndex(entry);
        QCOMPARE(Answer(shown.window), answer);
    }

    void the_list_says_how_to_return_to_the_short_date_format()
    {
        ShownMainWindow shown;
        QVERIFY(shown.window.DateFmt()->toolTip().endsWith(BackToShortForm));
    }

    void delete_returns_to_the_short_date_format()
    {
        ShownMainWindow shown;
        TChronikaFm& window = shown.window;
        QComboBox* list = window.DateFmt();
        // A new window has no pattern chosen, so this is the short date format that Delete must
        // bring back later.
        QCOMPARE(Answer(window), QStringLiteral("15/06/1900"));

        // Chosen by the keyboard, then Delete in the closed list.
        list->setFocus();
        // Nothing is selected yet, so Down in the closed list moves from index -1 to the first
        // entry.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QStringLiteral("dd mmmm yyyyy"));
        QCOMPARE(Answer(window), QStringLiteral("15 June 1900"));
        // Answer clicked the Update button, so the list needs the focus again before it is sent
        // Delete.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        // Index -1, no entry selected, is how the list stands for the short date format.
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(Answer(window), QStringLiteral("15/06/1900"));

        // Delete in the open list closes it on the short date format too.
        list->setCurrentIndex(1);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F4);
        QTRY_VERIFY(list->view()->isVisible());
        // While the list is open its view takes the keys, so Delete is sent there and not to the
        // combo box.
        QTest::keyClick(list->view(), Qt::Key_Delete);
        QTRY_VERIFY(!list->view()->isVisible());
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(Answer(window), QStringLiteral("15/06/1900"));
        QVERIFY(shown.fixture.Failures().isEmpty());
    }
};

CHRONIKA_WIDGET_TEST_MAIN(PatternListTest)
#include "pattern_list_test.moc"
