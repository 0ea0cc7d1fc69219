# SPDX-License-Identifier: GPL-3.0-or-later
# chronika_square_svg(<in> <out>): copies an SVG drawing whose root element has
# width="W" height="H" viewBox="0 0 W H", widening the shorter side so the
# drawing sits centred in a square. Re-runs at configure time when <in> changes.
function(chronika_square_svg in out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${in})
  file(READ ${in} svg)
  set(root_re "width=\"([0-9]+)\" height=\"([0-9]+)\" viewBox=\"0 0 ([0-9]+) ([0-9]+)\"")
  if(NOT svg MATCHES "${root_re}")
    message(FATAL_ERROR "${in}: the <svg> element must read width=\"W\" height=\"H\" viewBox=\"0 0 W H\"")
  endif()
  set(w ${CMAKE_MATCH_1})
  set(h ${CMAKE_MATCH_2})
  if(NOT w EQUAL CMAKE_MATCH_3 OR NOT h EQUAL CMAKE_MATCH_4)
    message(FATAL_ERROR "${in}: width and height differ from the view box")
  endif()
  if(w GREATER h)
    set(side ${w})
  else()
    set(side ${h})
  endif()
  math(EXPR x "(${w} - ${side}) / 2")
  math(EXPR y "(${h} - ${side}) / 2")
  string(REGEX REPLACE "${root_re}"
         "width=\"${side}\" height=\"${side}\" viewBox=\"${x} ${y} ${side} ${side}\"" svg "${svg}")
  file(WRITE ${out} "${svg}")
endfunction()
