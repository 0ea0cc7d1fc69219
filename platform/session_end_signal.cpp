// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session_end_signal.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <sys/socket.h>
#include <unistd.h>

namespace chronika {

namespace {

// At file scope because the handler receives nothing but the signal number.
int writeEnd = -1;

// Only what is safe in a signal handler: one write, errno kept.
extern "C" void NoteSessionEnd(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

int WatchSessionEnd()
{
    int ends[2];
    // Non-blocking, so a full buffer makes the handler's write fail instead of hanging the
    // interrupted thread.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return -1;
    // Set before the handlers are installed, or an early signal would write to -1.
    writeEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = NoteSessionEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    return ends[0];
}

void DrainSessionEnd(int descriptor)
{
    char bytes[64];
    // Ends when the emptied socket makes read return -1 instead of waiting.
    while (::read(descriptor, bytes, sizeof bytes) > 0) {
    }
}

} // namespace chronika
