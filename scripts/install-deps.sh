#!/usr/bin/env bash
# Installs, from the distribution's packages, whatever the build and the tests need
# and is not yet present. Does nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-tools-dev-tools
  libqt6svg6 qt6-qpa-plugins
  zlib1g-dev libmpg123-dev libsoxr-dev libespeak-ng-dev
  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra fonts-wine
  libgtest-dev libgmock-dev
  mpg123 lame twolame sox espeak-ng
  pulseaudio pulseaudio-utils
  clang libclang-rt-14-dev
  xvfb
  desktop-file-utils libxml2-utils shared-mime-info
  tzdata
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

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
