// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The header line of the batch calculator's inputs: which field holds which
// named column.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chronika {

// Header names match whatever their case and surrounding blanks.
bool NamesColumn(std::string_view text, std::string_view name);

// columns[i] = the field of names that names wanted[i] (lower case), or
// nothing. Throws Failure("line N: column 'x' is named twice").
void FindColumns(const std::vector<std::string_view>& names, std::span<const std::string_view> wanted,
                 std::span<std::optional<std::size_t>> columns, std::uint64_t line);

// Why a record with another count of fields than the header line cannot be
// read, named by the first column it lacks, or by the number of the first
// field it has past the header's (titles: the header line's fields):
// "column days: the record has 5 fields where the header line has 6",
// "column 7 (untitled): the record has 8 fields where the header line has 6".
std::string FieldCountMismatch(std::size_t fields, std::span<const std::string> titles);

} // namespace chronika
