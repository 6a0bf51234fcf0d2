#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test layer: the host's GoogleTest suite
# under CTest, the lesson catalogue check, the front-end's node tests, the page tests in
# chromium and the desktop program under Xvfb. Any layer that cannot run fails the whole command.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

jobs=$(nproc)
echo "== host: clang-format"
scripts/check-format.sh

echo "== host: CTest"
ctest --test-dir build/cmake --output-on-failure --parallel "$jobs"

echo "== host: sanitizer and fuzzing builds of the cache"
scripts/test-sanitizers.sh

echo "== lessons: the catalogue check"
node scripts/check-lessons.mjs

echo "== front-end: node --test"
node --test --test-reporter=spec web/tests/node/

echo "== page: chromium"
# Page tests mostly wait on the browser and the interpreter: run at least four files at once.
page_jobs=$(( jobs < 4 ? 4 : jobs ))
node --test --test-reporter=spec --test-concurrency="$page_jobs" web/tests/page/

echo "== desktop: the program under Xvfb and WebKitWebDriver"
node --test --test-reporter=spec tests/desktop/
