#!/bin/bash
# The client's settings of the demo run, written to the all-users Service.ini
# below FOLDER (the first of $XDG_CONFIG_DIRS): the local platform server on
# PORT as the only server, no home address of its own, and the platform
# identity of the test installation. run-demo.sh and the X11 tests of the
# demo write them so. With "user" the home address is the application's
# login, which logs in as the demo's user and goes on to the home page.
# Usage: demo-settings.sh FOLDER PORT [user]
set -euo pipefail

folder="$1/Orvisoft/Quillgrid"
port=$2
user=${3:-}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

mkdir -p "$folder"
{
    echo "[Server]"
    echo "http://127.0.0.1:$port/=演示平台"
    echo
    echo "[Settings]"
    echo "HomeURL=${user:+http://127.0.0.1:$port/app/login}"
    echo
    # The designers' help entries open the demo server's help pages.
    echo "[Help]"
    echo "Video=http://127.0.0.1:$port/help/video"
    echo "Document=http://127.0.0.1:$port/help/document"
    echo "Question=http://127.0.0.1:$port/help/question"
    echo
    sed -n '/^\[Platform\]/,$p' "$source_dir/testing/fixtures/identity.ini"
} > "$folder/Service.ini"
