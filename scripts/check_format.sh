#!/bin/sh
# Fails on a C++ source that the repository's .clang-format would change.
# scripts/check_format.sh --fix formats them instead.
set -eu
cd "$(dirname "$0")/.."

files=$(find korvel pelira tools tests bench fuzz web -path web/node_modules -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort)
if [ "${1:-}" = --fix ]; then
  # shellcheck disable=SC2086  # one word per file
  clang-format -i $files
  exit 0
fi
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
echo "Format: every source as .clang-format has it."
