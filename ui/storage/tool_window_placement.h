// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a tool window (the log, Calendars, Birth Range) opens the first time
// in a run when its section holds no place of it: beside the main window,
// wholly inside the available area of the main window's screen. After that
// its store puts it where the user left it, or Qt keeps it where it was.
//
// FirstToolPlace, over frames (title bar and borders included):
//   1. right of the main window, tops level        when it fits in the area
//   2. left of it, tops level
//   3. below it, left edges level
//   4. above it, left edges level
//   5. none fits: of those four pushed into the area, the one covering
//      the least of the main window (the first of equals)
// A level edge moves as little as it must to keep the tool in the area; a
// tool larger than the area is cut down to the area's size.
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace chronika {

class FormPlacementStore;

// The tool's frame, given the main window's frame, the tool's frame size
// and the available area of the main window's screen (not empty).
QRect FirstToolPlace(const QRect& mainFrame, const QSize& toolFrame, const QRect& available);

// The first-showing rule held by one tool window.
class ToolWindowPlacement {
public:
    explicit ToolWindowPlacement(QWidget& tool) : tool_(tool) {}

    // The window the tool opens beside; without one it opens where Qt puts it.
    void SetMainWindow(const QWidget* main) { main_ = main; }
    // From the tool's setVisible(true) while hidden, after its store (null
    // when nothing is stored) has read: the first showing in a run, unless
    // the store put the window at its stored place, places it beside the
    // main window. The tool's frame is taken to be as wide as the main
    // window's, the one Qt knows before the tool is first mapped.
    void BeforeShow(const FormPlacementStore* store);

private:
    QWidget& tool_;
    QPointer<const QWidget> main_;
    bool shownBefore_ = false;
};

} // namespace chronika
