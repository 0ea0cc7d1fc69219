# SPDX-License-Identifier: GPL-3.0-or-later
# The Birth Range engine and its stored records: birth sets at the ends of
# the calendar and of the ages, under every rule; a record line as a
# hand-edited settings file holds it, read and written back.
chronika_fuzz_target(birth_set chronika::calc)
chronika_fuzz_target(record_line chronika::calc)
