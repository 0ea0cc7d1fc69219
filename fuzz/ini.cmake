# SPDX-License-Identifier: GPL-3.0-or-later
# The settings file reader: arbitrary bytes must never crash it.
chronika_fuzz_target(ini_reader chronika::profile)
