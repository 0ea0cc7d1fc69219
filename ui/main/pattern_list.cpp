// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/pattern_list.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include "calc/date_patterns.h"
#include "calc/date_text.h"

namespace chronika {

namespace {

const QString BackToShortForm = QStringLiteral("Delete in this list returns to the short date format.");

bool IsClearKey(const QKeyEvent* event)
{
    // The keypad modifier is ignored so that Del on the numeric keypad counts too. With Ctrl,
    // Shift or Alt held, the key is not a clear key and keeps its usual handling.
    return (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Draws an entry as its code, then its example in a column of its own:
// "dd mmm yyyyy    15 Jun 2025".
class PatternDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString code = item.text;
        // The style then draws the entry without text; otherwise the code would appear twice, once
        // from the style and once from drawText() below.
        item.text.clear();
        const QWidget* view = item.widget;
        QStyle* style = view ? view->style() : nullptr;
        // Without a view there is no style to ask, so the entry is painted the ordinary way, with
        // its code alone.
        if (!style)
            return QStyledItemDelegate::paint(painter, option, index);
        // The background and the selection, then the two columns.
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
        QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
        // The painter is shared with the other entries, so its font and pen are put back
        // afterwards.
        painter->save();
        painter->setFont(item.font);
        painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, code);
        // The offset is the same for each entry in the same font, which lines the examples up
        // whatever the length of the code before them.
        text.setLeft(text.left() + CodeColumn(item.fontMetrics));
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(PatternList::ExampleRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics& metrics = option.fontMetrics;
        const int codeWidth = metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
        // The base size already holds this entry's own code, so that width is exchanged for the
        // full column before the example is added. With a base width of 80, a code of 70, a column
        // of 100 and an example of 60, the result is 80 + 100 - 70 + 60 = 170.
        size.rwidth() += CodeColumn(metrics) - codeWidth
                         + metrics.horizontalAdvance(index.data(PatternList::ExampleRole).toString());
        return size;
    }

private:
    // The widest code and a gap of two average characters.
    static int CodeColumn(const QFontMetrics& metrics)
    {
        int widest = 0;
        // Measures all patterns, not just the entry at hand, so paint() and sizeHint() agree on
        // where the second column begins.
        for (const std::string_view pattern : DateFmtPatterns)
            widest = std::max(widest, metrics.horizontalAdvance(
                                          QString::fromUtf8(pattern.data(), qsizetype(pattern.size()))));
        return widest + 2 * metrics.averageCharWidth();
    }
};

} // namespace

PatternList::PatternList(const RegionalSettings& settings, TodayClock today, QWidget* parent)
    : QComboBox(parent), settings_(settings), today_(std::move(today))
{
    for (const std::string_view pattern : DateFmtPatterns)
        addItem(QString::fromUtf8(pattern.data(), qsizetype(pattern.size())));
    // The delegate draws the entries of the drop-down; the closed list shows the chosen code
    // without its example.
    setItemDelegate(new PatternDelegate(this));
    // While the drop-down is open its view receives the keys, so keyPressEvent() would miss Delete
    // and Backspace there.
    view()->installEventFilter(this);
    WriteExamples();
    // Nothing is chosen until the user or the stored settings pick an entry:
    // the empty pattern, the short date format.
    setCurrentIndex(-1);
}

void PatternList::WriteExamples()
{
    // Read once, so that all the examples show the same day even if midnight passes meanwhile.
    const DaySerial today = today_();
    for (int i = 0; i < count(); ++i) {
        const QString example =
            QString::fromStdString(TextFromDate(itemText(i).toStdString(), today, settings_));
        // The example goes into a role of its own because the item text must stay the bare
        // pattern: it is what TextFromDate() is given here and on the next refresh.
        setItemData(i, example, ExampleRole);
        setItemData(i, itemText(i) + QStringLiteral(", ") + example, Qt::AccessibleTextRole);
        setItemData(i, QStringLiteral("Today written so: %1.\n%2").arg(example, BackToShortForm),
                    Qt::ToolTipRole);
    }
    setToolTip(QStringLiteral("How the answer and the log write dates.\n") + BackToShortForm);
    // Comes after the roles are set, since the width of an entry includes its example.
    FitDropDown();
}

void PatternList::FitDropDown()
{
    // The list is narrower than its entries; its drop-down opens wide enough
    // to show every code with its example whole.
    QAbstractItemView* entries = view();
    int widest = 0;
    // The view asks PatternDelegate for the size, so the width covers both columns.
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, entries->sizeHintForIndex(model()->index(i, modelColumn())).width());
    // Room for a scroll bar is added only when there are more entries than the drop-down shows at
    // once. An entry width of 170, a frame of 1 and a scroll bar of 16 give 170 + 2 + 16 = 188.
    entries->setMinimumWidth(
        widest + 2 * entries->frameWidth()
        + (count() > maxVisibleItems() ? entries->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0));
}

void PatternList::showPopup()
{
    // The day may have changed since the last look.
    WriteExamples();
    // Opened after the refresh, so the drop-down appears with the new examples and the width
    // fitted to them.
    QComboBox::showPopup();
}

void PatternList::keyPressEvent(QKeyEvent* event)
{
    if (IsClearKey(event)) {
        // Index -1 is no entry of the list, so picking from the drop-down cannot bring it back;
        // this key can.
        setCurrentIndex(-1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool PatternList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress
        && IsClearKey(static_cast<QKeyEvent*>(event))) {
        // The drop-down is closed as well, as after a choice. Returning true keeps the key from
        // the view, which would otherwise handle it too.
        hidePopup();
        setCurrentIndex(-1);
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace chronika
