#!/usr/bin/env bash
# Builds the Debian package from a built tree (scripts/check-package.sh build/cmake), installs it
# with dpkg into a throwaway root, checks its fields and files, removes it and checks that
# nothing of it is left. The root has no other packages: dependencies are checked as fields.
set -euo pipefail
build=$(cd "${1:?the build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[[ -n "$version" ]] || fail "no version in $build/CPackConfig.cmake"
(cd "$build" && cpack --config CPackConfig.cmake -B "$work/out" >"$work/cpack.log") ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/out/zamlora_${version}_amd64.deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb") was written"

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == zamlora ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)'"
[[ "$(field Architecture)" == amd64 ]] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
depended=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for needed in libwebkit2gtk-4.1-0 libjavascriptcoregtk-4.1-0 libgtk-3-0 libsoup-3.0-0 \
  libsqlite3-0 libssl3 libcurl4 libbrotli1 libstdc++6 libc6; do
  grep -qx -- "$needed" <<<"$depended" || fail "Depends lacks $needed: $depends"
done

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; fail "dpkg could not install it"; }

# Exactly the program, its desktop entry and its icons, each where Debian looks for it.
mapfile -t files < <(cd "$root" && find usr -type f | sort)
[[ "${files[0]}" == usr/bin/zamlora ]] || fail "first file is ${files[0]:-none}, not usr/bin/zamlora"
[[ -x "$root/usr/bin/zamlora" ]] || fail "usr/bin/zamlora is not executable"
[[ "$(head -c 4 "$root/usr/bin/zamlora" | od -An -c | tr -d ' ')" == 177ELF ]] || fail "usr/bin/zamlora is no program"
entry="$root/usr/share/applications/com.qelt.zamlora.desktop"
grep -qx 'Exec=zamlora' "$entry" || fail "the desktop entry does not start zamlora"
grep -qx 'Icon=com.qelt.zamlora' "$entry" || fail "the desktop entry names another icon"
icons=0
for file in "${files[@]:1}"; do
  case "$file" in
    usr/share/applications/com.qelt.zamlora.desktop) ;;
    usr/share/icons/hicolor/[0-9]*x[0-9]*/apps/com.qelt.zamlora.png) icons=$((icons + 1)) ;;
    *) fail "unexpected file $file" ;;
  esac
done
((icons > 0)) || fail "no icon in the package"

dpkg --root="$root" --purge zamlora >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; fail "dpkg could not remove it"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg' -not -path './var/lib/dpkg/*' \
  -not -path './var' -not -path './var/lib')
[[ -z "$left" ]] || fail "left after removal: $left"
kept=$(find "$root/var/lib/dpkg/info" -name 'zamlora.*')
[[ -z "$kept" ]] || fail "dpkg still keeps files of it: $kept"
echo "check-package: zamlora_${version}_amd64.deb: ${#files[@]} files, ${icons} icons, installs and purges cleanly"
