// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/search_help_box.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>

#include "ui/help/application_help.h"

namespace chronika {

// Runs a one-field text dialog modally on the stack and folds its outcome into an optional, so
// callers handle cancelling and an empty entry alike.
std::optional<QString> AskHelpKeyword(QWidget* parent)
{
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("SearchHelpBox"));
    box.setWindowTitle(QStringLiteral("Search Orvik Chronika Help"));
    box.setLabelText(QStringLiteral("Enter search word:"));
    box.setInputMode(QInputDialog::TextInput);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Cancel"));
    // The edit exists once the input mode is set; it takes no more than the
    // keyword buffer holds.
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setMaxLength(MaxHelpKeywordLength);
    // Sized before the move below, which takes half of the box's final size.
    box.adjustSize();
    // With 1920 x 1040 available at the origin, a 300 x 120 box goes to 959 - 149 = 810, 519 - 59
    // = 460.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    // Cut again, so the limit holds even if no edit was found above.
    const QString keyword = box.textValue().left(MaxHelpKeywordLength);
    // Nothing is trimmed: blanks alone count as a keyword.
    if (keyword.isEmpty())
        return std::nullopt;
    return keyword;
}

} // namespace chronika
