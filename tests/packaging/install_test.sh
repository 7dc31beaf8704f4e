#!/usr/bin/env bash
# Installs the build tree into a scratch prefix, checks what landed where, starts the installed
# game from / and makes the Debian package.
# install_test.sh BUILD_DIR (install|window|package)
set -euo pipefail
build="$1" part="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if [ ! -f "$build/data/.worldbuild-files" ]; then
  fail "no world in $build/data: run worldbuild first"
fi

case "$part" in
install)
  cmake --install "$build" --prefix "$work/p" >/dev/null
  for f in bin/korvath share/korvath/GUI.X share/korvath/.worldbuild-files share/applications/korvath.desktop \
           share/icons/hicolor/256x256/apps/korvath.png share/metainfo/org.korvath.Korvath.metainfo.xml; do
    [ -f "$work/p/$f" ] || fail "$f was not installed"
  done
  [ "$(identify -format '%wx%h %[channels]' "$work/p/share/icons/hicolor/256x256/apps/korvath.png")" = "256x256 srgba" ] ||
    fail "the icon is not a 256x256 PNG with alpha: $(identify "$work/p/share/icons/hicolor/256x256/apps/korvath.png")"
  desktop-file-validate "$work/p/share/applications/korvath.desktop"
  appstreamcli validate --no-net "$work/p/share/metainfo/org.korvath.Korvath.metainfo.xml"
  # The installed game finds its installed world from anywhere.
  help="$(cd / && env -u KORVATH_DATA XDG_DATA_HOME="$work/xdg" "$work/p/bin/korvath" --help)"
  grep -qF "data         $work/p/share/korvath" <<<"$help" || fail "the installed game looks elsewhere: $help"
  ;;
window)
  cmake --install "$build" --prefix "$work/p" >/dev/null
  if [ -z "${INSTALL_TEST_INNER:-}" ]; then
    export INSTALL_TEST_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
  fi
  (cd / && exec env -u KORVATH_DATA XDG_DATA_HOME="$work/xdg" "$work/p/bin/korvath" --windowed 2>"$work/stderr.txt") &
  game=$!
  window=""
  for _ in $(seq 1 100); do
    window="$(xdotool search --onlyvisible --name '^Korvath By Merrow$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || { cat "$work/stderr.txt"; fail "the installed game ended before its window"; }
    sleep 0.3
  done
  [ -n "$window" ] || { kill "$game"; fail "no window"; }
  # The menu's picture, not the clear colour of a world that did not load.
  drawn=no
  for _ in $(seq 1 60); do
    sleep 0.5
    import -window "$window" "$work/shot.png" 2>/dev/null || continue
    colours="$(convert "$work/shot.png" -format '%k' info:)"
    if [ "$colours" -gt 100 ]; then drawn=yes; break; fi
  done
  kill -TERM "$game"
  wait "$game" || fail "exit code $?"
  [ "$drawn" = yes ] || { cat "$work/stderr.txt"; fail "the menu never showed"; }
  [ ! -e "$work/p/share/korvath/SAVEGAME01.X" ] || fail "wrote into its data"
  ;;
package)
  (cd "$work" && cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >/dev/null)
  deb="$(ls "$work"/out/korvath_*.deb)"
  contents="$(dpkg-deb --contents "$deb")"
  for f in ./usr/bin/korvath ./usr/share/korvath/GUI.X ./usr/share/korvath/.worldbuild-files \
           ./usr/share/applications/korvath.desktop ./usr/share/icons/hicolor/256x256/apps/korvath.png \
           ./usr/share/metainfo/org.korvath.Korvath.metainfo.xml; do
    grep -qE " $f\$" <<<"$contents" || fail "$f is not in the package"
  done
  depends="$(dpkg-deb -f "$deb" Depends)"
  for d in libsdl2 libsdl2-mixer libsdl2-ttf libepoxy0 fonts-liberation; do
    grep -q "$d" <<<"$depends" || fail "the package does not depend on $d: $depends"
  done
  ;;
*) fail "unknown part $part" ;;
esac
echo "ok: $part"
