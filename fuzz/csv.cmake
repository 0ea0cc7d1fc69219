# SPDX-License-Identifier: GPL-3.0-or-later
# The batch calculator's CSV reader: any bytes, cut anywhere, must give the
# same records or the same refusal, and what it reads must survive a write
# and a second read.
chronika_fuzz_target(csv_reader chronika::csv)
