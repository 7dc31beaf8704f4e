#!/usr/bin/env bash
# Builds the X file fuzzer with clang (libFuzzer, ASan, UBSan) in build-fuzz, writes a seed
# corpus made in code, and fuzzes the reader for about a minute in all: half over text files,
# half over binary ones. Fails on any crash, hang, leak or sanitizer report.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build-fuzz"
seconds="${KORVATH_FUZZ_SECONDS:-30}"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVATH_FUZZ=ON -DKORVATH_BENCH=OFF >/dev/null
cmake --build "$dir" --target xfile_fuzz xfile_seeds
seeds="$dir/fuzz-seeds"
rm -rf "$seeds" "$dir/fuzz-corpus"
"$dir/fuzz/xfile_seeds" "$seeds"
for form in text binary; do
  corpus="$dir/fuzz-corpus/$form"
  mkdir -p "$corpus"
  echo "fuzzing the X file reader over $form seeds for ${seconds}s"
  (cd "$dir" && "$dir/fuzz/xfile_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -max_len=65536 -print_final_stats=1 "$corpus" "$seeds/$form")
done
