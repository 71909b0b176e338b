#!/bin/sh
# ./run.sh [KORVEL OPTIONS]   install what is missing, build (Release), start KORVEL
# ./run.sh test [CTEST OPTIONS] install what is missing, build, run the whole test suite
# ./run.sh pelira             install what is missing, build, start PELIRA
# ./run.sh web                install what the web edition needs, build it into build-web,
#                             serve it on http://127.0.0.1:8000/
# KORVEL_BUILD_DIR (default build) and KORVEL_JOBS (default: all cores) adjust the build;
# KORVEL_WERROR=ON makes warnings errors.
set -eu
cd "$(dirname "$0")"
build=${KORVEL_BUILD_DIR:-build}
jobs=${KORVEL_JOBS:-$(nproc)}

case "${1:-}" in
  web)
    sh scripts/setup_web.sh
    scripts/build_web.sh "${KORVEL_WEB_BUILD_DIR:-build-web}"
    cd "${KORVEL_WEB_BUILD_DIR:-build-web}/web"
    echo "KORVEL's page: http://127.0.0.1:8000/korvel.html, PELIRA's page: http://127.0.0.1:8000/pelira.html (Ctrl-C stops the server)"
    exec python3 -m http.server 8000 --bind 127.0.0.1
    ;;
  test)
    # CI runs the browser tests too.
    sh scripts/setup_web.sh
    ;;
esac
sh scripts/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKORVEL_WERROR="${KORVEL_WERROR:-OFF}" > /dev/null
cmake --build "$build" -j "$jobs"

case "${1:-}" in
  test)
    shift
    cd "$build"
    # A test that hangs fails instead: the slowest take about 15 s on a busy
    # machine.
    exec ctest --output-on-failure -j "$jobs" --timeout 120 "$@"
    ;;
  pelira)
    shift
    exec "$build/bin/pelira" "$@"
    ;;
  *)
    exec "$build/bin/korvel" "$@"
    ;;
esac
