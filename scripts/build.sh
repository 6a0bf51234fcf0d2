#!/usr/bin/env bash
# Builds the front-end into build/web (its images are rendered there), adds the narration files
# and the host into build/cmake; the host embeds build/web as its asset table. Every step
# rewrites only what changed, so an unchanged tree rebuilds and relinks nothing.
#   scripts/build.sh            everything: the program, its tests and benchmarks
#   scripts/build.sh --program  only what the desktop program needs (no GoogleTest needed)
set -euo pipefail
cd "$(dirname "$0")/.."
program_only=0
targets=(--target all zamlora_tests)
if [[ "${1:-}" == "--program" ]]; then program_only=1; targets=(--target zamlora); fi
# Under the lock the page tests take, so no test serves a half-written build/web.
mkdir -p build
flock build/web.lock node scripts/build-front-end.mjs
source scripts/compiler-cache.sh
# Configured once; later builds regenerate it by themselves when a CMake file changes.
if [[ ! -f build/cmake/build.ninja ]]; then
  cmake -S . -B build/cmake -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${COMPILER_CACHE[@]}" >/dev/null
fi
# A tree first configured by the start command, before the test command installed GoogleTest,
# has no tests yet.
if ((!program_only)) && grep -qx 'ZAMLORA_TESTS:BOOL=OFF' build/cmake/CMakeCache.txt; then
  cmake -S . -B build/cmake -DZAMLORA_TESTS=ON >/dev/null
fi
cmake --build build/cmake --parallel "$(scripts/cpus.sh)" "${targets[@]}"
