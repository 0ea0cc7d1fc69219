// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seam: how the desktop session asks the program to end. A logout, a
// shut-down or a closed terminal sends SIGTERM or SIGHUP here; a Windows build
// would answer WM_QUERYENDSESSION behind the same call. The program then
// closes its windows as the user would, so its settings are written.

namespace chronika {

// From now on SIGTERM and SIGHUP no longer end the process: each writes a
// byte to the descriptor returned, which the event loop watches. Call once,
// before the event loop runs. -1 when the descriptor could not be made (the
// signals then end the process as before).
int WatchSessionEnd();

// Reads what the signals have written so far, without waiting.
void DrainSessionEnd(int descriptor);

} // namespace chronika
