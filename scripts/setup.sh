#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo need, if any is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config procps
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-mysql qtkeychain-qt6-dev qt6-translations-l10n
  mariadb-server mariadb-client openssl
  libreoffice-calc libreoffice-dev libreoffice-dev-common
  xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-liberation2 python3-uno poppler-utils
  dpkg-dev file help2man lintian systemd
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
