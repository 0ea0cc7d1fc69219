// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendars/calendars_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "calc/date_text_in_force.h"
#include "calc/read_date_text.h"
#include "calendar/changeover_table.h"
#include "calendar/failure.h"
#include "ui/base/design_font.h"
#include "ui/base/failure_reporter.h"
#include "ui/storage/form_placement_store.h"

namespace chronika {

namespace {

// The dates are written in full, as a family historian writes them in notes.
constexpr std::string_view LinePattern = "d mmmm yyyy";

// Texts for one result line, of which the caption also gives the line and its Copy button their
// accessible names.
struct LineRow {
    const char* Name;    // object name of the line
    const char* Caption; // its label, with the access key
};
// Indexed by the same line numbers as lines_ and the texts Convert fills in, so the rows must
// stand in the order of those constants. A row too few would still compile and leave null texts at
// the end.
constexpr LineRow LineRows[CalendarsWindow::LineCount] = {
    {"GregorianLine", "&Gregorian (New Style)"}, {"JulianLine", "&Julian"},
    {"OldStyleLine", "&Old Style, dual year"},   {"WeekdayLine", "Day of the &week"},
    {"DifferenceLine", "Julian lags &by"},       {"InForceLine", "Calendar in &force"},
};

QString QStringOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Keeps the sign and takes the singular for one day either way: "11 days", "0 days", "-1 day".
QString DaysText(int days)
{
    return days == 1 || days == -1 ? QStringLiteral("%1 day").arg(days) : QStringLiteral("%1 days").arg(days);
}

} // namespace

// The controls must exist before Convert runs, as it writes to them. With the date still empty,
// this first call shows the prompt and disables the Copy buttons.
CalendarsWindow::CalendarsWindow(const RegionalSettings& settings, TodayClock today, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), today_(std::move(today))
{
    setObjectName(QStringLiteral("CalendarsWindow"));
    setWindowTitle(QStringLiteral("Calendars"));
    setFont(DesignFont(font()));
    CreateControls();
    Convert();
    placement_.SetMainWindow(parent);
}

CalendarsWindow::~CalendarsWindow()
{
    if (formPlacement_)
        RunCommand([this] { formPlacement_->ShutDown(); });
}

// Until this is called formPlacement_ is null and nothing is stored or read. Call it before the
// first showing, since setVisible reads the stored place only as the window goes from hidden to
// visible.
void CalendarsWindow::EnableFormPlacement(const QString& settingsFilePath)
{
    formPlacement_ =
        std::make_unique<FormPlacementStore>(*this, QStringLiteral("Calendars"), settingsFilePath);
}

void CalendarsWindow::setVisible(bool visible)
{
    // Read before the window is mapped, so it appears at its stored place.
    if (visible && !isVisible()) {
        if (formPlacement_)
            RunCommand([this] { formPlacement_->BeforeShow(); });
        placement_.BeforeShow(formPlacement_.get());
    }
    QWidget::setVisible(visible);
}

void CalendarsWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (formPlacement_)
        RunCommand([this] { formPlacement_->CloseAccepted(); });
}

void CalendarsWindow::CreateControls()
{
    auto* grid = new QGridLayout(this);
    // Puts a caption in the first column and ties it to its control, so the access key moves the
    // focus there. The control's accessible name is set here too, "&Julian" becoming "Julian".
    const auto addLabel = [this, grid](const QString& caption, QWidget* buddy, int row) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(buddy);
        // Read as the label reads, without the access key's ampersand.
        buddy->setAccessibleName(QString(caption).remove(u'&'));
        grid->addWidget(label, row, 0);
        return label;
    };

    dateText_ = new QLineEdit(this);
    dateText_->setObjectName(QStringLiteral("DateText"));
    dateText_->setPlaceholderText(QStringLiteral("11/02/1731/32, 11 Feb 1731/2"));
    dateText_->setAccessibleDescription(
        QStringLiteral("A date in any form the calculations read, a dual year before 25 March too"));
    addLabel(QStringLiteral("&Date"), dateText_, 0);
    grid->addWidget(dateText_, 0, 1, 1, 2);

    changeover_ = new QComboBox(this);
    changeover_->setObjectName(QStringLiteral("ChangeoverList"));
    // The user sees the caption, while the name is kept as the item's data; SetChangeover and
    // Convert find a changeover by that name.
    for (const Changeover& changeover : ChangeoverTable)
        changeover_->addItem(QStringOf(changeover.Caption), QStringOf(changeover.Name));
    addLabel(QStringLiteral("&Read under"), changeover_, 1);
    grid->addWidget(changeover_, 1, 1, 1, 2);
    // The table must contain "britain", as the result is used without a test. The choice is made
    // before the signals are connected below, so it does not start Convert while the result lines
    // do not exist yet.
    SetChangeover(*ChangeoverNamed("britain"));

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setWordWrap(true);
    grid->addWidget(message_, 2, 0, 1, 3);

    for (int line = 0; line < LineCount; ++line) {
        auto* text = new QLineEdit(this);
        text->setObjectName(QLatin1String(LineRows[line].Name));
        text->setReadOnly(true);
        addLabel(QString::fromUtf8(LineRows[line].Caption), text, 3 + line);
        grid->addWidget(text, 3 + line, 1);
        auto* copy = new QPushButton(QStringLiteral("Copy"), this);
        copy->setObjectName(QLatin1String(LineRows[line].Name) + QStringLiteral("Copy"));
        // Built from the name addLabel has just given the line, as "Copy Julian", so addLabel has
        // to come first.
        copy->setAccessibleName(QStringLiteral("Copy ") + text->accessibleName());
        copy->setAutoDefault(false);
        grid->addWidget(copy, 3 + line, 2);
        // Reads the line at the moment of the click, so it copies the latest result.
        connect(copy, &QPushButton::clicked, this,
                [text] { QGuiApplication::clipboard()->setText(text->text()); });
        lines_[line] = text;
        copies_[line] = copy;
    }
    grid->setColumnStretch(1, 1);
    // Wide enough for "Wednesday 30 September 1752 (O.S.)" at any dpi.
    lines_[OldStyleLine]->setMinimumWidth(
        lines_[OldStyleLine]->fontMetrics().horizontalAdvance(QStringLiteral("30 September 1731/32 (O.S.)"))
        + 2 * lines_[OldStyleLine]->fontMetrics().averageCharWidth());

    // Connected last, when every control Convert touches is there. From here on each change of the
    // text or the choice converts anew, with no button to press.
    connect(dateText_, &QLineEdit::textChanged, this, &CalendarsWindow::Convert);
    connect(changeover_, &QComboBox::currentIndexChanged, this, &CalendarsWindow::Convert);
}

// A name that is not in the list leaves the choice as it is. A different choice runs Convert
// through the combo box's signal.
void CalendarsWindow::SetChangeover(const Changeover& changeover)
{
    const int index = changeover_->findData(QStringOf(changeover.Name));
    if (index >= 0)
        changeover_->setCurrentIndex(index);
}

// Also serves a window already open behind others: it is brought to the front, and the date field
// is ready for typing.
void CalendarsWindow::ShowCalendars()
{
    show();
    raise();
    activateWindow();
    dateText_->setFocus(Qt::OtherFocusReason);
}

// Reads the text as one day under the chosen changeover, then writes that same day in each way the
// lines show. Under Britain, 11 Feb 1731/2 is 11 February 1732 Julian and 22 February 1732
// Gregorian, a lag of 11 days.
void CalendarsWindow::Convert()
{
    const QString text = dateText_->text();
    if (text.trimmed().isEmpty()) {
        ShowLines({});
        message_->setText(QStringLiteral("Type a date to see it in both calendars."));
        return;
    }
    const Changeover* changeover = ChangeoverNamed(changeover_->currentData().toString().toStdString());
    // Without a changeover of the stored name the date is read as Gregorian throughout.
    if (!changeover)
        changeover = &GregorianAlways;
    // Asked at each conversion and not kept, so a window left open past New Year does not go on
    // with the old year.
    const int currentYear = YmdFromDaySerial(today_()).Year;
    try {
        // One day written in any way, GEDCOM's "@#DJULIAN@ 11 FEB 1732" too.
        const DateRead read =
            ReadDateText(text.toStdString(), DateContext{&settings_, currentYear, changeover}, DayDateForms);
        const Ymd& day = read.Days.First;
        const TDateTime date = DaySerialOfValidYmd(day.Year, day.Month, day.Day);
        const auto write = [&](const CalendarOptions& options) {
            return QString::fromStdString(TextInForce(LinePattern, date, settings_, options));
        };
        // Old Style is the Julian label, with a dual year only where the
        // chosen changeover's years began on 25 March (Britain to 1751, not
        // Sweden).
        Changeover julianHere = JulianAlways;
        // Works on a copy, leaving the shared JulianAlways as it is. The options keep only a
        // pointer to the copy, so it must live until the Old Style line is written.
        julianHere.LastLadyDayYear = changeover->LastLadyDayYear;
        const CalendarOptions oldStyle{.InForce = &julianHere, .DualYears = true, .OldStyleMarks = true};
        // Made at full length at once, so the lines can be filled by index.
        QStringList texts(LineCount);
        texts[GregorianLine] = write(CalendarOptions{&GregorianAlways});
        texts[JulianLine] = write(CalendarOptions{&JulianAlways});
        texts[OldStyleLine] = write(oldStyle);
        // One weekday serves both calendars, as they give different dates to the same day.
        texts[WeekdayLine] =
            QString::fromStdString(settings_.LongDayNames[static_cast<std::size_t>(DayOfWeek(date))]);
        texts[DifferenceLine] = DaysText(JulianLagDays(date));
        // Asks which calendar the chosen changeover had in force on the day found. The message
        // below tells something else, the calendar the typed text was read in.
        texts[InForceLine] = CalendarInForce(*changeover, date) == CalendarKind::Julian
                                 ? QStringLiteral("Julian (Old Style)")
                                 : QStringLiteral("Gregorian (New Style)");
        ShowLines(texts);
        message_->setText(read.Kind == CalendarKind::Julian
                              ? QStringLiteral("Read as a Julian (Old Style) date.")
                              : QStringLiteral("Read as a Gregorian (New Style) date."));
    } catch (const Failure&) {
        // Clears the results, so that those of an earlier date do not stay beside the message.
        // Half-typed dates come through here as well, since each keystroke converts.
        ShowLines({});
        message_->setText(MessageWithFullStop(MessageOfCurrentException()));
    }
}

// Lines past the end of texts are emptied, so an empty list clears them all. A line without text
// has its Copy button disabled, which keeps a click from replacing the clipboard with nothing.
void CalendarsWindow::ShowLines(const QStringList& texts)
{
    for (int line = 0; line < LineCount; ++line) {
        lines_[line]->setText(line < texts.size() ? texts[line] : QString());
        copies_[line]->setEnabled(!lines_[line]->text().isEmpty());
    }
}

void CalendarsWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Escape closes, by way of closeEvent, so the placement is handled as for any
    // other close. Other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace chronika
