// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check a GoogleTest test makes before it reads a locale that its
// CMake list declared with chronika_test_locales (cmake/TestLocales.cmake):
//
//   ASSERT_TRUE(TestLocaleAvailable("en_GB.UTF-8"));
//
// A missing locale fails the test, never skips it: ctest builds the
// declared locales first and points LOCPATH at them, so a locale missing
// here is a broken build step, not a machine without locales.
#include <locale.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace chronika::testing {

inline ::testing::AssertionResult TestLocaleAvailable(const char* name)
{
    if (const locale_t locale = newlocale(LC_ALL_MASK, name, nullptr)) {
        freelocale(locale);
        return ::testing::AssertionSuccess();
    }
    const char* folder = std::getenv("LOCPATH");
    return ::testing::AssertionFailure()
           << "locale " << name
           << " cannot be loaded (LOCPATH=" << (folder ? std::string(folder) : std::string("not set"))
           << "); run the test under ctest, whose test_locale." << name
           << " step builds it with localedef (Debian package locales)";
}

} // namespace chronika::testing
