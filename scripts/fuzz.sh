#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, ASan, UBSan) in build-fuzz and runs each for a
# bounded time (KORVATH_FUZZ_SECONDS, 30 by default): the X file reader over text and binary
# seeds made in code, then the room file reader, the animation loader, the image and sound
# decoders, the save file reader, the model and the character profile loaders over seeds made
# from the built world (build/data, or
# KORVATH_FUZZ_DATA). Fails on any crash, hang, leak or sanitizer report.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build-fuzz"
seconds="${KORVATH_FUZZ_SECONDS:-30}"
data="${KORVATH_FUZZ_DATA:-$root/build/data}"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVATH_FUZZ=ON -DKORVATH_BENCH=OFF >/dev/null
cmake --build "$dir" --target xfile_fuzz xfile_seeds world_seeds room_fuzz animation_fuzz image_fuzz save_fuzz \
  mesh_fuzz profile_fuzz
seeds="$dir/fuzz-seeds"
artifacts="$dir/fuzz-artifacts/"
rm -rf "$seeds" "$dir/fuzz-corpus"
mkdir -p "$artifacts"
common=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts")

"$dir/fuzz/xfile_seeds" "$seeds"
for form in text binary; do
  corpus="$dir/fuzz-corpus/$form"
  mkdir -p "$corpus"
  echo "fuzzing the X file reader over $form seeds for ${seconds}s"
  (cd "$dir" && "$dir/fuzz/xfile_fuzz" -max_total_time="$seconds" -max_len=65536 "${common[@]}" "$corpus" \
     "$seeds/$form")
done

if [ ! -f "$data/GUI.X" ]; then
  echo "no built world in $data: run tools/worldbuild first" >&2
  exit 1
fi
"$dir/fuzz/world_seeds" "$data" "$seeds/world"
# The loaders read the files a room or a save names from the current directory: the world's.
for target in room animation image save mesh profile; do
  corpus="$dir/fuzz-corpus/$target"
  mkdir -p "$corpus"
  limit=()
  if [ "$target" = image ]; then limit=(-max_len=65536); fi
  echo "fuzzing the $target loader over seeds from the built world for ${seconds}s"
  (cd "$data" && "$dir/fuzz/${target}_fuzz" -max_total_time="$seconds" "${limit[@]}" "${common[@]}" "$corpus" \
     "$seeds/world/$target")
done
