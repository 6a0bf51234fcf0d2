#!/usr/bin/env bash
# Installs what is missing, builds, and runs the test layers: the host's clang-format check and
# GoogleTest suite under CTest, the static checks (clang-tidy over the host, the front-end's
# lint), the cache under sanitizers and fuzzing, the lesson catalogue check, the front-end's node
# tests, the page tests in chromium and the desktop program under Xvfb. Every layer named runs
# even when one before it failed; a layer that cannot run (its build failed) fails. Ends with a
# line per layer and its time (and the tests it skipped), and fails when any layer did or skipped
# a test it did not expect to.
#   scripts/test.sh              every layer, as CI runs it
#   scripts/test.sh node page    only the layers named (in the order above)
# PAGE_JOBS sets how many page-test files run at once (default: the cores, at least four), and
# DESKTOP_JOBS how many desktop-test files (default: one for every four cores, at least one).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

LAYERS=(host lint sanitizers lessons node page desktop)
usage() {
  local IFS='|'
  echo "usage: scripts/test.sh [${LAYERS[*]}]..." >&2
  exit 2
}

is_one_of() {  # word, then the list
  local word=$1 item
  shift
  for item in "$@"; do [[ $item == "$word" ]] && return 0; done
  return 1
}
for name in "$@"; do is_one_of "$name" "${LAYERS[@]}" || usage; done
# In the layers' own order, each once.
selected=()
for name in "${LAYERS[@]}"; do
  if (($# == 0)) || is_one_of "$name" "$@"; then selected+=("$name"); fi
done
wanted() { is_one_of "$1" "${selected[@]}"; }

# The cores this run may use, quota included: node's own default counts every CPU it sees.
jobs=$(scripts/cpus.sh)

# The page-test files share one browser (each file still opens every page in a context of its
# own): a launch costs seconds of CPU, once a file otherwise. The front-end was built before
# the layers, so the files do not each check it again. Closing the browser's input ends it.
run_page_layer() {
  local endpoint status
  coproc BROWSER { exec node web/tests/support/browser-server.mjs; }
  local browser_pid=$BROWSER_PID
  if ! read -r -t 300 endpoint <&"${BROWSER[0]}"; then
    echo "the shared browser did not start" >&2
    kill "$browser_pid" 2>/dev/null
    wait "$browser_pid"
    return 1
  fi
  # Page tests mostly wait on the browser and the interpreter: run at least four files at once.
  # Each test has a time limit (the harness's); a file ends once its tests have, even when one
  # that hung left something open.
  PAGE_BROWSER=$endpoint PAGE_FRONT_END_BUILT=$PWD/build/web \
    node --test --test-force-exit --test-reporter=spec --test-concurrency="${PAGE_JOBS:-$((jobs < 4 ? 4 : jobs))}" web/tests/page/
  status=$?
  local to_browser=${BROWSER[1]}
  exec {to_browser}>&-
  wait "$browser_pid"
  return "$status"
}

run_layer() {
  case $1 in
    host)
      echo "== host: clang-format"
      scripts/check-format.sh || return
      echo "== host: CTest"
      ctest --test-dir build/cmake --output-on-failure --parallel "$jobs" ;;
    lint)
      # clang-tidy analyses only the files whose inputs changed since they last passed.
      echo "== lint: clang-tidy over the host"
      local tidy=0
      node scripts/tidy-host.mjs build/cmake || tidy=1
      echo "== lint: the front-end"
      node scripts/lint-front-end.mjs && ((!tidy)) ;;
    sanitizers)
      echo "== host: sanitizer and fuzzing builds of the cache"
      scripts/test-sanitizers.sh ;;
    lessons)
      echo "== lessons: the catalogue check"
      node scripts/check-lessons.mjs ;;
    node)
      echo "== front-end: node --test"
      node --test --test-reporter=spec web/tests/node/ ;;
    page)
      echo "== page: chromium"
      run_page_layer ;;
    desktop)
      echo "== desktop: the program under Xvfb and WebKitWebDriver"
      # Each file starts the whole program, its web processes and a display, and a start takes
      # about a core: on two cores a second file at once only makes each start slower. Each test
      # has a time limit (tests/desktop/support.mjs), and a file ends once its tests have.
      node --test --test-force-exit --test-reporter=spec --test-concurrency="${DESKTOP_JOBS:-$((jobs / 4 > 1 ? jobs / 4 : 1))}" tests/desktop/ ;;
  esac
}

# Every layer but the lesson check runs a test tool (GoogleTest, clang-format, clang-tidy, clang
# and its symbolizer, chromium …).
install_for=()
for name in "${selected[@]}"; do [[ $name != lessons ]] && install_for=(--tests); done
if ! scripts/install-deps.sh "${install_for[@]}"; then
  echo "== summary: installing what is missing failed; no layer ran" >&2
  exit 1
fi

# The node, page and desktop layers need Node.js 20.14 or newer (playwright-core, the browser's
# names that node has only from 20 on, and --test-force-exit); the install above brings it where
# it was older.
hash -r
node_version=$(node --version)
node_version=${node_version#v}
node_minor=${node_version#*.}
node_level=$((${node_version%%.*} * 1000 + ${node_minor%%.*}))
if ((node_level < 20014)) && { wanted node || wanted page || wanted desktop; }; then
  echo "The node, page and desktop layers need Node.js 20.14 or newer; found $(node --version)." >&2
  echo "== summary: Node.js is too old for the layers asked for; no layer ran" >&2
  exit 1
fi

# The host, lint and desktop layers need the whole build (program, tests, benchmarks; clang-tidy
# reads its compile commands and dependency record); the page layer only the front-end, built
# once here rather than by its first test files at once.
built=1
if wanted host || wanted lint || wanted desktop; then
  scripts/build.sh || built=0
elif wanted page; then
  mkdir -p build && flock build/web.lock node scripts/build-front-end.mjs || built=0
fi

# Seconds as "17 min 3 s" (or "42 s").
duration() {
  local seconds=$1
  if ((seconds >= 60)); then echo "$((seconds / 60)) min $((seconds % 60)) s"; else echo "$seconds s"; fi
}

# Each layer's output is kept to read its skips and todos from: one the layer did not expect (not
# in scripts/test-skips.mjs, or there on a machine that could have run it) fails the layer, and
# every one is named under the layer's closing line.
layer_log=$(mktemp)
trap 'rm -f "$layer_log"' EXIT
summary=("install and build: $(duration "$SECONDS")")
failed=0
for name in "${selected[@]}"; do
  started=$SECONDS
  if ((!built)) && is_one_of "$name" host lint desktop page; then
    summary+=("$name: failed (the build failed)")
    failed=1
    continue
  fi
  run_layer "$name" 2>&1 | tee "$layer_log"
  status=${PIPESTATUS[0]}
  skips=$(node scripts/test-skips.mjs "$layer_log") || status=1
  if ((status == 0)); then
    summary+=("$name: passed ($(duration $((SECONDS - started))))")
  else
    summary+=("$name: failed ($(duration $((SECONDS - started))))")
    failed=1
  fi
  [[ -n $skips ]] && summary+=("$skips")
done
summary+=("in all: $(duration "$SECONDS")")

echo "== summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
