#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it; clang-format names
# each file and line that differs.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git ls-files -z '*.cpp' '*.h' '*.hpp' '*.cc' | xargs -0 -P4 -n40 clang-format --dry-run --Werror; then
  echo "formatting: files above differ from .clang-format (run clang-format -i on them)" >&2
  exit 1
fi
echo "formatting: every tracked C++ file agrees with .clang-format"
