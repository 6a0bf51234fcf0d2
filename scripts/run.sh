#!/usr/bin/env bash
# Installs what is missing, builds and starts the desktop program (needs a display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/cmake/host/app/zamlora "$@"
