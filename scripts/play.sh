#!/usr/bin/env bash
# Installs what is missing, builds the game and the world builder (not the tests), makes the
# final-quality world (cached) and plays. Extra arguments go to the game (for example
# --windowed); the game finds build/data by itself.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
KORVATH_TARGETS="korvath worldbuild" bash scripts/build.sh "$root/build" -DKORVATH_BENCH=OFF
build/tools/worldbuild/worldbuild --quality final --out build/data content
exec build/src/app/korvath "$@"
