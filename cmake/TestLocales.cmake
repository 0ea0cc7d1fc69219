# SPDX-License-Identifier: GPL-3.0-or-later
# Locales for tests that read the system's regional settings, built into the
# build tree so that the tests run on a machine with none installed and
# without root.
#
# A test declares the locales it reads; the function returns the test
# properties that bring them:
#
#   chronika_test_locales(props en_GB.UTF-8 de_DE.ISO-8859-1 C)
#   gtest_discover_tests(my_tests PROPERTIES ${props})      # GoogleTest
#   set_tests_properties(my_test PROPERTIES ${props})       # any other test
#
# For each locale named for the first time, a setup test
# "test_locale.<name>" runs `localedef -i <language> -f <charset>
# <build>/test-locales/<name>` (once; a later run finds it built). The
# properties make the test require those setup tests (the ctest fixture
# "test_locales", so `ctest -R` brings them along), set LOCPATH to the
# folder (the C library then reads locales from there alone) and add the
# label "locales" (a later set_tests_properties of ENVIRONMENT or LABELS
# replaces them: name those together). In the test, tests/support/test_locales.h fails with a
# clear message when a locale is still missing rather than skipping.
# localedef and the locale sources come with Debian's package "locales".
set(CHRONIKA_TEST_LOCALE_DIR ${CMAKE_BINARY_DIR}/test-locales)

function(chronika_test_locales out_properties)
  get_property(built GLOBAL PROPERTY CHRONIKA_TEST_LOCALES)
  foreach(name IN LISTS ARGN)
    # The C library's own locales need no building, even with LOCPATH set.
    if(name MATCHES "^(C|POSIX|C\\.UTF-8|C\\.utf8)$")
      continue()
    endif()
    if(NOT name MATCHES "^[A-Za-z_]+\\.[A-Za-z0-9-]+$")
      message(FATAL_ERROR "test locale ${name}: expected <language>_<territory>.<charset>")
    endif()
    if(name IN_LIST built)
      continue()
    endif()
    set_property(GLOBAL APPEND PROPERTY CHRONIKA_TEST_LOCALES ${name})
    add_test(NAME test_locale.${name}
             COMMAND ${CMAKE_COMMAND} -DLOCALE=${name} -DLOCALE_DIR=${CHRONIKA_TEST_LOCALE_DIR}
                     -P ${PROJECT_SOURCE_DIR}/cmake/BuildTestLocale.cmake)
    set_tests_properties(test_locale.${name} PROPERTIES
                         FIXTURES_SETUP test_locales LABELS locales TIMEOUT 300)
  endforeach()
  set(${out_properties}
      ENVIRONMENT LOCPATH=${CHRONIKA_TEST_LOCALE_DIR}
      FIXTURES_REQUIRED test_locales
      LABELS locales
      PARENT_SCOPE)
endfunction()
