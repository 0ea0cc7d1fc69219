# SPDX-License-Identifier: GPL-3.0-or-later
# chronika_batch_lto(<target>)
#
# The batch calculator's path through one row crosses the libraries at every
# step (CSV fields, date text, day counts, date text again, CSV), in calls
# too small to pay for themselves: link-time optimisation inlines across them
# (a tenth off a million-row register). The libraries given here keep their
# ordinary code beside the optimiser's (fat objects), so the tests link them
# as usual and only chronika-calc, linked with -flto, takes the slower link.
#
# GCC only (clang has no fat objects before version 17), and not for the
# sanitizer or fuzz builds, whose point is the code as compiled.
include_guard(GLOBAL)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CHRONIKA_FUZZ AND NOT CHRONIKA_SANITIZE
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(CHRONIKA_BATCH_LTO ON)
else()
  set(CHRONIKA_BATCH_LTO OFF)
endif()

function(chronika_batch_lto target)
  if(NOT CHRONIKA_BATCH_LTO)
    return()
  endif()
  target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE -flto=auto)
  endif()
endfunction()
