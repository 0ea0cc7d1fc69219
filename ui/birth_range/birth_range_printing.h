// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Birth Range window on paper: the person's name as heading, the person's records as a
// table numbered as the timeline numbers its bars, the birth dates they
// allow, any conflict, and the timeline drawn at the printer's own
// resolution under them (on a page of its own when the last one is full).
#include <QString>
#include <utility>
#include <vector>

class QAbstractItemModel;
class QFont;
class QPagedPaintDevice;

namespace chronika {

class BirthTimeline;

// What the window shows, read from its controls.
struct BirthRangePrintout {
    QString Person;                                  // the person's name, which heads the page
    const QAbstractItemModel* Records = nullptr;     // the records table, header row and all
    std::vector<std::pair<QString, QString>> Answer; // {"Earliest", "03 Apr 1820"}, ...
    QString Conflict;                                // empty without one
    const BirthTimeline* Timeline = nullptr;
};

// Fails with "Cannot print ..." when the printer or PDF file cannot be opened.
void PrintBirthRange(const BirthRangePrintout& printout, const QFont& font, QPagedPaintDevice& device);

} // namespace chronika
