// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/birth_range/birth_timeline.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace chronika {

namespace {

// An open bracket reaches back to year 1; the scale shows at most this many
// years before the latest day any record allows.
constexpr int MaxYearsShown = 120;

// The date must exist: callers pass only 1 January or 31 December of a year on the scale.
DaySerial DayOf(int year, int month, int day)
{
    return static_cast<DaySerial>(DaySerialOfValidYmd(year, month, day));
}

// A step of the scale that leaves room between labels: 1, 2, 5, 10, 20 ...
int ScaleStep(int years, int room)
{
    for (int step : {1, 2, 5, 10, 20, 25, 50, 100, 200, 500, 1000}) {
        if (years / step <= room) {
            return step;
        }
    }
    return 2000;
}

} // namespace

BirthTimeline::BirthTimeline(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Timeline"));
    setAccessibleName(QStringLiteral("Timeline"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Takes over the bars and works out the scale before anything is drawn, since Paint relies on
// firstYear_ and lastYear_ matching bars_. The picture is also put into words for screen readers,
// as "record 1: 1805 to 1806, in conflict; ".
void BirthTimeline::SetBars(std::vector<Bar> bars, const BirthSet& common)
{
    bars_ = std::move(bars);
    common_ = common;
    ChooseYears();
    QString description;
    for (const Bar& bar : bars_) {
        description += bar.Set.IsEmpty()
                           ? QStringLiteral("record %1: none; ").arg(bar.Label)
                           : QStringLiteral("record %1: %2 to %3%4; ")
                                 .arg(bar.Label)
                                 .arg(YmdFromDaySerial(bar.Set.First()).Year)
                                 .arg(YmdFromDaySerial(bar.Set.Last()).Year)
                                 .arg(bar.Conflicting ? QStringLiteral(", in conflict") : QString());
    }
    setAccessibleDescription(description);
    // The number of bars changes sizeHint, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void BirthTimeline::ChooseYears()
{
    // The bounds start the wrong way round, so they stay crossed when there are no bars or every
    // set is empty. The years then become 0, which Paint takes as nothing to show.
    DaySerial first = LastDaySerial;
    DaySerial last = FirstDaySerial;
    for (const Bar& bar : bars_) {
        if (!bar.Set.IsEmpty()) {
            first = std::min(first, bar.Set.First());
            last = std::max(last, bar.Set.Last());
        }
    }
    if (first > last) {
        firstYear_ = lastYear_ = 0;
        return;
    }
    lastYear_ = YmdFromDaySerial(last).Year;
    // Only the early end is cut. Records spanning year 1 to 1850 give a scale from 1730 to 1850,
    // and a bar that begins earlier is drawn from the left edge.
    firstYear_ = std::max(YmdFromDaySerial(first).Year, lastYear_ - MaxYearsShown);
}

// Maps a day to its share of the span from 1 January of the first year to the day after 31
// December of the last. Days outside are clamped to the edges. The years must have been chosen,
// not 0.
double BirthTimeline::XOfDay(DaySerial day, const QRect& plot) const
{
    const DaySerial from = DayOf(firstYear_, 1, 1);
    const DaySerial to = DayOf(lastYear_, 12, 31) + 1;
    const double share = static_cast<double>(std::clamp(day, from, to) - from) / (to - from);
    return plot.left() + share * plot.width();
}

int BirthTimeline::NaturalHeight(const QFontMetrics& metrics) const
{
    const int line = metrics.height();
    // A line and a half for each bar, and two such rows more for the margin above and the scale of
    // years below, as Paint divides its area.
    return (static_cast<int>(bars_.size()) + 2) * (line + line / 2);
}

QSize BirthTimeline::sizeHint() const
{
    return {40 * fontMetrics().averageCharWidth(), NaturalHeight(fontMetrics())};
}

QSize BirthTimeline::minimumSizeHint() const
{
    return {20 * fontMetrics().averageCharWidth(), 3 * fontMetrics().height()};
}

void BirthTimeline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, rect(), palette());
}

// Every size derives from the painter's font, so the same code serves the screen and a printed
// page. The painter's state is saved first and restored on both ways out, leaving the caller's pen
// and hints as they were.
void BirthTimeline::Paint(QPainter& painter, const QRect& area, const QPalette& colours) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    const int rowHeight = line + line / 2;

    // Draw the background
    painter.fillRect(area, colours.base());
    if (bars_.empty() || firstYear_ == 0) {
        painter.setPen(colours.color(QPalette::PlaceholderText));
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("No birth dates to show"));
        painter.restore();
        return;
    }
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("00 "));
    // The labels stand left of the plot, with half a line of space on either side of it; the row
    // kept free below holds the ticks and years.
    const QRect plot(area.left() + labelWidth + line / 2, area.top() + line / 2,
                     area.width() - labelWidth - line, area.height() - line / 2 - rowHeight);

    // Draw the days all records allow, across every bar
    if (!common_.IsEmpty()) {
        const double left = XOfDay(common_.First(), plot);
        // The day after the last is the right edge, so a single day has a width of its own. At
        // least 2 units are drawn, as one day on a scale of many years would otherwise vanish.
        const double right = std::max(left + 2.0, XOfDay(common_.Last() + 1, plot));
        QColor band = colours.color(QPalette::Highlight);
        band.setAlpha(70);
        painter.fillRect(QRectF(left, plot.top(), right - left, plot.height()), band);
    }

    // Draw one bar per record
    const double barHeight =
        std::min<double>(rowHeight * 0.6, plot.height() / std::max<std::size_t>(1, bars_.size()));
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const Bar& bar = bars_[i];
        // The plot is shared out evenly and each bar sits in the middle of its share: of three
        // bars in a height of 90, the centres are at 15, 45 and 75.
        const double centre = plot.top() + (i + 0.5) * plot.height() / bars_.size();
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(QRectF(area.left(), centre - line / 2.0, labelWidth, line),
                         Qt::AlignRight | Qt::AlignVCenter, bar.Label);
        // A record that allows no birth day keeps its label and its row, but has no bar; First and
        // Last are not asked of an empty set.
        if (bar.Set.IsEmpty()) {
            continue;
        }
        const double left = XOfDay(bar.Set.First(), plot);
        const double right = std::max(left + 2.0, XOfDay(bar.Set.Last() + 1, plot));
        const QColor fill = bar.Conflicting ? QColor(Qt::red) : colours.color(QPalette::Mid);
        painter.fillRect(QRectF(left, centre - barHeight / 2, right - left, barHeight), fill);
    }

    // Draw the scale of years
    painter.setPen(colours.color(QPalette::Text));
    const int baseline = plot.bottom() + 1;
    painter.drawLine(plot.left(), baseline, plot.right(), baseline);
    const int years = lastYear_ - firstYear_ + 1;
    const int room = std::max(1, plot.width() / (metrics.horizontalAdvance(QStringLiteral("0000")) * 2));
    const int step = ScaleStep(years, room);
    // Starts at the first multiple of the step not before firstYear_: from 1791 by 5 that is 1795.
    // It runs one year past the last, because 1 January of that year is the right edge of the
    // plot.
    for (int year = (firstYear_ + step - 1) / step * step; year <= lastYear_ + 1; year += step) {
        if (year < 1 || year > 9999) {
            continue;
        }
        const double x = XOfDay(DayOf(year, 1, 1), plot);
        painter.drawLine(QPointF(x, baseline), QPointF(x, baseline + line / 3.0));
        // A label near either end stays whole inside the area.
        const double labelLeft = std::clamp<double>(x - 2 * line, area.left(), area.right() + 1 - 4 * line);
        const Qt::Alignment side = x - 2 * line < area.left()        ? Qt::AlignLeft
                                   : x + 2 * line > area.right() + 1 ? Qt::AlignRight
                                                                     : Qt::AlignHCenter;
        painter.drawText(QRectF(labelLeft, baseline + line / 3.0, 4 * line, line), side | Qt::AlignTop,
                         QString::number(year));
    }
    painter.restore();
}

} // namespace chronika
