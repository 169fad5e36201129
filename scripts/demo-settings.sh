#!/bin/bash
# The client's settings of the demo run, written to the all-users Service.ini
# below FOLDER (the first of $XDG_CONFIG_DIRS): the local platform server on
# PORT as the only server, no home address of its own, and the platform
# identity of the test installation. run-demo.sh and the X11 tests of the
# demo write them so. With "user" the home address is the application's
# login, which logs in as the demo's user and goes on to the home page.
# With the server's TLS port and its certificate as well, the member sites
# and the message centre's push link are that port (the console's web pages
# stay plain, since web pages do not honour the pins), and the certificate is
# pinned: the client and the message centre accept it as the deployment's.
# Usage: demo-settings.sh FOLDER PORT [user [TLS_PORT CERTIFICATE]]
set -euo pipefail

folder="$1/Orvisoft/Quillgrid"
port=$2
user=${3:-}
tls_port=${4:-}
certificate=${5:-}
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
    if [ -n "$tls_port" ]; then
        # The message centre's identity, with the demo server as its push host.
        sed -n '/^\[OrviCenter\]/,/^$/p' "$source_dir/testing/fixtures/identity.ini" | grep -v '^\(PushHost=\|VendorSite=\|$\)'
        echo "PushHost=127.0.0.1:$tls_port"
        echo "VendorSite=127.0.0.1:$tls_port"
        echo
    fi
    sed -n '/^\[Platform\]/,$p' "$source_dir/testing/fixtures/identity.ini"
    if [ -n "$tls_port" ]; then
        fingerprint=$(openssl x509 -noout -fingerprint -sha256 -in "$certificate" | sed 's/^.*=//')
        echo "ConsoleSite=http://127.0.0.1:$port"
        echo "MemberSite=https://127.0.0.1:$tls_port"
        echo "CertificatePins=localhost,sha256,$fingerprint"
    fi
} > "$folder/Service.ini"
