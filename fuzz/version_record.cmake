# SPDX-License-Identifier: GPL-3.0-or-later
# The version record: the parser with the About box's texts over it, and the
# ELF section reader that finds the record in the executable.
chronika_fuzz_target(version_record_parser chronika::platform)
chronika_fuzz_target(elf_section_reader chronika::platform)
