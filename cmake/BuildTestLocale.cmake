# SPDX-License-Identifier: GPL-3.0-or-later
# Builds one locale for the tests into a folder that LOCPATH can name:
#   cmake -DLOCALE=de_DE.ISO-8859-1 -DLOCALE_DIR=<folder> -P BuildTestLocale.cmake
# A locale already built there is kept. See TestLocales.cmake.
set(target ${LOCALE_DIR}/${LOCALE})
# The stamp is written once localedef has succeeded, so that an interrupted
# run is built again.
set(stamp ${LOCALE_DIR}/${LOCALE}.built)
if(EXISTS ${stamp})
  message(STATUS "${LOCALE}: already built in ${LOCALE_DIR}")
  return()
endif()

find_program(LOCALEDEF localedef)
if(NOT LOCALEDEF)
  message(FATAL_ERROR "${LOCALE}: localedef not found (Debian package libc-bin)")
endif()
string(REGEX MATCH "^([^.]+)\\.(.+)$" matched ${LOCALE})
set(language ${CMAKE_MATCH_1})
set(charset ${CMAKE_MATCH_2})

file(REMOVE_RECURSE ${target})
file(MAKE_DIRECTORY ${LOCALE_DIR})
# Exit status 1 means warnings with the locale written; the files tell.
execute_process(COMMAND ${LOCALEDEF} -i ${language} -f ${charset} ${target}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status MATCHES "^[01]$" OR NOT EXISTS ${target}/LC_TIME)
  file(REMOVE_RECURSE ${target})
  message(FATAL_ERROR "${LOCALE}: localedef -i ${language} -f ${charset} failed (status "
                      "${status}); its sources come with Debian's package locales.\n${output}")
endif()
file(TOUCH ${stamp})
message(STATUS "${LOCALE}: built in ${LOCALE_DIR}")
