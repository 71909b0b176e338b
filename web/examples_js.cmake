# Writes OUT, a script that hands the page the examples' files (FILES, a
# |-list of paths) as hexadecimal text, so a page opened from disk has them too.
set(script "'use strict';\n// Generated from examples/ at build time; do not edit.\nwindow.korvelExamples = {\n")
string(REPLACE "|" ";" paths "${FILES}")
foreach(path ${paths})
  get_filename_component(name ${path} NAME)
  file(READ ${path} contents HEX)
  string(APPEND script "  '${name}': '${contents}',\n")
endforeach()
string(APPEND script "};\n")
file(WRITE ${OUT} "${script}")
