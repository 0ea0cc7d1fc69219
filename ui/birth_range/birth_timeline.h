// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Birth Range window's timeline: one bar per record over the years its
// birth days span, the days all records allow as a highlighted band across
// them, the two records of a conflict in red, and a scale of years below.
#include <QString>
#include <QWidget>

class QPainter;
#include <vector>

#include "calc/birth_range.h"

namespace chronika {

class BirthTimeline : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString Label; // "1", "2", ... the record's row
        BirthSet Set;
        bool Conflicting = false;
    };

    explicit BirthTimeline(QWidget* parent = nullptr);

    void SetBars(std::vector<Bar> bars, const BirthSet& common);
    const std::vector<Bar>& Bars() const { return bars_; }

    // The years the scale shows, first and last (0, 0 when empty).
    int FirstYear() const { return firstYear_; }
    int LastYear() const { return lastYear_; }

    // Draws the timeline into area with the painter's font and colours, on
    // the screen or on a printer's page at its own resolution.
    void Paint(QPainter& painter, const QRect& area, const QPalette& colours) const;
    // The height the bars and the scale want, in the units of metrics.
    int NaturalHeight(const QFontMetrics& metrics) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ChooseYears();
    double XOfDay(DaySerial day, const QRect& plot) const;

    std::vector<Bar> bars_;
    BirthSet common_;
    int firstYear_ = 0;
    int lastYear_ = 0;
};

} // namespace chronika
