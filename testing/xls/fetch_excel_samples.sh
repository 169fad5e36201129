#!/usr/bin/env bash
# Unpacks .xls files written by Excel, shipped as test data of two Debian
# packages, into the folder given (the build tree; they are never committed).
# Without a package archive to download from, it leaves the folder empty and
# the tests that need the files skip.
#   fetch_excel_samples.sh <folder>
set -euo pipefail
target=$1
if [ -f "$target/.done" ]; then exit 0; fi
mkdir -p "$target"
cd "$target"
if ! timeout 300 apt-get download r-cran-readxl r-cran-gdata; then
  echo "fetch_excel_samples: packages not available; Excel sample tests will skip"
  exit 0
fi
for deb in *.deb; do dpkg-deb -x "$deb" unpacked; done
find unpacked -name '*.xls' -exec cp {} . \;
rm -rf unpacked ./*.deb
touch .done
