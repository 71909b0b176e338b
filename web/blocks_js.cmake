# Writes OUT, a script that hands the page the block reference (SOURCE, the
# docs/blocks.md korvel-docs makes from the block catalogue) as hexadecimal
# text, so a page opened from disk has it too.
file(READ ${SOURCE} contents HEX)
file(WRITE ${OUT} "'use strict';\n// Generated from docs/blocks.md at build time; do not edit.\n"
                  "window.korvelBlockReference = '${contents}';\n")
