#include "ui/fields/calendar_popup.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "calc/date_text.h"
#include "calendar/date_shift.h"
#include "calendar/failure.h"
#include "ui/fields/field_glyphs.h"

namespace chronika {

namespace {

constexpr int TitleHeightAt96 = 18;
constexpr int ButtonSizeAt96 = 14;

struct StepButtonText {
    CalendarStep Step;
    const char* ToolTip; // the hint before its "|"
};
constexpr StepButtonText StepButtons[4] = {
    {CalendarStep::PreviousYear, "Previous Year"},
    {CalendarStep::PreviousMonth, "Previous Month"},
    {CalendarStep::NextMonth, "Next Month"},
    {CalendarStep::NextYear, "Next Year"},
};

} // namespace

CalendarPopup::CalendarPopup(const RegionalSettings& settings, TodayClock today,
                             WeekendColumns weekends, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      settings_(settings), today_(std::move(today)), weekends_(weekends)
{
    // The field keeps the focus: the calendar is shown without activation.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Calendar"));
    setAccessibleDescription(QStringLiteral(
        "Arrow keys move a day or a week, Page Up and Page Down a month (with Ctrl a year), "
        "T goes to today, Enter takes the date, Escape closes"));
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        button->setToolTip(QString::fromLatin1(StepButtons[i].ToolTip));
        button->setAccessibleName(button->toolTip());
        // Held down: a step after 500 ms, then every 100 ms.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(500);
        button->setAutoRepeatInterval(100);
        buttons_[i] = button;
    }
    connect(buttons_[0], &QToolButton::clicked, this, [this] { StepYears(-1); });
    connect(buttons_[1], &QToolButton::clicked, this, [this] { StepMonths(-1); });
    connect(buttons_[2], &QToolButton::clicked, this, [this] { StepMonths(1); });
    connect(buttons_[3], &QToolButton::clicked, this, [this] { StepYears(1); });
    resize(BaseSize);
    LayOut();
}

TDateTime CalendarPopup::Date() const
{
    return DaySerialFromYmd(date_.Year, date_.Month, date_.Day);
}

void CalendarPopup::SetDate(TDateTime date)
{
    date = std::trunc(date);
    if (date < FirstDaySerial || date > LastDaySerial)
        return;
    date_ = YmdFromDaySerial(date);
    update();
}

QString CalendarPopup::Title() const
{
    return QString::fromStdString(TextFromDate("MMMM, YYYY", Date(), settings_));
}

void CalendarPopup::StepMonths(int months)
{
    try {
        SetDate(ShiftMonths(Date(), months));
    } catch (const Failure&) {
        // Beyond year 1 or 9999: the calendar stays where it is.
    }
}

void CalendarPopup::StepYears(int years)
{
    try {
        SetDate(ShiftYears(Date(), years));
    } catch (const Failure&) {
        // As StepMonths.
    }
}

void CalendarPopup::StepDays(int days)
{
    SetDate(Date() + days);
}

void CalendarPopup::StepWeeks(int weeks)
{
    const int day = date_.Day + 7 * weeks;
    if (day >= 1 && day <= MonthLength(date_.Year, date_.Month)) {
        date_.Day = day;
        update();
    }
}

void CalendarPopup::GoToToday()
{
    SetDate(today_());
}

bool CalendarPopup::HandleKey(QKeyEvent* event)
{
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

int CalendarPopup::FirstColumn() const
{
    // DayOfWeek: 0 = Sunday; the columns start on Monday.
    return (DayOfWeek(DaySerialFromYmd(date_.Year, date_.Month, 1)) + 6) % 7;
}

int CalendarPopup::DayAt(QPoint position) const
{
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            if (CellRect(row, column).contains(position)) {
                const int day = (row - 1) * 7 + column - FirstColumn() + 1;
                return day >= 1 && day <= MonthLength(date_.Year, date_.Month) ? day : 0;
            }
    return 0;
}

bool CalendarPopup::IsWeekendColumn(int column) const
{
    // Column 5 is Saturday, 6 Sunday.
    return column == 6 || (column == 5 && weekends_ == WeekendColumns::SaturdayAndSunday);
}

void CalendarPopup::PlaceBelow(QWidget* field)
{
    const QScreen* screen = field->screen();
    scale_ = screen->logicalDotsPerInch() / 96.0;
    const QSize size(qRound(BaseSize.width() * scale_), qRound(BaseSize.height() * scale_));
    resize(size);
    LayOut();

    const QRect fieldRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    const QRect screenRect = screen->availableGeometry();
    int x = fieldRect.right() + 1 - size.width();
    if (x < screenRect.left())
        x = fieldRect.left();
    int y = fieldRect.bottom() + 1;
    if (y + size.height() > screenRect.bottom() + 1)
        y = fieldRect.top() - size.height();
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
    buttons_[0]->setGeometry(gap, top, side, side);
    buttons_[1]->setGeometry(gap + side, top, side, side);
    buttons_[2]->setGeometry(width() - gap - 2 * side, top, side, side);
    buttons_[3]->setGeometry(width() - gap - side, top, side, side);
    for (int i = 0; i < 4; ++i) {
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
                      buttons_[2]->geometry().left() - buttons_[1]->geometry().right() - 1,
                      TitleHeight());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(title, Qt::AlignCenter, Title());
    painter.setFont(font());

    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            PaintCell(painter, row, column);

    // The one line of the grid: under the day names.
    const QRect names = CellRect(0, 0);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(2, names.bottom(), width() - 3, names.bottom());
}

void CalendarPopup::PaintCell(QPainter& painter, int row, int column)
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
    const int day = (row - 1) * 7 + column - FirstColumn() + 1;
    if (day < 1 || day > MonthLength(date_.Year, date_.Month))
        return;

    // Draw the background: the selected day is highlighted.
    const bool selected = day == date_.Day;
    if (selected)
        painter.fillRect(cell.adjusted(1, 0, -1, -1), palette().color(QPalette::Highlight));

    // Today's cell is framed sunken: dark top and left, light bottom and right.
    const Ymd today = YmdFromDaySerial(today_());
    if (today.Year == date_.Year && today.Month == date_.Month && today.Day == day) {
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
    if (selected)
        ink = palette().color(QPalette::HighlightedText);
    else if (IsWeekendColumn(column))
        ink = weekendColour;
    painter.setPen(ink);
    painter.drawText(cell, Qt::AlignCenter, QString::number(day));
}

void CalendarPopup::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        if (const int day = DayAt(event->position().toPoint())) {
            date_.Day = day;
            update();
        }
}

void CalendarPopup::mouseReleaseEvent(QMouseEvent* event)
{
    const auto heldKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (event->button() != Qt::LeftButton || (event->modifiers() & heldKeys))
        return;
    if (const int day = DayAt(event->position().toPoint())) {
        date_.Day = day;
        emit DateTaken();
    }
}

void CalendarPopup::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < TitleHeight())
        GoToToday();
    else
        mousePressEvent(event);
}

} // namespace chronika
