# SPDX-License-Identifier: GPL-3.0-or-later
# Date and number text: the readers take any text, the writer any pattern.
chronika_fuzz_target(date_from_text chronika::calc)
chronika_fuzz_target(integer_from_text chronika::calc)
chronika_fuzz_target(text_from_date chronika::calc)
chronika_fuzz_target(date_in_force_from_text chronika::calc)
