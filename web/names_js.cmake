# Writes OUT, a script that hands the page the names and limits the program
# gives its files (SOURCE, korvel/platform/shared_names.h), so that no page
# script types them again.
file(READ ${SOURCE} header)
string(CONCAT script "'use strict';\n// Generated from korvel/platform/shared_names.h at build time; do not edit.\n"
           "window.korvelNames = Object.freeze({\n")
foreach(name kFileNameMax kTemporaryPrefix kPrinterFile kPlotterFile)
  if(NOT header MATCHES "${name} = ([^;]+);")
    message(FATAL_ERROR "${SOURCE} defines no ${name}")
  endif()
  string(APPEND script "  ${name}: ${CMAKE_MATCH_1},\n")
endforeach()
string(APPEND script "});\n")
file(WRITE ${OUT} "${script}")
