// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's UTF-8 texts as the window's strings.
#include <QString>
#include <string_view>

namespace chronika {

inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace chronika
