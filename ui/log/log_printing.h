// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation log on paper: its lines as the window holds them, in the
// window's face, each wrapped at the page's width when longer, and the page
// number at the foot of every page.
#include <QString>

class QFont;
class QPagedPaintDevice;

namespace chronika {

// text has CR LF line breaks, as LogText() gives it.
void PrintLogText(const QString& text, const QFont& font, QPagedPaintDevice& device);

} // namespace chronika
