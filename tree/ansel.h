// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ANSEL (ANSI/NISO Z39.47, as the MARC-8 table gives it), the character set
// of older GEDCOM files ("1 CHAR ANSEL"). Bytes below 0x80 are ASCII; the
// upper half holds spacing letters (0xA1 Ł ... 0xC8 €) and combining marks
// (0xE0-0xFE). A combining mark comes BEFORE its letter in ANSEL and after
// it in Unicode:
//
//   ANSEL   E2 65       (acute, e)      ->  UTF-8 "e\u0301"  (é)
//           E8 E5 61    (umlaut, macron, a) -> "a\u0308\u0304"
#include <string>
#include <string_view>

namespace chronika::tree {

// Appends the ANSEL text to `out` in UTF-8, each letter followed by the marks
// written before it, in their order. A byte the table leaves undefined
// becomes U+FFFD; marks with no letter after them are appended as they are.
// Returns false when a byte was undefined.
bool AppendUtf8FromAnsel(std::string& out, std::string_view ansel);

} // namespace chronika::tree
