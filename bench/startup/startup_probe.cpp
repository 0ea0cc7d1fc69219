// SPDX-License-Identifier: GPL-3.0-or-later
// The program exactly as it starts, plus a probe: once the main window's
// first paint has been flushed it prints the monotonic clock in nanoseconds
// ("first-paint-ns N") and quits. run_startup_bench.py times it.
#include "first_paint_probe.h"
#include "ui/main/chronika_fm.h"
#include "ui/startup/program.h"

int main(int argc, char** argv)
{
    return chronika::RunProgram(argc, argv, [](chronika::TChronikaFm& window) {
        window.installEventFilter(new FirstPaintProbe(&window));
    });
}
