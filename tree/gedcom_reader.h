// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a GEDCOM 5.5.1 or 7.0 file into a FamilyTree, as real files come:
// UTF-8 with or without a byte-order mark, UTF-16 with one, ANSEL or
// Latin-1 when the header says so; LF, CRLF or CR; blanks before the level;
// CONC and CONT; "@@"; tags it does not know passed by. A line it cannot
// read becomes a notice and the rest is read. The file is read in pieces:
// memory grows with the people and families, not with the file's notes.
//
// What is read how:
//   encoding   a byte-order mark first: EF BB BF UTF-8, FF FE UTF-16LE,
//              FE FF UTF-16BE (the file is decoded before its lines are
//              split). Otherwise HEAD's CHAR: ANSEL; ANSI, LATIN1,
//              ISO-8859-1 (read as Windows-1252); UTF-8, UNICODE, ASCII or
//              none as UTF-8; another one as UTF-8 with a notice. GEDCOM 7
//              is UTF-8 whatever CHAR says. Only the kept texts are decoded
//              (tags, levels, xrefs and pointers are ASCII); a byte that is
//              no character becomes U+FFFD with a notice.
//   version    HEAD.GEDC.VERS: 7.x is V7; 5.5, 5.5.1, 5.5.5 and none are
//              V551; another is read as V551 with a notice.
//   not GEDCOM the first line that is not blank (after a byte-order mark)
//              must be "0 HEAD": otherwise, or for an empty file, Failure.
//   people     each INDI: its xref, its first NAME, its events. An event is
//              any level-1 line of the record with a DATE or an AGE under
//              it (BIRT, CENS, OCCU, _MILT ...), but CHAN and CREA (the
//              record's editing) and GEDCOM 7's NO; the first DATE and AGE
//              of each are kept. FAMC and FAMS only confirm: the family's
//              own lines are what counts (one that disagrees: a notice).
//   families   each FAM: HUSB, WIFE and CHIL pointers, resolved to people
//              once the whole file is read (GEDCOM 7's @VOID@ is no one);
//              events as for people, with HUSB.AGE and WIFE.AGE at level 3.
//              Each person's families as a child and as a spouse, in the
//              file's order, come from these.
//   texts      NAME, DATE and AGE values with their CONC (joined as they
//              are) and CONT (joined by a blank: a kept text is one line),
//              trailing blanks cut, at most 4096 bytes (the rest passed by
//              with a notice). "@@" reads as "@": everywhere in 5.5.1, at
//              the start of the value in 7.0. Each tag is kept once.
//   lines      level (0-99), blank, optional @xref@, tag, one blank, value.
//              A line of more than 1 MiB keeps its level, xref and tag; its
//              value is passed by with a notice. A record ends after its
//              last line that is not blank (Person::RecordEnd).
//
// Notices (the line, then what was passed by), in the order of their lines:
//   a line with a NUL byte, without a level and blank, with a broken
//   @xref@ or without a tag; a line more than one level deeper than the
//   one before (with the lines under it); a HUSB, WIFE or CHIL that is no
//   pointer, names no person, is a second HUSB or WIFE, a child twice in one
//   family, a spouse as their own child, one person as HUSB and WIFE; a FAMC
//   or FAMS that names no family or a family that does not list the person
//   so; two INDI or two FAM records with one xref (links go to the first).
//   After 10,000 the rest are counted in one last notice.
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
