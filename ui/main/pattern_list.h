// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date-pattern list (DateFmt) beside "Format": the codes of the answer's
// date patterns, none chosen at first, which writes the short date format.
// Its drop-down shows today's date written with each pattern beside the
// code, and Delete (in the list or its drop-down) chooses none again, back
// to the short date format, as each entry's hint says.
#include <QComboBox>

#include "calc/regional_settings.h"
#include "calc/today.h"

namespace chronika {

class PatternList : public QComboBox {
    Q_OBJECT
public:
    // The role that holds an entry's example: today written with it.
    static constexpr int ExampleRole = Qt::UserRole + 1;

    PatternList(const RegionalSettings& settings, TodayClock today, QWidget* parent = nullptr);

    // The entries' examples and hints, for the day today_ gives now.
    void WriteExamples();

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitDropDown();

    RegionalSettings settings_;
    TodayClock today_;
};

} // namespace chronika
