#!/bin/sh
# Installs the Debian packages the project needs that are not installed yet
# (Debian 12), and any packages named as arguments. Uses sudo when not run
# as root.
set -eu

packages="g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libpng-dev zlib1g-dev
console-setup-linux xvfb xauth xdotool x11-apps tmux socat clang libclang-rt-14-dev time
pkg-config libgraphviz-dev graphviz librsvg2-bin libcairo2-dev librsvg2-dev poppler-utils
fonts-dejavu-core"
packages="$packages $*"

missing=""
for package in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2> /dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $package" ;;
  esac
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
else
  as_root="sudo"
fi
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update
# shellcheck disable=SC2086  # one word per package
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
