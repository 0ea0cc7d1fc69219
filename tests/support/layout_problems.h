// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the galleries check of a window at the screen's dpi: every control
// stands inside its parent and every label's text fits it.
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <cstdio>

namespace chronika::testing {

inline QStringList LayoutProblems(QWidget* window)
{
    QStringList problems;
    const auto name = [](const QWidget* widget) {
        return QStringLiteral("%1 %2 (%3)")
            .arg(widget->window()->objectName(), widget->objectName(),
                 QString::fromLatin1(widget->metaObject()->className()));
    };
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isWindow() || !child->isVisibleTo(window))
            continue;
        if (!child->parentWidget()->rect().contains(child->geometry()))
            problems << name(child) + QStringLiteral(" stands outside its parent");
        const auto* label = qobject_cast<QLabel*>(child);
        if (label && !label->text().isEmpty()) {
            const QSize needed = label->wordWrap()
                                     ? QSize(label->width(), label->heightForWidth(label->width()))
                                     : label->sizeHint();
            if (needed.width() > label->width() || needed.height() > label->height())
                problems << name(child) + QStringLiteral(" cuts off \"%1\"").arg(label->text());
        }
    }
    return problems;
}

// Prints each problem on standard error; the exit status of the run.
inline int ReportProblems(const QStringList& problems)
{
    for (const QString& problem : problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}

} // namespace chronika::testing
