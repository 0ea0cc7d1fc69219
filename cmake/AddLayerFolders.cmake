# SPDX-License-Identifier: GPL-3.0-or-later
# Adds every subfolder of the current folder that has a CMakeLists.txt; one
# folder per layer. Folders of the Qt layers are left out of a build
# without the GUI.
function(chronika_add_layer_folders)
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${entries})
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      get_filename_component(name ${dir} NAME)
      if(NOT CHRONIKA_GUI AND name MATCHES "^(ui|fields|settings|storage|app|main_window|log|about|help|startup|e2e|packaging|accessibility)$")
        continue()
      endif()
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
