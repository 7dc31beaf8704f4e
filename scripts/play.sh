#!/usr/bin/env bash
# Installs what is missing, builds the game, makes the final-quality world (cached) and plays.
# Extra arguments go to the game (for example --windowed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
bash scripts/build.sh "$root/build" -DKORVATH_BENCH=OFF
if [ -x build/tools/worldbuild/worldbuild ]; then
  build/tools/worldbuild/worldbuild --quality final --out build/data content
fi
mkdir -p build/data
cd build/data
exec ../src/app/korvath "$@"
