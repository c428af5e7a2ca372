#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Бланковед need.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # the collation keys of the name order
    libicu-dev
    fonts-liberation2 fonts-urw-base35 fontconfig
    poppler-utils desktop-file-utils dpkg-dev file lintian
    qt6-translations-l10n
    xvfb xauth
    # printing to a CUPS queue (libcups), and the test that prints through a private cupsd
    libcups2-dev cups-daemon cups-client cups-filters ghostscript
    # fuzz.sh: clang and its libFuzzer runtime
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Не хватает пакетов: ${missing[*]}" >&2
    echo "Установите их от имени администратора: sudo apt-get install ${missing[*]}" >&2
    echo "(or run this script as root: sudo $0)" >&2
    exit 2
fi

echo "Устанавливаются пакеты: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
