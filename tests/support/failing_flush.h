// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disk that fails to flush, for the tests of saving. A test program linked
// with chronika::test_failing_flush has its own fsync, which takes the place
// of the C library's for the code under test: while FailingFlush is alive,
// every fsync fails with EIO.
namespace chronika::testing {

class FailingFlush {
public:
    FailingFlush();
    ~FailingFlush();
    FailingFlush(const FailingFlush&) = delete;
    FailingFlush& operator=(const FailingFlush&) = delete;
};

} // namespace chronika::testing
