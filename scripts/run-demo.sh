#!/bin/bash
# make run: the client against the local platform server's demo application
# (with its sales application, --demo), in settings folders under the build
# folder (BUILD/run). The run folder and the server's data are kept from one
# run to the next, so that what a user saved is there the next time; with
# --fresh (make run-fresh) the run starts from a clean folder. Closing the
# client's last window or Ctrl+C ends both; the script ends with the client's
# exit status.
# Usage: run-demo.sh [BUILD [--fresh]]
set -euo pipefail

build=$(realpath "${1:-build}")
fresh=${2:-}
if [ -n "$fresh" ] && [ "$fresh" != --fresh ]; then
    echo "make run: unknown switch $fresh (only --fresh)" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${DISPLAY:-}" ]; then
    echo "make run: no display (DISPLAY is not set); start it from a desktop session." >&2
    exit 1
fi

root="$build/run"
if [ -n "$fresh" ]; then
    rm -rf "$root"
fi
# The runtime folder holds the last run's sockets and locks, never data.
rm -rf "$root/runtime"
mkdir -p "$root"/{data,config,cache,state,etc,runtime,server}
chmod 700 "$root/runtime"
export XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache" \
       XDG_STATE_HOME="$root/state" XDG_CONFIG_DIRS="$root/etc" XDG_RUNTIME_DIR="$root/runtime"

# Ctrl+C is the client's: the server ignores it and ends when its input
# closes, and this script goes on to close it.
# The server answers the template's style address with the style file the
# build wrote (testing/tools).
# The member sites and the message centre's push link are its second, TLS
# port, with a certificate made now in the run folder.
mkdir -p "$root/tls"
coproc SERVER { trap '' INT; QUILL_BUILT_FIXTURES="$build/testing/fixtures" exec /usr/bin/python3 \
    "$source_dir/testing/platform_server/server.py" --demo --data "$root/server" --member-tls "$root/tls"; }
server_pid=$SERVER_PID
server_input=${SERVER[1]}
read -r port <&"${SERVER[0]}"
read -r tls_port <&"${SERVER[0]}"
stop_server() { exec {server_input}>&- 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; }
trap stop_server EXIT
trap : INT

# The client starts at the application's login, as the demo's user, and logs
# the demo's member in (his remembered login), which starts the message
# centre on his messages.
bash "$source_dir/scripts/demo-settings.sh" "$root/etc" "$port" user "$tls_port" "$root/tls/self.pem"
# The user's own settings, kept from the last run, name its server by the
# port it had then (its home address among them): they follow the server to
# this run's port.
user_settings="$root/data/Orvisoft/Quillgrid/Service.ini"
if [ -f "$user_settings" ]; then
    sed -i -E "s#http://127\.0\.0\.1:[0-9]+/#http://127.0.0.1:$port/#g" "$user_settings"
fi
printf p1 | "$build/testing/tools/quill_member_login_writer" u1

# Chromium's log below fatal and the web engine's start-up report stay out
# of the terminal.
flags="${QTWEBENGINE_CHROMIUM_FLAGS:-} --log-level=3"
# Without the sandbox the engine's zygote processes only fork the pages'
# processes, which it may as well start itself: two processes fewer.
if [ "$(id -u)" = 0 ]; then
    echo "make run: running as root, so web pages run without Chromium's sandbox (--no-sandbox)."
    flags="$flags --no-sandbox --no-zygote"
fi
rules="qt.webenginecontext.info=false${QT_LOGGING_RULES:+;$QT_LOGGING_RULES}"
# No process opens OpenGL, and Qt Quick's software renderer draws the pages
# from the engine's software frames: each page process would otherwise load
# the OpenGL driver (on a virtual display Mesa's software renderer with LLVM,
# about 50 MB in each, the spare page process included) for what looks the same.
gl_integration=${QT_XCB_GL_INTEGRATION:-none}
if [ "$gl_integration" = none ]; then
    flags="$flags --disable-gpu"
fi

echo "make run: platform server on http://127.0.0.1:$port/; the client opens \"栖格演示平台\". Close its window or press Ctrl+C to stop."
# The client takes Ctrl+C even when this script was started with it ignored
# (as a shell without job control starts a job in the background, which the
# terminal's Ctrl+C still reaches): a client that inherited the ignore would
# keep it, and only SIGTERM would end the demo.
status=0
QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS="$flags" QT_LOGGING_RULES="$rules" \
    QT_XCB_GL_INTEGRATION="$gl_integration" env --default-signal=INT "$build/shell/quillgrid" || status=$?
exit "$status"
