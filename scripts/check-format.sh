#!/usr/bin/env bash
# Fails when a tracked C++ file is not as clang-format (with the root .clang-format) writes it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.cc' '*.hpp')
((${#files[@]})) || exit 0
clang-format --dry-run -Werror "${files[@]}"
