#!/usr/bin/env bash
# Installs what is missing, builds what the desktop program needs and starts it (needs a display).
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/cmake/host/app/zamlora
if [[ ! -x "$program" ]]; then
  echo "First start: installing and building takes a few minutes; later starts are quick."
fi
scripts/install-deps.sh
scripts/build.sh --program
exec "$program" "$@"
