#!/usr/bin/env bash
# Builds the Debian package from a built tree (scripts/check-package.sh build/cmake), checks that
# the package target builds none of the tests, reads it with lintian, installs it with dpkg into
# a throwaway root, checks its fields and files, removes it and checks that nothing of it is
# left. The root has no other packages: dependencies are checked as fields.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?the build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

# The package target builds the program and what the package ships, never a test program: no
# command it runs writes one.
ninja -C "$build" -t commands package >"$work/package-commands"
ctest --test-dir "$build" --show-only=json-v1 >"$work/tests.json"
built_tests=$(node -e '
  const { readFileSync } = require("node:fs");
  const { resolve } = require("node:path");
  const [tests, commands, build] = process.argv.slice(1);
  const written = new Set([...readFileSync(commands, "utf8").matchAll(/ -o (\S+)/g)].map((match) => resolve(build, match[1])));
  const programs = new Set(JSON.parse(readFileSync(tests, "utf8")).tests.map((test) => test.command?.[0]).filter(Boolean));
  console.log([...programs].filter((program) => written.has(program)).join(" "));
' "$work/tests.json" "$work/package-commands" "$build")
[[ -z "$built_tests" ]] || fail "the package target builds test programs: $built_tests"

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[[ -n "$version" ]] || fail "no version in $build/CPackConfig.cmake"
(cd "$build" && cpack --config CPackConfig.cmake -B "$work/out" >"$work/cpack.log") ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/out/zamlora_${version}_amd64.deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb") was written"

# lintian, as Debian reads a package: no error, and the hardening and description checks
# (which lintian reports as less than errors) pass too.
command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh --tests installs it)"
lintian_failed=0
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || lintian_failed=1
if ((lintian_failed)) || grep -qE 'hardening-|description-line-too-long|description-too-long' "$work/lintian.log"; then
  cat "$work/lintian.log" >&2
  fail "lintian finds the above in $(basename "$deb")"
fi

field() { dpkg-deb --field "$deb" "$1"; }
maintainer=$(sed -n 's/^PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[[ "$(field Maintainer)" == "$maintainer" ]] || fail "Maintainer is '$(field Maintainer)', not '$maintainer'"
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

# Exactly the program, its desktop entry, its icons in every size rendered for the desktop, and
# the copyright file and changelog, each where Debian looks for it.
mapfile -t files < <(cd "$root" && find usr -type f | sort)
[[ "${files[0]}" == usr/bin/zamlora ]] || fail "first file is ${files[0]:-none}, not usr/bin/zamlora"
[[ -x "$root/usr/bin/zamlora" ]] || fail "usr/bin/zamlora is not executable"
[[ "$(head -c 4 "$root/usr/bin/zamlora" | od -An -c | tr -d ' ')" == 177ELF ]] || fail "usr/bin/zamlora is no program"
entry="$root/usr/share/applications/com.qelt.zamlora.desktop"
grep -qx 'Exec=zamlora' "$entry" || fail "the desktop entry does not start zamlora"
grep -qx 'Icon=com.qelt.zamlora' "$entry" || fail "the desktop entry names another icon"
sizes=$(cd "$source" && node --input-type=module -e \
  'console.log((await import("./scripts/render-images.mjs")).DESKTOP_ICON_SIZES.join(" "))')
icons=()
for file in "${files[@]:1}"; do
  case "$file" in
    usr/share/applications/com.qelt.zamlora.desktop | usr/share/doc/zamlora/copyright | usr/share/doc/zamlora/changelog.gz) ;;
    usr/share/icons/hicolor/[0-9]*x[0-9]*/apps/com.qelt.zamlora.png)
      size=${file#usr/share/icons/hicolor/}
      icons+=("${size%%x*}") ;;
    *) fail "unexpected file $file" ;;
  esac
done
[[ "$(printf '%s\n' "${icons[@]}" | sort -n | xargs)" == "$(printf '%s\n' $sizes | sort -n | xargs)" ]] ||
  fail "the icons are of sizes '${icons[*]}', not '$sizes'"
for size in $sizes; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/com.qelt.zamlora.png"
  [[ "$(file -b "$icon")" == "PNG image data, $size x $size,"* ]] || fail "$icon is $(file -b "$icon")"
done
for doc in copyright changelog.gz; do
  [[ -s "$root/usr/share/doc/zamlora/$doc" ]] || fail "usr/share/doc/zamlora/$doc is empty"
done

dpkg --root="$root" --purge zamlora >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; fail "dpkg could not remove it"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg' -not -path './var/lib/dpkg/*' \
  -not -path './var' -not -path './var/lib')
[[ -z "$left" ]] || fail "left after removal: $left"
kept=$(find "$root/var/lib/dpkg/info" -name 'zamlora.*')
[[ -z "$kept" ]] || fail "dpkg still keeps files of it: $kept"
echo "check-package: zamlora_${version}_amd64.deb: ${#files[@]} files, ${#icons[@]} icons, lintian finds no error, installs and purges cleanly"
