// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date field's drop-down calendar: a frameless window that never takes
// the focus. The field keeps the focus and hands it the keys while it is
// open (HandleKey); a left click on a day takes the date (DateTaken).
#include <QWidget>
#include <optional>

#include <vector>

#include "calc/regional_settings.h"
#include "calc/today.h"
#include "calendar/changeover_table.h"
#include "calendar/day_serial.h"

class QKeyEvent;
class QToolButton;

namespace chronika {

enum class WeekendColumns { SaturdayAndSunday, SundayOnly };

class CalendarPopup : public QWidget {
    Q_OBJECT
public:
    CalendarPopup(const RegionalSettings& settings, TodayClock today, WeekendColumns weekends,
                  QWidget* parent = nullptr);

    // Size at 96 dots per inch; the popup scales it by the screen's.
    static constexpr QSize BaseSize{187, 124};

    TDateTime Date() const;
    void SetDate(TDateTime date);
    // The months are shown as they were under the changeover: September
    // 1752 under Britain runs 1, 2, 14, 15, ...; February 1700 under Julian
    // always has a 29th. Gregorian always until set.
    void SetChangeover(const Changeover& changeover);
    // "MMMM, YYYY" of the shown date: "January, 1901".
    QString Title() const;

    // Same day a month or a year away, cut to the month's end (a day left
    // out by the changeover goes to the first day after the gap); at the
    // ends of the calendar range the date stays.
    void StepMonths(int months);
    void StepYears(int years);
    // Across the ends of the month.
    void StepDays(int days);
    // Same weekday a week away, only within the shown month.
    void StepWeeks(int weeks);
    void GoToToday();

    // The moving keys: PageUp/PageDown (Ctrl: years), Left and keypad "-",
    // Right and keypad "+", Up/Down, "T". False for any other key.
    bool HandleKey(QKeyEvent* event);

    // Where a cell is painted: row 0 holds the day names, rows 1-6 the days;
    // column 0 is Monday.
    QRect CellRect(int row, int column) const;
    QToolButton* StepButton(int index) const; // 0 previous year .. 3 next year

    // The popup's size and place for a field: below it, right edges lined
    // up, or above when it does not fit below; always on the screen.
    void PlaceBelow(QWidget* field);

signals:
    // A day was clicked: the field takes the date and closes the calendar.
    void DateTaken();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The days the shown month had, in order, on consecutive serials.
    struct MonthDays {
        TDateTime First = 0;   // serial of the first
        std::vector<int> Days; // their day numbers: 1, 2, 14, 15, ...
    };
    MonthDays ShownMonth() const;
    Ymd ShownLabel() const; // the shown date in the calendar in force
    // The month's day nearest to day: itself, the first after a gap, or
    // the month's last; nothing for a month outside the calendar range.
    std::optional<TDateTime> DayOfMonthNear(int year, int month, int day) const;
    void LayOut(); // step buttons and fonts for the size and scale
    int TitleHeight() const;
    static int FirstColumn(const MonthDays& month); // column of its first day
    // The serial of the day in a cell, or nothing for an empty cell.
    std::optional<TDateTime> DayAt(QPoint position) const;
    bool IsWeekendColumn(int column) const;
    void PaintCell(QPainter& painter, const MonthDays& month, int row, int column);

    RegionalSettings settings_;
    TodayClock today_;
    WeekendColumns weekends_;
    const Changeover* changeover_ = &GregorianAlways;
    TDateTime date_ = DaySerialOfValidYmd(1901, 1, 1);
    qreal scale_ = 1; // the screen's dots per inch over 96
    QToolButton* buttons_[4] = {};
};

} // namespace chronika
