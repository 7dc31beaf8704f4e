#!/usr/bin/env bash
# Installs what is missing, builds, makes the draft world and runs the whole test suite:
# the normal build (window tests under Xvfb), the ASan+UBSan build, and the fuzzers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh "$root/build"
if [ -x build/tools/worldbuild/worldbuild ]; then
  build/tools/worldbuild/worldbuild --quality draft --out build/data content
fi
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j2 --timeout 600
bash scripts/build.sh "$root/build-asan" -DKORVATH_SANITIZE=ON -DKORVATH_BENCH=OFF
# The sanitizer tree's data tests read the world the normal tree just made.
ln -sfn "$root/build/data" "$root/build-asan/data"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-asan --output-on-failure -j2 \
  --timeout 900 -LE 'bench|slow'
if [ -f scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
echo "all tests passed"
