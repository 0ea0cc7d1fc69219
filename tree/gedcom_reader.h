// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a GEDCOM 5.5.1 or 7.0 file into a FamilyTree, as real files come:
// UTF-8 with or without a byte-order mark, UTF-16 with one, ANSEL or
// Latin-1 when the header says so; LF, CRLF or CR; blanks before the level;
// CONC and CONT; "@@"; tags it does not know passed by. A line it cannot
// read becomes a notice and the rest is read. The file is read in pieces:
// memory grows with the people and families, not with the file's notes.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "tree/family_tree.h"

namespace chronika::tree {

struct TreeReadOptions {
    // Told now and then how many of the file's bytes have been read.
    std::function<void(std::uint64_t bytesRead, std::uint64_t totalBytes)> Progress;
    // When set, the reader stops soon after it turns true, throwing
    // TreeReadCancelled.
    const std::atomic<bool>* Cancel = nullptr;
};

class TreeReadCancelled {};

// Throws Failure when the file cannot be opened or read, or is not GEDCOM
// ("'x.ged' is not a GEDCOM file: it does not begin with 0 HEAD").
FamilyTree ReadFamilyTreeFile(const std::filesystem::path& file, const TreeReadOptions& options = {});
// The same for a file's bytes at hand (tests, fuzzing).
FamilyTree ReadFamilyTreeBytes(std::string_view bytes, const TreeReadOptions& options = {});

} // namespace chronika::tree
