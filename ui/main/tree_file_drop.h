// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A family-tree file dropped on the main window goes to the tree check: the
// drag is accepted only when it carries a local file named *.ged (any case),
// and the first such file is checked.
#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

namespace chronika {

class TreeCheckPort;

class TreeFileDrop : public QObject {
public:
    // Makes window accept drops and watches them.
    TreeFileDrop(QWidget& window, TreeCheckPort& port);

    // The first local .ged file the drag carries; empty for none.
    static QString TreeFileOf(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TreeCheckPort& port_;
};

} // namespace chronika
