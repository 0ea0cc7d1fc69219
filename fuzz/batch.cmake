# SPDX-License-Identifier: GPL-3.0-or-later
# The batch calculator's reading of whole rows: a register with its header
# line, every cell read by the calc layer as chronika-calc reads it.
chronika_fuzz_target(batch_row chronika::csv chronika::calc)
