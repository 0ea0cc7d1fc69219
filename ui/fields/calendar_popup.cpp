// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fields/calendar_popup.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "calc/date_text.h"
#include "ui/base/design_font.h"
#include "ui/fields/field_glyphs.h"

namespace chronika {

namespace {

// Draws one month as seven columns by seven rows, day names above six weeks, and moves one
// selected day through it. The month, title and highlight are worked out at each paint from date_
// and the changeover, so a move needs only SetDate, which checks the range and repaints; keys,
// step buttons and mouse all end there. Painting and hit testing share ShownMonth, FirstColumn and
// CellRect, so a click finds the day drawn under it. PlaceBelow sets the scale and size for the
// field's screen and belongs before each showing.
constexpr int TitleHeightAt96 = 18;
constexpr int ButtonSizeAt96 = 14;

struct StepButtonText {
    CalendarStep Step;
    const char* ToolTip; // the hint before its "|"
};
// The order is that of buttons_: LayOut picks the glyph and the constructor the tip and the step
// by the same index, so these change together.
constexpr StepButtonText StepButtons[4] = {
    {CalendarStep::PreviousYear, "Previous Year"},
    {CalendarStep::PreviousMonth, "Previous Month"},
    {CalendarStep::NextMonth, "Next Month"},
    {CalendarStep::NextYear, "Next Year"},
};

} // namespace

CalendarPopup::CalendarPopup(const RegionalSettings& settings, TodayClock today, WeekendColumns weekends,
                             QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), settings_(settings),
      today_(std::move(today)), weekends_(weekends)
{
    // The field keeps the focus: the calendar is shown without activation.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Calendar"));
    setAccessibleDescription(
        QStringLiteral("Arrow keys move a day or a week, Page Up and Page Down a month (with Ctrl a year), "
                       "T goes to today, Enter takes the date, Escape closes"));
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        button->setToolTip(QString::fromUtf8(StepButtons[i].ToolTip));
        button->setAccessibleName(button->toolTip());
        // Held down: a step after 500 ms, then every 100 ms.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(500);
        button->setAutoRepeatInterval(100);
        buttons_[i] = button;
    }
    // With auto-repeat on, clicked is emitted again at each repeat, so holding the button keeps
    // stepping.
    connect(buttons_[0], &QToolButton::clicked, this, [this] { StepYears(-1); });
    connect(buttons_[1], &QToolButton::clicked, this, [this] { StepMonths(-1); });
    connect(buttons_[2], &QToolButton::clicked, this, [this] { StepMonths(1); });
    connect(buttons_[3], &QToolButton::clicked, this, [this] { StepYears(1); });
    resize(BaseSize);
    // A hidden widget gets its resize event only when it is about to be shown, so the buttons are
    // placed here directly.
    LayOut();
}

TDateTime CalendarPopup::Date() const
{
    return date_;
}

void CalendarPopup::SetDate(TDateTime date)
{
    // The time of day is dropped because PaintCell compares date_ with whole serials. A day
    // outside the range is ignored, not moved to the nearest end, so date_ keeps the last day it
    // accepted.
    date = std::trunc(date);
    if (date < FirstDaySerial || date > LastDaySerial)
        return;
    date_ = date;
    update();
}

void CalendarPopup::SetChangeover(const Changeover& changeover)
{
    // Only the address is kept, so the changeover must outlive the popup. date_ stays the same
    // day, though its label, and even its month, may change: 5 March 1700 Gregorian is 23 February
    // Julian.
    changeover_ = &changeover;
    update();
}

Ymd CalendarPopup::ShownLabel() const
{
    return DayInForceOfSerial(*changeover_, date_).Date;
}

CalendarPopup::MonthDays CalendarPopup::ShownMonth() const
{
    const Ymd label = ShownLabel();
    // Each number from 1 to 31 is tried, and those the month never had give no serial. September
    // 1752 under Britain yields 19 entries, 1, 2, 14 to 30, with First the serial of the 1st; the
    // skipped numbers used up no serials, so First + index is the day at that index.
    MonthDays month;
    for (int day = 1; day <= 31; ++day)
        if (const auto serial = DaySerialInForce(*changeover_, label.Year, label.Month, day)) {
            if (month.Days.empty())
                month.First = *serial;
            month.Days.push_back(day);
        }
    return month;
}

std::optional<TDateTime> CalendarPopup::DayOfMonthNear(int year, int month, int day) const
{
    // The day is first cut to the month's end, then searched upwards past a gap: 31 becomes 30 in
    // April, and 5 September 1752 under Britain becomes the 14th. A last day below 1 ends the loop
    // at once and gives nothing.
    const int last = LastDayOfMonthInForce(*changeover_, year, month);
    for (int candidate = std::min(day, last); candidate >= 1 && candidate <= last; ++candidate)
        if (const auto serial = DaySerialInForce(*changeover_, year, month, candidate))
            return serial;
    return std::nullopt;
}

QString CalendarPopup::Title() const
{
    std::string title;
    AppendTextOfLabel(title, "MMMM, YYYY", ShownLabel(), date_, false, settings_);
    return QString::fromStdString(title);
}

void CalendarPopup::StepMonths(int months)
{
    const Ymd label = ShownLabel();
    // Months since January of year 0; beyond year 1 or 9999 the calendar
    // stays where it is.
    const long long target = label.Year * 12LL + (label.Month - 1) + months;
    if (target < 12 || target >= 10000 * 12LL)
        return;
    if (const auto date = DayOfMonthNear(int(target / 12), int(target % 12) + 1, label.Day))
        SetDate(*date);
}

void CalendarPopup::StepYears(int years)
{
    const Ymd label = ShownLabel();
    // Widened before the addition, so a large step cannot overflow an int.
    const long long year = label.Year + static_cast<long long>(years);
    if (year < 1 || year > 9999)
        return;
    // The day before the cut is not remembered: 29 February 1904 goes to 28 February 1905, and
    // three more steps end on 28 February 1908.
    if (const auto date = DayOfMonthNear(int(year), label.Month, label.Day))
        SetDate(*date);
}

void CalendarPopup::StepDays(int days)
{
    // Serials have no gap, so a day on from 2 September 1752 under Britain is the 14th. SetDate
    // ignores a step past either end of the range.
    SetDate(Date() + days);
}

void CalendarPopup::StepWeeks(int weeks)
{
    const TDateTime date = date_ + 7 * weeks;
    // The range is tested first, so that only a serial within it is turned into a label below.
    if (date < FirstDaySerial || date > LastDaySerial)
        return;
    const Ymd from = ShownLabel();
    const Ymd to = DayInForceOfSerial(*changeover_, date).Date;
    // Labels are compared, not serials, so a gap inside the month is crossed: a week on from 2
    // September 1752 under Britain is the 20th.
    if (to.Year == from.Year && to.Month == from.Month)
        SetDate(date);
}

void CalendarPopup::GoToToday()
{
    SetDate(today_());
}

bool CalendarPopup::HandleKey(QKeyEvent* event)
{
    // A true result means the key belongs to the calendar, even if the date stayed where it was,
    // as with Up in the first week.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
        ctrl ? StepYears(-1) : StepMonths(-1);
        return true;
    case Qt::Key_PageDown:
        ctrl ? StepYears(1) : StepMonths(1);
        return true;
    case Qt::Key_Left:
        StepDays(-1);
        return true;
    case Qt::Key_Right:
        StepDays(1);
        return true;
    case Qt::Key_Up:
        StepWeeks(-1);
        return true;
    case Qt::Key_Down:
        StepWeeks(1);
        return true;
    case Qt::Key_Minus:
        if (!keypad)
            return false;
        StepDays(-1);
        return true;
    case Qt::Key_Plus:
        if (!keypad)
            return false;
        StepDays(1);
        return true;
    case Qt::Key_T:
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        GoToToday();
        return true;
    default:
        return false;
    }
}

int CalendarPopup::TitleHeight() const
{
    return qRound(TitleHeightAt96 * scale_);
}

QRect CalendarPopup::CellRect(int row, int column) const
{
    // Cells share out the width and the height below the title evenly; the
    // remainders go to the first cells.
    const int gridHeight = height() - TitleHeight();
    // Each edge is cut down from the full length, so neighbouring cells share it without gap or
    // overlap. A width of 187 gives 0, 26, 53, 80, 106, 133, 160 and 187.
    auto edge = [](int length, int index) { return length * index / 7; };
    const int left = edge(width(), column);
    const int right = edge(width(), column + 1);
    const int top = TitleHeight() + edge(gridHeight, row);
    const int bottom = TitleHeight() + edge(gridHeight, row + 1);
    return QRect(left, top, right - left, bottom - top);
}

QToolButton* CalendarPopup::StepButton(int index) const
{
    return buttons_[index];
}

// Sunday gives (0 + 6) % 7 = 6, the last column, and Monday (1 + 6) % 7 = 0.
int CalendarPopup::FirstColumn(const MonthDays& month)
{
    // DayOfWeek: 0 = Sunday; the columns start on Monday.
    return (DayOfWeek(month.First) + 6) % 7;
}

std::optional<TDateTime> CalendarPopup::DayAt(QPoint position) const
{
    const MonthDays month = ShownMonth();
    // Row 0 is left out because it holds the names. Six rows are enough: 31 days starting in
    // column 6 fill 37 of the 42 cells.
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            if (CellRect(row, column).contains(position)) {
                // For a month that starts on a Tuesday, column 1, the first cell of row 1 gives -1
                // and is empty, while the first cell of row 2 gives 6, the seventh day.
                const int index = (row - 1) * 7 + column - FirstColumn(month);
                if (index >= 0 && index < int(month.Days.size()))
                    return month.First + index;
                return std::nullopt;
            }
    return std::nullopt;
}

bool CalendarPopup::IsWeekendColumn(int column) const
{
    // Column 5 is Saturday, 6 Sunday.
    return column == 6 || (column == 5 && weekends_ == WeekendColumns::SaturdayAndSunday);
}

void CalendarPopup::PlaceBelow(QWidget* field)
{
    const QScreen* screen = field->screen();
    // Set before the layout, since TitleHeight and LayOut both read it.
    scale_ = DesignScale(*screen);
    const QSize size(qRound(BaseSize.width() * scale_), qRound(BaseSize.height() * scale_));
    resize(size);
    // Called even though resizeEvent does it too: an unchanged size sends no event, yet the
    // screen's scale may be another one.
    LayOut();

    const QRect fieldRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    const QRect screenRect = screen->availableGeometry();
    // QRect::right() is the last pixel inside, hence the + 1: a field at 100 and 120 wide ends at
    // 219, and a popup of 187 starts at 33.
    int x = fieldRect.right() + 1 - size.width();
    if (x < screenRect.left())
        x = fieldRect.left();
    int y = fieldRect.bottom() + 1;
    if (y + size.height() > screenRect.bottom() + 1)
        y = fieldRect.top() - size.height();
    // The inner max keeps the upper bound from falling below the lower, which std::clamp forbids;
    // a popup wider than the screen then starts at its left edge.
    x = std::clamp(x, screenRect.left(), std::max(screenRect.left(), screenRect.right() + 1 - size.width()));
    y = std::clamp(y, screenRect.top(), std::max(screenRect.top(), screenRect.bottom() + 1 - size.height()));
    move(x, y);
}

void CalendarPopup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CalendarPopup::LayOut()
{
    const int side = qRound(ButtonSizeAt96 * scale_);
    const int top = (TitleHeight() - side) / 2;
    const int gap = qRound(2 * scale_);
    // At scale 1 and width 187 the buttons, 14 wide, start at 2, 16, 157 and 171, which leaves the
    // middle to the title.
    buttons_[0]->setGeometry(gap, top, side, side);
    buttons_[1]->setGeometry(gap + side, top, side, side);
    buttons_[2]->setGeometry(width() - gap - 2 * side, top, side, side);
    buttons_[3]->setGeometry(width() - gap - side, top, side, side);
    for (int i = 0; i < 4; ++i) {
        // Drawn anew at each layout, because the glyph depends on the pixel ratio and the scale.
        buttons_[i]->setIcon(CalendarStepGlyph(StepButtons[i].Step, devicePixelRatioF(), scale_));
        buttons_[i]->setIconSize(QSize(side - 4, side - 4));
    }
    QFont small = font();
    small.setPixelSize(std::max(8, qRound(11 * scale_)));
    setFont(small);
}

void CalendarPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Background: the button face, with a raised outer edge.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);

    // Title between the step buttons.
    const QRect title(buttons_[1]->geometry().right() + 1, 0,
                      buttons_[2]->geometry().left() - buttons_[1]->geometry().right() - 1, TitleHeight());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(title, Qt::AlignCenter, Title());
    // Back to the plain font, or the cells below would be bold as well.
    painter.setFont(font());

    // Worked out once for the whole paint, as it looks up 31 days.
    const MonthDays month = ShownMonth();
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            PaintCell(painter, month, row, column);

    // The one line of the grid: under the day names.
    const QRect names = CellRect(0, 0);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(2, names.bottom(), width() - 3, names.bottom());
}

void CalendarPopup::PaintCell(QPainter& painter, const MonthDays& month, int row, int column)
{
    const QRect cell = CellRect(row, column);
    const QColor weekendColour = Qt::red;
    if (row == 0) {
        // Day names, Monday first; ShortDayNames runs from Sunday.
        const auto& name = settings_.ShortDayNames[static_cast<std::size_t>((column + 1) % 7)];
        painter.setPen(IsWeekendColumn(column) ? weekendColour : palette().color(QPalette::ButtonText));
        painter.drawText(cell, Qt::AlignCenter, QString::fromStdString(name));
        return;
    }
    // The month's days run on from its first day's column, across a gap.
    const int index = (row - 1) * 7 + column - FirstColumn(month);
    if (index < 0 || index >= int(month.Days.size()))
        return;
    // September 1752 under Britain began on a Tuesday, so row 1, column 3 has index 0 + 3 - 1 = 2:
    // the serial is First + 2 and the number drawn is 14.
    const TDateTime date = month.First + index;

    // Draw the background: the selected day is highlighted.
    const bool selected = date == date_;
    if (selected)
        painter.fillRect(cell.adjusted(1, 0, -1, -1), palette().color(QPalette::Highlight));

    // Today's cell is framed sunken: dark top and left, light bottom and right.
    if (today_() == date) {
        const QRect frame = cell.adjusted(1, 0, -2, -2);
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
    }

    // Draw the day number.
    QColor ink = palette().color(QPalette::ButtonText);
    // The selection goes before the weekend, so red is never drawn on the highlight.
    if (selected)
        ink = palette().color(QPalette::HighlightedText);
    else if (IsWeekendColumn(column))
        ink = weekendColour;
    painter.setPen(ink);
    painter.drawText(cell, Qt::AlignCenter, QString::number(month.Days[static_cast<std::size_t>(index)]));
}

void CalendarPopup::mousePressEvent(QMouseEvent* event)
{
    // A press only selects; taking the date waits for the release.
    if (event->button() == Qt::LeftButton)
        if (const auto date = DayAt(event->position().toPoint()))
            SetDate(*date);
}

void CalendarPopup::mouseReleaseEvent(QMouseEvent* event)
{
    const auto heldKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // With Shift, Ctrl or Alt held, a click selects a day and leaves the calendar open.
    if (event->button() != Qt::LeftButton || (event->modifiers() & heldKeys))
        return;
    // The cell under the release counts, so dragging from one day to another takes the second.
    // Over the title or an empty cell nothing is taken, and the day selected by the press stays.
    if (const auto date = DayAt(event->position().toPoint())) {
        // Must come before the signal, because the field reads Date() when it gets it.
        SetDate(*date);
        emit DateTaken();
    }
}

void CalendarPopup::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click here instead of to mousePressEvent, so below the
    // title it is passed on and selects like any other press.
    if (event->button() == Qt::LeftButton && event->position().y() < TitleHeight())
        GoToToday();
    else
        mousePressEvent(event);
}

} // namespace chronika
