// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of an input as the CSV reader reads them: UTF-8. A spreadsheet
// saving "Unicode text" writes UTF-16 with a byte-order mark, little-endian
// as a rule; such an input is converted as it is read, a fixed block at a
// time, its mark becoming UTF-8's (which the writer puts back, so that the
// spreadsheet opening the answers knows them for Unicode). Every other input
// passes through as it is, at the cost of one call a block.
#include "cli/csv_reader.h"

namespace chronika {

// source's bytes, UTF-16 with a byte-order mark (LE or BE) converted to
// UTF-8. Throws Failure for what cannot be read as it is meant: UTF-16
// without a mark (the first bytes every second one NUL, as ASCII in UTF-16
// is), a surrogate without its other half, an odd byte at the end.
CsvReader::ByteSource Utf8Input(CsvReader::ByteSource source);

} // namespace chronika
