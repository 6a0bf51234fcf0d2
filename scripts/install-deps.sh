#!/usr/bin/env bash
# Installs what is missing for building, running and testing: Debian packages from
# scripts/debian-packages.txt, then the npm packages of the lock file. Never asks anything.
set -euo pipefail
cd "$(dirname "$0")/.."

# pkg-config modules are asked about together first: one call when all of them are there.
pc_modules=$(sed -n 's/^pc:\([^ ]*\).*/\1/p' scripts/debian-packages.txt)
all_pc_present=0
# shellcheck disable=SC2086
command -v pkg-config >/dev/null 2>&1 && pkg-config --exists $pc_modules && all_pc_present=1

missing=()
while read -r check package; do
  [[ -z "${check}" || "${check}" == \#* ]] && continue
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
done < scripts/debian-packages.txt

if ((${#missing[@]})); then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "Installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null 2>&1 || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo -n)
  fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

# A machine without Node.js gets Debian's with Debian's npm (scripts/debian-packages.txt); a
# Node.js from elsewhere comes with its npm. Debian 12's Node.js 18 builds and runs the program;
# scripts/test.sh checks for the newer one its tools need.
node_version=$(node --version)
node_major=${node_version#v}
node_major=${node_major%%.*}
if ((node_major < 18)); then
  echo "Node.js 18 or newer is required; found ${node_version}." >&2
  exit 1
fi

# npm packages from the lock file, again only when the lock changed since the last install.
if [[ ! -f node_modules/.package-lock.json ]] || ! cmp -s package-lock.json node_modules/.lock-stamp; then
  npm ci --no-audit --no-fund
  cp package-lock.json node_modules/.lock-stamp
fi
