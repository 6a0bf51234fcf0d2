#!/usr/bin/env bash
# Builds the front-end into build/web and the host into build/cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
node scripts/build-web.mjs
cmake -S . -B build/cmake -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build/cmake --parallel "$(nproc)"
