#!/usr/bin/env bash
# Installs what is missing, builds, makes the draft world and runs the whole test suite:
# the normal build (window tests under Xvfb), the ASan+UBSan build, the Release build with its
# install and Debian package, and the fuzzers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
# Every tracked C++ file as clang-format makes it, before anything is built.
bash scripts/check-format.sh
bash scripts/build.sh "$root/build"
if [ -x build/tools/worldbuild/worldbuild ]; then
  build/tools/worldbuild/worldbuild --quality draft --out build/data content
fi
# Window tests drive a real X display with xdotool and screenshots; on a loaded machine a motion
# can be lost, so each gets a second try. Every other test must pass the first time.
# run_suite TREE TIMEOUT [LABELS-TO-SKIP [NAMES-TO-SKIP]]
run_suite() {
  local tree="$1" timeout="$2" skip="${3:-}" names="${4:-}"
  local ctest=(xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$tree" --output-on-failure -j2
               --timeout "$timeout" ${names:+-E "$names"})
  "${ctest[@]}" -LE "${skip:+$skip|}window"
  if [ -n "$skip" ]; then
    "${ctest[@]}" -L window -LE "$skip" --repeat until-pass:2
  else
    "${ctest[@]}" -L window --repeat until-pass:2
  fi
}
run_suite build 600 package
bash scripts/build.sh "$root/build-asan" -DKORVATH_SANITIZE=ON -DKORVATH_BENCH=OFF
# The sanitizer tree's data tests read the world the normal tree just made.
ln -sfn "$root/build/data" "$root/build-asan/data"
(
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
  # The escape is played by the soak run below, and three walkthroughs are its first stretches,
  # played again inside it.
  run_suite build-asan 900 'bench|slow|package' 'PlaysThrough/(escape|marlo_and_the_jar|water_and_the_voice|the_lounge)'
  # The soak run, once, with two plays of the escape: a leak, or memory that a second game
  # in the same process adds to the first.
  KORVATH_SOAK_RUNS=2 ctest --test-dir build-asan --output-on-failure -R '^WalkthroughSoak\.' --no-tests=error \
    --timeout 1800
)
# A Release tree with warnings as errors: some warnings appear only at -O3. The package is
# made from it, as a packager would, and installed and started from there.
# Only what ships is built there: the tests already ran in the two trees above.
KORVATH_TARGETS="korvath worldbuild" bash scripts/build.sh "$root/build-release" -DCMAKE_BUILD_TYPE=Release \
  -DKORVATH_BENCH=OFF
build-release/tools/worldbuild/worldbuild --quality draft --out build-release/data content
ctest --test-dir build-release --output-on-failure -L package --timeout 900
if [ -f scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
echo "all tests passed"
