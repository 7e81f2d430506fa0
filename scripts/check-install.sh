#!/usr/bin/env bash
# Installs the build in folder $1 into a scratch root and checks it as a desktop
# user meets it: the desktop entry and the AppStream data validate, the icons
# and data files are where desktops and the program look, and the installed
# program, started by its desktop entry's command in a fresh home on a real X
# server, finds its own data and opens the sample. Last, the .deb is made.
set -euo pipefail
build=$(realpath "$1")
source "$(dirname "$0")/x-session.sh"
fail() {
  echo "check-install: $*" >&2
  exit 1
}

DESTDIR="$root/dest" cmake --install "$build" --prefix /usr >/dev/null
[[ ! -e "$root/dest/usr/share/mime/mime.cache" ]] || fail "a package's install ran the desktop's cache updates"
# Installed straight into a prefix, the file types are known at once.
cmake --install "$build" --prefix "$root/prefix" >/dev/null
grep -q 'kulinaro' "$root/prefix/share/mime/mime.cache" 2>/dev/null \
  || fail "the file types are unknown after installing into a prefix"
dest="$root/dest"
desktop="$dest/usr/share/applications/example.tarvos.Kulinaro.desktop"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$dest/usr/share/metainfo/example.tarvos.Kulinaro.metainfo.xml" >/dev/null \
  || appstreamcli validate --no-net "$dest/usr/share/metainfo/example.tarvos.Kulinaro.metainfo.xml"
for file in bin/kulinaro share/kulinaro/kulinaro.unt share/kulinaro/scale-units.csv share/kulinaro/kulinaro.cvf \
            share/kulinaro/sample/Beispiel.rez share/mime/packages/kulinaro.xml \
            share/icons/hicolor/scalable/apps/kulinaro.svg; do
  [[ -f "$dest/usr/$file" ]] || fail "not installed: $file"
done
for size in 16 22 24 32 48 64 128 256; do
  [[ -f "$dest/usr/share/icons/hicolor/${size}x${size}/apps/kulinaro.png" ]] || fail "no ${size}px icon"
done

# The desktop entry's command, its installed paths taken inside the scratch root.
command=()
for word in $(sed -n 's/^Exec=//p' "$desktop"); do
  [[ "$word" == %* ]] && continue
  command+=("$dest$word")
done

home="$root/home"
mkdir -p "$home"
start_x_server

# A program that did not find its unit table asks for one before it opens the
# database, and a question left open keeps Strg+Q from closing it: a program that
# closes and remembers the sample found its own data.
env -i HOME="$home" PATH="$PATH" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
  "${command[@]}" >"$root/program.log" 2>&1 &
program_pid=$!
window=""
for _ in $(seq 360); do
  window=$(xdotool search --name '^Kulinaro - Beispiel.rez$' 2>/dev/null | head -1 || true)
  [[ -n "$window" ]] && break
  sleep 0.5
done
[[ -n "$window" ]] || { cat "$root/program.log" >&2; fail "the installed program did not show the sample"; }
for _ in $(seq 240); do
  xdotool windowfocus --sync "$window" key ctrl+q 2>/dev/null || true
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$program_pid" 2>/dev/null; then
  cat "$root/program.log" >&2
  echo "windows shown:" >&2
  xdotool search --onlyvisible --name '.' getwindowname %@ >&2 2>/dev/null || true
  fail "the installed program did not close on Strg+Q: a question is open (did it find its data?)"
fi
wait "$program_pid" || fail "the installed program ended with $?"
program_pid=""
settings="$home/.local/share/Tarvos/Kulinaro/Kulinaro.ini"
grep -q "^Current_FileName=$home/.local/share/Tarvos/Kulinaro/Beispiel/Beispiel.rez" "$settings" \
  || fail "the installed program did not remember the sample: $(grep Current_FileName "$settings" || true)"

(cd "$build" && cpack -G DEB -B "$root/deb" >"$root/cpack.log" 2>&1) || { cat "$root/cpack.log" >&2; fail "cpack failed"; }
package=$(ls "$root"/deb/*.deb)
depends=$(dpkg-deb -f "$package" Depends)
[[ "$depends" == *fonts-liberation2* && "$depends" == *libqt6widgets6* ]] || fail "the .deb depends on: $depends"
echo "installed program, desktop entry, AppStream data and $(basename "$package") checked"
