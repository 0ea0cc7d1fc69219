# SPDX-License-Identifier: GPL-3.0-or-later
# Family-tree files: any bytes must be refused as not GEDCOM or read into a
# tree whose every index and text reference holds.
chronika_fuzz_target(tree_reader chronika::tree)
# The whole check over any bytes: every finding names a person and a line
# that exist, and an estimate's days run forwards within the calendar.
chronika_fuzz_target(tree_check chronika::tree)
