#!/usr/bin/env bash
# Builds the front-end into build/web (its images are rendered there), adds the narration files
# and the host into build/cmake; the host embeds build/web as its asset table.
set -euo pipefail
cd "$(dirname "$0")/.."
node scripts/build-web.mjs
node scripts/make-narration.mjs
cmake -S . -B build/cmake -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build/cmake --parallel "$(nproc)"
