// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/tree_file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "ui/base/failure_reporter.h"
#include "ui/base/tree_check_port.h"

namespace chronika {

// Filters the window's drag and drop events: the drag steps only answer whether the data holds a
// fitting file, and the drop looks the file up afresh and hands its path to the port. The window
// owns this filter as its parent, while the port is held by reference and must outlive it.
TreeFileDrop::TreeFileDrop(QWidget& window, TreeCheckPort& port) : QObject(&window), port_(port)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

QString TreeFileDrop::TreeFileOf(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        // Empty for a URL that is not a local file, which then fails the suffix test.
        const QString file = url.toLocalFile();
        if (file.endsWith(QStringLiteral(".ged"), Qt::CaseInsensitive))
            return file;
    }
    return {};
}

bool TreeFileDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (TreeFileOf(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        // Handled either way, so the window's own handler does not see the drag.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = TreeFileOf(drop->mimeData());
        if (file.isEmpty())
            return false;
        drop->acceptProposedAction();
        RunCommand([this, &file] { port_.CheckTreeFile(file); });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace chronika
