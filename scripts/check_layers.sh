#!/bin/sh
# Checks that includes run only downward between the layers of korvel/ and of
# pelira/, that PELIRA's drawing core and key script include nothing but the
# standard library (no window, picture or page library), and that bench/ and
# fuzz/ take nothing from tests/ but tests/support/.
# Prints every include that breaks the table below and exits 1 if there is one.
set -eu
cd "$(dirname "$0")/.."

# A layer (a folder of korvel/, or main.cpp) and the layers its files may
# include besides its own. A new folder needs a row before it can be used.
layers='
real
platform
platform/linux     platform
platform/scripted  platform
platform/web       platform
text               real platform
model              text real platform
output             model text real platform
sim                output model text real platform
shell              sim output model text real platform
main.cpp           shell sim output model text real platform platform/linux
'
# PELIRA's folders; its program is main.cpp and options.cpp. The page's
# window paces its turns with the machines' pacer (standard C++ only).
pelira_layers='
pelira/core
pelira/headless    pelira/core
pelira/sdl         pelira/core
pelira/png         pelira/core
pelira/web         pelira/core platform
pelira/program     pelira/core pelira/headless pelira/sdl pelira/png
'
# Layers whose files include only the standard library's headers.
standard_only='pelira/core pelira/headless'

files=$(find korvel pelira bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
# shellcheck disable=SC2086  # one word per file
LAYERS="$layers$pelira_layers" STANDARD_ONLY="$standard_only" awk '
  function layer_of(path, p) {
    if (path ~ /^pelira\//) {
      p = substr(path, 8)
      if (p !~ /\//) return "pelira/program"
      return "pelira/" substr(p, 1, index(p, "/") - 1)
    }
    if (path == "korvel/main.cpp") return "main.cpp"
    if (path !~ /^korvel\//) return ""
    p = substr(path, 8)
    if (p ~ /^platform\/(linux|scripted|web)\//) return substr(p, 1, index(substr(p, 10), "/") + 8)
    if (p !~ /\//) return p
    return substr(p, 1, index(p, "/") - 1)
  }
  function fail(why) {
    printf "%s:%d: %s\n", FILENAME, FNR, why
    failed = 1
  }
  BEGIN {
    rows = split(ENVIRON["LAYERS"], row, "\n")
    for (i = 1; i <= rows; ++i) {
      n = split(row[i], word, " ")
      if (n == 0) continue
      known[word[1]] = 1
      may[word[1], word[1]] = 1
      for (k = 2; k <= n; ++k) may[word[1], word[k]] = 1
    }
    n = split(ENVIRON["STANDARD_ONLY"], word, " ")
    for (k = 1; k <= n; ++k) standard_only[word[k]] = 1
  }
  # The standard library names its headers without a dot or a folder.
  /^[ \t]*#[ \t]*include[ \t]*</ {
    match($0, /<[^>]*>/)
    header = substr($0, RSTART + 1, RLENGTH - 2)
    from = layer_of(FILENAME)
    if ((from in standard_only) && header ~ /[.\/]/) {
      fail(from " may include only the standard library (<" header ">)")
    }
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    match($0, /"[^"]*"/)
    header = substr($0, RSTART + 1, RLENGTH - 2)
    if (FILENAME ~ /^(korvel|pelira)\//) {
      from = layer_of(FILENAME)
      to = layer_of(header)
      if (!(from in known)) fail(from " is not a layer of the table in scripts/check_layers.sh")
      else if (to == "") fail(from " includes \"" header "\" from outside korvel/ and pelira/")
      else if (!((from, to) in may)) fail(from " may not include " to " (\"" header "\")")
    } else if (header ~ /^tests\// && header !~ /^tests\/support\//) {
      fail("only tests/support/ is shared outside tests/ (\"" header "\")")
    }
  }
  END { exit failed }
' $files
echo "Layers: every include runs downward."
