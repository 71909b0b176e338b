# Writes OUT, a script that hands the page the lessons of EXAMPLES (a folder),
# in the order of lessons/order.txt: each one's explanation (lessons/NAME.md)
# and keys (NAME.keys) as hexadecimal text, so a page opened from disk has them.
file(STRINGS ${EXAMPLES}/lessons/order.txt names)
set(script "'use strict';\n// Generated from examples/lessons/ at build time; do not edit.\nwindow.korvelLessonTexts = [\n")
foreach(name ${names})
  file(READ ${EXAMPLES}/lessons/${name}.md explanation HEX)
  file(READ ${EXAMPLES}/${name}.keys keys HEX)
  string(APPEND script "  { name: '${name}', explanation: '${explanation}', keys: '${keys}' },\n")
endforeach()
string(APPEND script "];\n")
file(WRITE ${OUT} "${script}")
