// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/storage/tool_window_placement.h"

#include <QMargins>
#include <QWidget>
#include <algorithm>
#include <array>

#include "ui/storage/form_placement_store.h"

namespace chronika {

namespace {

// start moved as little as it must for [start, start + length) to lie in
// [areaStart, areaStart + areaLength); length is at most areaLength.
int Within(int start, int length, int areaStart, int areaLength)
{
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

int CoveredArea(const QRect& place, const QRect& mainFrame)
{
    const QRect covered = place.intersected(mainFrame);
    return covered.isEmpty() ? 0 : covered.width() * covered.height();
}

} // namespace

QRect FirstToolPlace(const QRect& mainFrame, const QSize& toolFrame, const QRect& available)
{
    const QSize size = toolFrame.boundedTo(available.size());
    const int levelTop = Within(mainFrame.top(), size.height(), available.top(), available.height());
    const int levelLeft = Within(mainFrame.left(), size.width(), available.left(), available.width());
    // In the order tried: right, left, below, above.
    const std::array<QRect, 4> sides{
        QRect(QPoint(mainFrame.left() + mainFrame.width(), levelTop), size),
        QRect(QPoint(mainFrame.left() - size.width(), levelTop), size),
        QRect(QPoint(levelLeft, mainFrame.top() + mainFrame.height()), size),
        QRect(QPoint(levelLeft, mainFrame.top() - size.height()), size),
    };
    for (const QRect& side : sides) {
        if (available.contains(side))
            return side;
    }
    const auto pushed = [&](const QRect& side) {
        return QRect(QPoint(Within(side.left(), size.width(), available.left(), available.width()),
                            Within(side.top(), size.height(), available.top(), available.height())),
                     size);
    };
    QRect best = pushed(sides[0]);
    for (const QRect& side : sides) {
        if (CoveredArea(pushed(side), mainFrame) < CoveredArea(best, mainFrame))
            best = pushed(side);
    }
    return best;
}

void ToolWindowPlacement::BeforeShow(const FormPlacementStore* store)
{
    const bool first = !shownBefore_;
    shownBefore_ = true;
    if (!first || !main_ || (store && store->PlacementRestored()))
        return;
    const QRect mainFrame = main_->frameGeometry();
    const QRect available = AvailableAreaFor(mainFrame);
    if (available.isEmpty())
        return;
    // The size Qt would give a window not sized by its code when showing it.
    if (!tool_.testAttribute(Qt::WA_Resized))
        tool_.adjustSize();
    const QRect client = main_->geometry();
    const QMargins frame(client.left() - mainFrame.left(), client.top() - mainFrame.top(),
                         mainFrame.right() - client.right(), mainFrame.bottom() - client.bottom());
    const QRect place = FirstToolPlace(mainFrame, tool_.size().grownBy(frame), available);
    // move() places the frame, resize() sizes the client area.
    tool_.move(place.topLeft());
    if (place.size() != tool_.size().grownBy(frame))
        tool_.resize(place.size().shrunkBy(frame));
}

} // namespace chronika
