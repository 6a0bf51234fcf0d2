#!/usr/bin/env bash
# Installs what is missing for building, running and testing: Debian packages from
# scripts/debian-packages.txt (without the packages they only recommend), then the npm packages
# of the lock file. Never asks anything.
#   scripts/install-deps.sh             what building and running need
#   scripts/install-deps.sh --tests     also the test tools (the lines marked "tests") and a
#                                       Node.js they run on (20 or newer)
set -euo pipefail
cd "$(dirname "$0")/.."
tests=0
[[ ${1:-} == --tests ]] && tests=1

# The lines this install takes: the test-only ones only for the tests.
wanted_lines() {
  grep -v -e '^#' -e '^[[:space:]]*$' scripts/debian-packages.txt |
    if ((tests)); then cat; else grep -v '[[:space:]]tests[[:space:]]*$'; fi
}

# pkg-config modules are asked about together first: one call when all of them are there.
pc_modules=$(wanted_lines | sed -n 's/^pc:\([^ ]*\).*/\1/p')
all_pc_present=0
# shellcheck disable=SC2086
command -v pkg-config >/dev/null 2>&1 && pkg-config --exists $pc_modules && all_pc_present=1

# Sets sudo_cmd to what runs a command as root, or fails naming what needed it.
as_root_or_fail() {
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null 2>&1 || { echo "Need root or sudo to install: $1" >&2; exit 1; }
    sudo_cmd=(sudo -n)
  fi
}

missing=()
while read -r check package _; do
  kind=${check%%:*}
  name=${check#*:}
  case "$kind" in
    cmd) command -v "$name" >/dev/null 2>&1 && continue ;;
    pc) ((all_pc_present)) && continue
        command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "$name" && continue ;;
    file) [[ -e "$name" ]] && continue ;;
    *) echo "unknown check '$check' in scripts/debian-packages.txt" >&2; exit 1 ;;
  esac
  missing+=("$package")
done < <(wanted_lines)

if ((${#missing[@]})); then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "Installing Debian packages: ${missing[*]}"
  as_root_or_fail "${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A machine without Node.js gets Debian's with Debian's npm (scripts/debian-packages.txt); a
# Node.js from elsewhere comes with its npm. Debian 12's Node.js 18 builds and runs the program;
# the test tools (playwright-core, and the browser names the node tests use) need 20, and the
# page and desktop layers 20.14 (--test-force-exit), which the npm registry has as a pinned
# package: it goes to /usr/local/bin, ahead of Debian's.
node_major() {
  local version
  version=$(node --version)
  version=${version#v}
  echo "${version%%.*}"
}
# The major and minor version as one number: 20.14 is 20014.
node_level() {
  local version
  version=$(node --version)
  version=${version#v}
  local minor=${version#*.}
  echo $((${version%%.*} * 1000 + ${minor%%.*}))
}
if (($(node_major) < 18)); then
  echo "Node.js 18 or newer is required; found $(node --version)." >&2
  exit 1
fi
if ((tests)) && (($(node_level) < 20014)); then
  echo "Installing Node.js 20 from the npm registry for the test tools (found $(node --version))"
  as_root_or_fail "Node.js 20"
  "${sudo_cmd[@]}" npm install --global --no-audit --no-fund node@20.19.6
  hash -r
fi

# npm packages from the lock file, again only when the lock changed since the last install.
if [[ ! -f node_modules/.package-lock.json ]] || ! cmp -s package-lock.json node_modules/.lock-stamp; then
  npm ci --no-audit --no-fund
  cp package-lock.json node_modules/.lock-stamp
fi
