# SPDX-License-Identifier: GPL-3.0-or-later
# chronika_embed_version_record(<target>)
#
# Gives an executable its version record, the way a Windows build gets its
# version resource: the build's version (1.0.0 -> "1.0.0.0"), product name,
# copyright and licence note, written at build time into a section of the executable, where
# platform/executable_version_record.h reads them back at run time.
include_guard(GLOBAL)

if(NOT TARGET chronika_version_record_gen)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/version_record_gen
                   ${CMAKE_BINARY_DIR}/tools/version_record_gen)
endif()

function(chronika_embed_version_record target)
  set(numbers)
  foreach(part MAJOR MINOR PATCH TWEAK)
    if("${CMAKE_PROJECT_VERSION_${part}}" STREQUAL "")
      list(APPEND numbers 0)
    else()
      list(APPEND numbers ${CMAKE_PROJECT_VERSION_${part}})
    endif()
  endforeach()
  list(JOIN numbers "." version)

  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_record.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND chronika_version_record_gen --source ${source} ${version}
            "FileDescription=${CMAKE_PROJECT_DESCRIPTION}"
            "FileVersion=${version}"
            "Comments=${CHRONIKA_LICENCE_NOTE}"
            "InternalName=${target}"
            "LegalCopyright=${CHRONIKA_COPYRIGHT}"
            "OriginalFilename=${target}"
            "ProductName=${CHRONIKA_PRODUCT_NAME}"
            "ProductVersion=${version}"
    DEPENDS chronika_version_record_gen
    COMMENT "Writing the version record of ${target} (${version})"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()
