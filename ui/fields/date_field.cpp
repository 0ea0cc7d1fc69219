// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fields/date_field.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "calc/read_date_text.h"
#include "ui/base/design_font.h"
#include "ui/base/failure_reporter.h"
#include "ui/fields/field_glyphs.h"

namespace chronika {

namespace {

// The field whose refused leave is being reported. While set, no other date
// field checks its text: taking the focus back must not set off a check in
// the field the user was going to, nor a second message box.
DateField* reportingField = nullptr;

// Leaving to another control of the window; not the window losing the
// activation or a menu opening.
bool MovesToAnotherControl(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool IsKeypadDateKey(const QKeyEvent* event)
{
    const auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)
           && (event->modifiers() & Qt::KeypadModifier) && !(event->modifiers() & held);
}

} // namespace

DateField::DateField(const RegionalSettings& settings, TodayClock today, WeekendColumns weekends,
                     QWidget* parent)
    : QLineEdit(parent), settings_(settings), today_(std::move(today)), template_(settings),
      calendar_(new CalendarPopup(settings, today_, weekends, this)), dropDown_(new QToolButton(this))
{
    // Every change of the text goes through the template rules: no input
    // method composition, no dropping of dragged text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);

    dropDown_->setFocusPolicy(Qt::NoFocus);
    dropDown_->setCursor(Qt::ArrowCursor);
    dropDown_->setAccessibleName(QStringLiteral("Calendar"));
    dropDown_->setAccessibleDescription(
        QStringLiteral("Opens the calendar (Alt+Down); pressed again, takes the date shown"));
    dropDown_->setIcon(DropDownGlyph(devicePixelRatioF(), DesignScale(*screen())));
    connect(dropDown_, &QToolButton::clicked, this, [this] {
        if (IsCalendarOpen())
            TakeCalendarDate();
        else
            OpenCalendar();
    });
    connect(calendar_, &CalendarPopup::DateTaken, this, &DateField::TakeCalendarDate);
    qApp->installEventFilter(this);

    // The design text, re-read at once.
    SetFieldText(QStringLiteral("01/01/1901"));
    Reread();
}

DateField::~DateField()
{
    if (reportingField == this)
        reportingField = nullptr;
}

void DateField::SetFieldText(const QString& text)
{
    SetTemplateText(template_.Fit(text.toStdU32String()));
    heldText_ = this->text();
}

void DateField::Empty()
{
    SetFieldText(QString());
}

void DateField::SetChangeover(const Changeover& changeover)
{
    changeover_ = &changeover;
    calendar_->SetChangeover(changeover);
}

std::u32string DateField::FieldText(TDateTime date) const
{
    return FieldTextFromDate(date, settings_, *changeover_);
}

int DateField::CurrentYear() const
{
    return YmdFromDaySerial(today_()).Year;
}

FieldEditState DateField::EditState() const
{
    FieldEditState state;
    state.Text = text().toStdU32String();
    state.Cursor = cursorPosition();
    state.Anchor = state.Cursor;
    if (hasSelectedText())
        state.Anchor = state.Cursor == selectionStart() ? selectionEnd() : selectionStart();
    return state;
}

void DateField::Apply(const FieldEditState& state)
{
    setText(QString::fromStdU32String(state.Text));
    setSelection(state.Anchor, state.Cursor - state.Anchor);
}

void DateField::SetTemplateText(const std::u32string& text)
{
    setText(QString::fromStdU32String(text));
}

void DateField::ApplyDateKey(int days)
{
    SetTemplateText(FieldTextAfterDateKey(text().toStdU32String(), settings_, today_(), days, *changeover_));
    selectAll();
}

void DateField::Reread()
{
    SetTemplateText(FieldTextReread(text().toStdU32String(), settings_, today_(), *changeover_));
}

void DateField::CutToClipboard()
{
    if (!hasSelectedText())
        return;
    QGuiApplication::clipboard()->setText(selectedText());
    Apply(DeleteInField(template_, EditState()));
}

void DateField::PasteFromClipboard()
{
    Apply(PasteIntoField(template_, EditState(), QGuiApplication::clipboard()->text().toStdU32String()));
}

void DateField::DeleteSelectionOrNext()
{
    Apply(DeleteInField(template_, EditState()));
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    // The calendar, while open, has the keys; nothing is typed into the field.
    if (IsCalendarOpen()) {
        CalendarKeyPress(event);
        return;
    }

    // The standard key sequences, as the desktop binds them (Ctrl+X and
    // Shift+Del both cut). The main window's menu keys (Ctrl+A among them)
    // never arrive here: its shortcut filter hands them to the menu first.
    if (event->matches(QKeySequence::Cut)) {
        CutToClipboard();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteFromClipboard();
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A dialog key: the window runs its default command, with no check
        // of the text first.
        QLineEdit::keyPressEvent(event);
        event->ignore();
        return;
    case Qt::Key_Escape:
        if (text() != heldText_)
            setText(heldText_);
        event->ignore(); // also a dialog key
        return;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier)
            OpenCalendar();
        else
            event->ignore();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (IsKeypadDateKey(event)) {
            ApplyDateKey(event->key() == Qt::Key_Plus ? 1 : -1);
            return;
        }
        break; // typed; the main keyboard's "+" and "-" are refused there
    case Qt::Key_Delete:
        DeleteSelectionOrNext();
        return;
    case Qt::Key_Backspace:
        Apply(BackspaceInField(template_, EditState()));
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Moving the cursor and selecting stay with the line edit.
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }

    // Every other key that would edit the text is not the field's.
    if (!TypeKeyText(event))
        event->ignore();
}

void DateField::CalendarKeyPress(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TakeCalendarDate();
        break;
    case Qt::Key_Escape:
        CloseCalendar();
        break;
    default:
        calendar_->HandleKey(event);
        break;
    }
    event->accept();
}

bool DateField::TypeKeyText(const QKeyEvent* event)
{
    const QString typed = event->text();
    const auto commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (typed.isEmpty() || !typed.front().isPrint() || (event->modifiers() & commandKeys))
        return false;
    const std::u32string characters = typed.toStdU32String();
    if (characters.size() == 1 && (characters[0] == U'T' || characters[0] == U't')) {
        SetTemplateText(FieldText(today_()));
        selectAll();
        return true;
    }
    // "+" and "-" from the main keyboard are never typed.
    if (characters.size() == 1 && (characters[0] == U'+' || characters[0] == U'-'))
        return true;
    for (char32_t character : characters) {
        const FieldTyping typing = TypeIntoField(template_, EditState(), character);
        Apply(typing.State);
        if (typing.Refused) {
            QApplication::beep();
            return true;
        }
    }
    return true;
}

void DateField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (MovesToAnotherControl(event->reason()) && reportingField != this)
        heldText_ = text();
}

void DateField::focusOutEvent(QFocusEvent* event)
{
    CloseCalendar();
    QLineEdit::focusOutEvent(event);
    if (MovesToAnotherControl(event->reason()) && reportingField == nullptr)
        CheckOnExit();
}

void DateField::CheckOnExit()
{
    const FieldLeaveOutcome outcome =
        CheckFieldOnLeaving(text().toStdU32String(), settings_, CurrentYear(), *changeover_);
    switch (outcome.What) {
    case FieldLeaveOutcome::Kind::StaysBlank:
        return;
    case FieldLeaveOutcome::Kind::Rewritten:
        SetTemplateText(outcome.Text);
        return;
    case FieldLeaveOutcome::Kind::NotADate:
        break;
    }
    // The focus comes back at once; the message follows once the focus
    // change and the click that caused it are over.
    reportingField = this;
    swallowingClick_ = true;
    setFocus(Qt::OtherFocusReason);
    const QString message = QString::fromStdString(NotADateMessage(outcome.Text));
    QTimer::singleShot(0, this, [this, message] {
        swallowingClick_ = false;
        ReportFailure(message);
        if (reportingField == this)
            reportingField = nullptr;
    });
}

std::string DateField::NotADateMessage(std::u32string_view text) const
{
    // Under Old Style dates a day the changeover left out says why, in the
    // words the reading layer gives every other reader.
    std::string message = FieldNotADateMessage(text);
    const auto parts = FieldTextParts(text, settings_, CurrentYear());
    if (parts && IsInChangeoverGap(*changeover_, parts->Year, parts->Month, parts->Day))
        message += ": " + ChangeoverGapReason(*changeover_, settings_);
    return message;
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const bool inField = widget == this || isAncestorOf(widget);
        if (swallowingClick_ && !inField)
            return true;
        // A click outside the field, its button and the calendar closes it.
        const bool inCalendar = widget == calendar_ || calendar_->isAncestorOf(widget);
        if (IsCalendarOpen() && !inField && !inCalendar)
            CloseCalendar();
    }
    return QLineEdit::eventFilter(watched, event);
}

void DateField::mousePressEvent(QMouseEvent* event)
{
    CloseCalendar(); // a click into the text closes without taking
    QLineEdit::mousePressEvent(event);
}

void DateField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The drop-down button fills the right end inside the frame; the text
    // stops short of it.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int side = height() - 2 * frame;
    dropDown_->setGeometry(width() - frame - side, frame, side, side);
    dropDown_->setIconSize(QSize(side - 6, side - 6));
    setTextMargins(0, 0, side, 0);
}

void DateField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        Reread();
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        CloseCalendar();
}

void DateField::contextMenuEvent(QContextMenuEvent* event)
{
    // The line edit's own menu would edit the text past the template.
    QMenu menu(this);
    const bool selection = hasSelectedText();
    menu.addAction(tr("Cu&t"), this, &DateField::CutToClipboard)->setEnabled(selection);
    menu.addAction(tr("&Copy"), this, &QLineEdit::copy)->setEnabled(selection);
    menu.addAction(tr("&Paste"), this, &DateField::PasteFromClipboard)
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(tr("Delete"), this, &DateField::DeleteSelectionOrNext)->setEnabled(selection);
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, &QLineEdit::selectAll);
    menu.exec(event->globalPos());
}

void DateField::OpenCalendar()
{
    if (IsCalendarOpen() || !isEnabled())
        return;
    setFocus(Qt::OtherFocusReason);
    if (!hasFocus())
        return; // another field refused to let the focus go
    const auto date = DateFromFieldText(text().toStdU32String(), settings_, CurrentYear(), *changeover_);
    calendar_->SetDate(date.value_or(today_()));
    calendar_->PlaceBelow(this);
    // Read-only while open: nothing is typed and the caret is hidden.
    setReadOnly(true);
    calendar_->show();
}

bool DateField::IsCalendarOpen() const
{
    return calendar_->isVisible();
}

void DateField::CloseCalendar()
{
    if (!IsCalendarOpen())
        return;
    calendar_->hide();
    setReadOnly(false);
}

void DateField::TakeCalendarDate()
{
    const TDateTime date = calendar_->Date();
    CloseCalendar();
    SetTemplateText(FieldText(date));
    selectAll();
}

} // namespace chronika
