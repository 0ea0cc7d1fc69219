# SPDX-License-Identifier: GPL-3.0-or-later
# chronika_layer_headers(<target> <folder>)
#
# Gives <target> the headers of the source folder <folder> ("calc",
# "ui/base"), included from the source root as "<folder>/name.h", and no
# other header of the tree. The include path is a folder of the build tree
# of the target's own, holding nothing but a link named <folder> to the
# source folder:
#
#   build/layer_headers/chronika_ui_base/ui/base -> <source>/ui/base
#
# The path is PUBLIC, so a target sees its own headers and those of the
# targets it links, and nothing else: an include of a folder it does not
# link is not found and fails the build. (The source root on the include
# path, as before, let every target include every header.) What an include
# path cannot hold, a relative "../" include or a folder that uses more than
# its links give it, tests/layers/include_layers.py checks.
include_guard(GLOBAL)

function(chronika_layer_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/layer_headers/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
