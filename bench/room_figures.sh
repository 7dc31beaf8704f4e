#!/usr/bin/env bash
# The room figures in one command: the real game under Xvfb with software GL in a 1024x768
# window, the game and Xvfb pinned to two cores, medians of RUNS runs of each measure.
#   bench/room_figures.sh [BUILD...]     (default: build)
# Given several build trees (say main's and a branch's), the runs take turns between them, so a
# machine busy with other work weighs on each alike. Each build plays over its own data/.
# Figures: CPU of the whole game process per second of play (% of one core) at the main menu,
# idle and walking in Marlo's room; frames shown a second; private memory (Private_Clean +
# Private_Dirty) and RSS in the room; command to first frame; the frame benchmark's real game
# frame (vsync off, walking) against the bare frame (a whole window each frame); the room
# change benchmark.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=("$root/build")
runs="${RUNS:-3}"
seconds="${SECONDS_PER_RUN:-10}"
cores="${CORES:-0,1}"
out="$(mktemp -d)"

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
taskset -c "$cores" Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$out"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

pinned() { taskset -c "$cores" "$@"; }

for run in $(seq "$runs"); do
  for i in "${!builds[@]}"; do
    b="${builds[$i]}"
    export KORVATH_DATA="$b/data"
    for phase in menu idle walk; do
      pinned "$b/bench/app/room_play_bench" --phase "$phase" --seconds "$seconds" \
        --launched-ns "$(date +%s%N)" >>"$out/play.$i" 2>>"$out/err.$i"
    done
    pinned "$b/bench/app/game_frame_bench" --benchmark_filter='GlBareFrame|GlGameFrame|GlFadeFrame' \
      --benchmark_min_time=2 --benchmark_format=csv 2>/dev/null | grep '^"Gl' >>"$out/frame.$i" || true
    pinned "$b/bench/app/room_change_bench" --benchmark_filter='^Gl/' --benchmark_min_time=0.2 \
      --benchmark_format=csv 2>/dev/null | grep '^"' >>"$out/change.$i" || true
  done
done

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# A field (key=value) of the play lines of one phase.
field() { grep "phase=$2 " "$1" | tr ' ' '\n' | sed -n "s/^$3=//p" | median; }
# Google Benchmark's CSV: name,iterations,real_time,cpu_time,time_unit,...
frame_ms() { grep "^\"$2" "$1" | cut -d, -f3 | median; }
# Its all_cpu_ms counter: the process's CPU a frame, a software GL's threads included.
frame_cpu() { grep "^\"$2" "$1" | cut -d, -f11 | median; }

for i in "${!builds[@]}"; do
  p="$out/play.$i"
  echo "== ${builds[$i]} (medians of $runs, ${seconds}s each, cores $cores)"
  echo "menu CPU:             $(field "$p" menu cpu_percent)% of a core, $(field "$p" menu shown_per_s) frames/s shown"
  echo "start-up:             $(field "$p" menu startup_ms) ms to the first frame"
  echo "room idle CPU:        $(field "$p" idle cpu_percent)% of a core, $(field "$p" idle shown_per_s) frames/s shown"
  echo "room walking CPU:     $(field "$p" walk cpu_percent)% of a core, $(field "$p" walk shown_per_s) frames/s shown"
  echo "room private memory:  $(field "$p" idle private_mib) MiB idle, $(field "$p" walk private_mib) MiB walking (RSS $(field "$p" walk rss_mib) MiB)"
  f="$out/frame.$i"
  echo "bare frame:           $(frame_ms "$f" GlBareFrame) ms, CPU $(frame_cpu "$f" GlBareFrame) ms"
  echo "game frame:           $(frame_ms "$f" GlGameFrame/msaa:0) ms, CPU $(frame_cpu "$f" GlGameFrame/msaa:0) ms (a software GL's default, no multisampling)"
  echo "game frame, msaa:     $(frame_ms "$f" GlGameFrame/msaa:1) ms, CPU $(frame_cpu "$f" GlGameFrame/msaa:1) ms"
  echo "fade frame:           $(frame_ms "$f" GlFadeFrame) ms, CPU $(frame_cpu "$f" GlFadeFrame) ms (the room under a fade, a whole window each frame)"
  echo "room change (GL):     $(frame_ms "$out/change.$i" "Gl/Marlo Room.x") ms into Marlo's room, $(cut -d, -f3 "$out/change.$i" | median) ms median of all rooms"
  if [ -s "$out/err.$i" ]; then echo "(stderr: $(sort -u "$out/err.$i" | head -3 | tr '\n' ' '))"; fi
done
