#!/usr/bin/env bash
# Full screen on a bare X server (no window manager, as on a kiosk): the game's picture must
# cover the whole screen, letterboxed at 4:3 on a screen of another shape.
# fullscreen_test.sh KORVATH WIDTH HEIGHT
set -euo pipefail
korvath="$1" width="$2" height="$3"
if [ -z "${FULLSCREEN_TEST_INNER:-}" ]; then
  export FULLSCREEN_TEST_INNER=1
  exec xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash "$0" "$@"
fi
work="$(mktemp -d)"
trap 'kill "$game" 2>/dev/null || true; rm -rf "$work"' EXIT
# An empty world: after the opening fade the game shows its clear colour (blue) everywhere.
mkdir "$work/data" && : >"$work/data/.worldbuild-files"
XDG_DATA_HOME="$work/xdg" XDG_CONFIG_HOME="$work/config" "$korvath" --fullscreen --data "$work/data" 2>"$work/stderr.txt" &
game=$!

# colours "x y"...: the RGB of each point of the screenshot, one a line.
colours() {
  local format="" point
  for point in "$@"; do format+="%[hex:p{${point/ /,}}]\n"; done
  [ -z "$format" ] || convert "$work/shot.png" -format "$format" info: | cut -c1-6
}
repeat() { local i; for ((i = 0; i < $2; i++)); do echo "$1"; done; }
# The picture is 4:3: on a wider or taller screen it is centred with black bars.
scale_w=$((height * 4 / 3)) scale_h=$((width * 3 / 4))
if ((scale_w <= width)); then pic_w=$scale_w pic_h=$height; else pic_w=$width pic_h=$scale_h; fi
left=$(((width - pic_w) / 2)) top=$(((height - pic_h) / 2))
inside=("$((left + 1)) $((top + 1))" "$((left + pic_w - 2)) $((top + pic_h - 2))" "$((width / 2)) $((height / 2))"
        "$((left + 1)) $((top + pic_h - 2))" "$((left + pic_w - 2)) $((top + 1))")
outside=()
if ((top > 2)); then outside+=("$((width / 2)) 1" "$((width / 2)) $((height - 2))"); fi
if ((left > 2)); then outside+=("1 $((height / 2))" "$((width - 2)) $((height / 2))"); fi

covered=no
end=$((SECONDS + 45))
while ((SECONDS < end)); do
  sleep 0.5
  kill -0 "$game" 2>/dev/null || { echo "the game ended early:"; cat "$work/stderr.txt"; exit 1; }
  import -window root "$work/shot.png" 2>/dev/null || continue
  if [ "$(colours "${inside[@]}")" = "$(repeat 0000FF ${#inside[@]})" ] &&
     [ "$(colours "${outside[@]}")" = "$(repeat 000000 ${#outside[@]})" ]; then
    covered=yes
    break
  fi
done
if [ "$covered" != yes ]; then
  echo "the picture does not cover the ${width}x${height} screen (${pic_w}x${pic_h} at $left,$top expected)"
  paste <(printf '%s\n' "${inside[@]}" "${outside[@]}") <(colours "${inside[@]}" "${outside[@]}")
  [ -n "${KORVATH_SCREENSHOT_DIR:-}" ] && cp "$work/shot.png" "$KORVATH_SCREENSHOT_DIR/fullscreen-${width}x${height}.png"
  exit 1
fi
# Nobody gives the keyboard focus without a window manager; SDL turns TERM into a quit.
kill -TERM "$game"
wait "$game"
echo "covered ${width}x${height}: ${pic_w}x${pic_h} at $left,$top"
