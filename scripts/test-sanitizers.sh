#!/usr/bin/env bash
# Builds only the cache and command libraries and their tests under sanitizers and runs them: the
# slot tests and the dispatch tests under ThreadSanitizer (build/tsan); in one more folder
# (build/asan), the key tests (the reply table and deep nesting on a small stack included) and
# the dispatch tests under AddressSanitizer with UBSan, and beside them the reply reader's
# libFuzzer target (clang) for a bounded time (FUZZ_SECONDS, 20 by default). The fuzzing build
# is instrumented with the same two sanitizers, so the tests share it rather than compile the
# libraries a third time. BUILD_JOBS bounds the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${BUILD_JOBS:-$(scripts/cpus.sh)}
source scripts/compiler-cache.sh

# Named here rather than left to the runtimes' own search: without it reports carry no function
# names and the leak suppressions (scripts/lsan-suppressions.txt) match nothing.
if ! symbolizer=$(command -v llvm-symbolizer-14); then
  echo "llvm-symbolizer-14 is missing (scripts/install-deps.sh --tests installs it)" >&2
  exit 1
fi
tsan_options="halt_on_error=1 second_deadlock_stack=1 external_symbolizer_path=$symbolizer"
asan_options="halt_on_error=1 detect_stack_use_after_return=1 external_symbolizer_path=$symbolizer"

# clang for all three: its runtimes come from one package, and it builds these far faster.
configure() {  # build folder, then extra CMake arguments
  local dir=$1
  shift
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${COMPILER_CACHE[@]}" "$@" >/dev/null
}

echo "== cache: ThreadSanitizer"
configure build/tsan -DZAMLORA_SANITIZE=thread
cmake --build build/tsan --parallel "$jobs" --target cache_keys_tests
TSAN_OPTIONS=$tsan_options \
  build/tsan/host/cache/tests/cache_keys_tests --gtest_brief=1 \
  --gtest_filter='SessionKeySlots*:*SessionKeySlotsScenario*'

echo "== dispatch: ThreadSanitizer"
cmake --build build/tsan --parallel "$jobs" --target dispatch_tests
TSAN_OPTIONS=$tsan_options \
  build/tsan/host/dispatch/tests/dispatch_tests --gtest_brief=1

echo "== cache: AddressSanitizer"
configure build/asan -DZAMLORA_SANITIZE= -DZAMLORA_FUZZ=ON
cmake --build build/asan --parallel "$jobs" --target cache_keys_tests
ASAN_OPTIONS=$asan_options UBSAN_OPTIONS="print_stacktrace=1" \
  build/asan/host/cache/tests/cache_keys_tests --gtest_brief=1

echo "== dispatch: AddressSanitizer"
cmake --build build/asan --parallel "$jobs" --target dispatch_tests
ASAN_OPTIONS=$asan_options UBSAN_OPTIONS="print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt print_suppressions=0 fast_unwind_on_malloc=0" \
  build/asan/host/dispatch/tests/dispatch_tests --gtest_brief=1

echo "== cache: libFuzzer, session-key reply reader"
cmake --build build/asan --parallel "$jobs" --target session_key_reply_fuzz
corpus=build/asan/corpus/session_key_reply
mkdir -p "$corpus"
cp host/cache/tests/fuzz_seeds/* "$corpus"/
log=build/asan/session_key_reply_fuzz.log
if ! ASAN_OPTIONS="external_symbolizer_path=$symbolizer" \
  build/asan/host/cache/tests/session_key_reply_fuzz -max_total_time="${FUZZ_SECONDS:-20}" \
  -max_len=4096 -timeout=10 -dict=host/cache/tests/session_key_reply.dict \
  -artifact_prefix=build/asan/ "$corpus" >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "fuzzing found a fault; the input is in build/asan/ (full log: $log)" >&2
  exit 1
fi
grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || tail -n 3 "$log"
