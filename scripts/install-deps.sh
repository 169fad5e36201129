#!/usr/bin/env bash
# Installs every Debian package Quillgrid builds, runs or tests with.
# This is the one list: add a package here and nowhere else.
# Runs `apt-get update` only when something is missing and installs only
# what is missing. Needs root (or sudo) on Debian 12.
set -euo pipefail

packages=(
  # compilers and build tools
  build-essential cmake ninja-build ccache mold pkg-config clang libclang-rt-14-dev
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools
  qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev qt6-pdf-dev libgl-dev
  qt6-image-formats-plugins
  # Qt's own dialog texts in Chinese; the icons of tool bars, menus and trees
  qt6-translations-l10n breeze-icon-theme libqt6svg6
  # X protocol calls beside Qt's (embedded windows)
  libxcb1-dev
  # network and crypto
  libcurl4-openssl-dev libssl-dev openssl libasio-dev libpsl-dev
  # data formats and storage
  rapidjson-dev libsqlite3-dev libsqlcipher-dev libpcre2-dev libpugixml-dev
  libxlsxwriter-dev libgsf-1-dev libgif-dev
  # compression and media
  zlib1g-dev libbz2-dev liblzma-dev libzip-dev libwavpack-dev libjpeg62-turbo-dev
  libgdiplus libvlc-dev vlc-plugin-base libzint-dev
  # scripting
  duktape-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev python3 zbar-tools
  # .xls oracles: readers and writers that share no code with ours
  python3-xlrd python3-xlwt python3-olefile libreoffice-calc-nogui
  # .xlsx oracles
  python3-openpyxl python3-pil
  # the pivot benchmark's peer
  python3-pandas
  # BPMN XML checks of written documents
  libxml2-utils
  # RTF oracle
  unrtf
  # PDF oracles of printing: page count and size, the text of each page
  poppler-utils
  # fonts for CJK text, a virtual display and its window inspector
  fonts-noto-cjk fonts-wqy-microhei fonts-dejavu-core xvfb xauth x11-utils
  # keys and clicks typed through the virtual display, and pictures of its screen (xwd)
  xdotool x11-apps
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
