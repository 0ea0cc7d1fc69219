// SPDX-License-Identifier: GPL-3.0-or-later
#include "failing_flush.h"

#include <atomic>
#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Shared by the replacement fsync, which reads it on each call, and FailingFlush, which sets and
// clears it.
std::atomic<bool> failing{false};
} // namespace

extern "C" int fsync(int fd)
{
    if (failing) {
        errno = EIO;
        return -1;
    }
    // Calling fsync here would re-enter this function, so the kernel is asked directly.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace chronika::testing {

FailingFlush::FailingFlush()
{
    failing = true;
}

FailingFlush::~FailingFlush()
{
    failing = false;
}

} // namespace chronika::testing
