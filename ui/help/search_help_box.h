// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Search Orvik Chronika Help" input box.
#include <QString>
#include <optional>

class QWidget;

namespace chronika {

// Shows the modal box; the keyword typed (at most 255 characters), or
// nothing when the box was cancelled or confirmed empty.
std::optional<QString> AskHelpKeyword(QWidget* parent);

} // namespace chronika
