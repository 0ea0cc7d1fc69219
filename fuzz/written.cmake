# SPDX-License-Identifier: GPL-3.0-or-later
# Dates and ages as genealogists write them: any text must read as a valid
# interval or age that writes back to itself, or be refused.
chronika_fuzz_target(read_date_text chronika::calc)
chronika_fuzz_target(written_age chronika::calc)
