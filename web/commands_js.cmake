# Writes OUT, a script that hands the page's Help panel the command table's
# rows (SOURCE, the docs/commands.json korvel-docs writes from the table).
file(READ ${SOURCE} rows)
file(WRITE ${OUT} "'use strict';\n// Generated from docs/commands.json at build time; do not edit.\nwindow.korvelCommands = ${rows};\n")
