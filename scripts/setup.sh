#!/usr/bin/env bash
# Installs the Debian packages the project needs to build and test, when any is missing.
# Does nothing, quietly, when all are there.
set -euo pipefail

packages=(cmake ninja-build g++ qtbase5-dev qtbase5-dev-tools qttools5-dev-tools)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
