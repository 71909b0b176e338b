#!/bin/sh
# Lints the web pages' own scripts (web/*.js; not the installed packages, not
# the files the build generates) with the ESLint pinned in web/package-lock.json
# and the project's web/eslint.config.mjs. Exits non-zero on any finding.
# Extra arguments go to ESLint (e.g. --fix).
set -eu
cd "$(dirname "$0")/../web"
eslint=node_modules/.bin/eslint
[ -x "$eslint" ] || { echo "ESLint is missing: run scripts/setup_web.sh" >&2; exit 1; }
exec "$eslint" --max-warnings 0 "$@" ./*.js
