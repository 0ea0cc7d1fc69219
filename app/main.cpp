// SPDX-License-Identifier: GPL-3.0-or-later
// Orvik Chronika: takes no arguments and reads no environment of its own;
// everything it keeps lives in its settings file.
#include "ui/startup/program.h"

int main(int argc, char** argv)
{
    return chronika::RunProgram(argc, argv);
}
