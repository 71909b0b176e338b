# Writes OUT, a script that hands the page the block reference (SOURCE, the
# docs/blocks.json korvel-docs makes from the block catalogue): JSON is a
# script's expression as it stands, and a script loads in a page opened from
# disk, where reading a file does not.
file(READ ${SOURCE} reference)
file(WRITE ${OUT} "'use strict';\n// Generated from docs/blocks.json at build time; do not edit.\n"
                  "window.korvelBlockReference = ${reference};\n")
