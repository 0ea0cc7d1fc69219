# SPDX-License-Identifier: GPL-3.0-or-later
# A family tree's AGE at an event's days, read as the birth days it allows.
chronika_fuzz_target(tree_age chronika::calc)
