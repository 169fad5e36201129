#!/usr/bin/python3
"""Starts the local test peers of one test program by forking.

A peer's own start (the interpreter and, for the platform server, some forty
modules) costs a tenth of a CPU-second, and a test program starts a fresh peer
for most of its cases. This process pays it once: it imports a script's
modules on the first request for it and forks a child for every request. A
child is as fresh as a peer of its own process, because this process never
serves anything: the modules' state is what their import left.

The test program starts it with a Unix stream socket as descriptor 3 and
sends one request per peer on it: a line of JSON {"script", "args", "cwd",
"env"} with, as ancillary data, the socket that becomes the peer's standard
input and output. The answer is a line with the peer's process id (0 when
none could be forked: the test program then starts the peer itself). The peer then runs as if started as
"python3 script args..." in that folder with that environment; its standard
error is this process's.

This process stays single-threaded (a fork copies only the calling thread)
and ends when the test program closes its end of the socket, after killing
and waiting for the children still running; a child also ends when this
process does, and on its own when its standard input closes.
"""
import ctypes
# Every HTTP peer's bind looks its host name up, which imports this codec.
import encodings.idna  # noqa: F401
import gc
import importlib.util
import json
import os
import signal
import socket
import sys
import tempfile
import threading
import time
import traceback

PR_SET_PDEATHSIG = 1
LIBC = ctypes.CDLL(None, use_errno=True)
SEARCH_PATH = list(sys.path[1:])
CONTROL_FD = 3
ZYGOTE_PID = os.getpid()
# The peers not yet waited for.
CHILDREN = set()
# The compiled script of each path, its imports done: compiled once here,
# run anew in each child.
SCRIPTS = {}


def prepared(script):
    code = SCRIPTS.get(script)
    if code is None:
        warm_imports(script)
        with open(script, "rb") as source:
            code = compile(source.read(), script, "exec")
        SCRIPTS[script] = code
    return code


def warm_imports(script):
    """Imports the script under a private name (its main part does not run),
    so that its modules are loaded here, before any fork."""
    sys.path[:] = [os.path.dirname(script)] + SEARCH_PATH
    try:
        spec = importlib.util.spec_from_file_location("_zygote_warm_%d" % len(SCRIPTS), script)
        spec.loader.exec_module(importlib.util.module_from_spec(spec))
    except (Exception, SystemExit):
        # The child meets the same fault where a test sees it.
        pass


def read_request(control):
    data, fds, _, _ = socket.recv_fds(control, 1 << 16, 1)
    while data and not data.endswith(b"\n"):
        more = control.recv(1 << 16)
        if not more:
            return None, fds
        data += more
    return (json.loads(data) if data else None), fds


def run_child(request, channel):
    """Becomes the peer; never returns."""
    code = 1
    try:
        become_peer(request, channel)
        exec(prepared(request["script"]), sys.modules["__main__"].__dict__)
        code = 0
    except SystemExit as end:
        code = exit_status(end)
    except BaseException:
        traceback.print_exc()
    finally:
        for stream in (sys.stdout, sys.stderr):
            try:
                stream.flush()
            except Exception:
                pass
        os._exit(code)


def exit_status(end):
    """The status and message of a SystemExit, as the interpreter gives them."""
    if end.code is None or isinstance(end.code, int):
        return end.code or 0
    print(end.code, file=sys.stderr)
    return 1


def become_peer(request, channel):
    # Ends with this process, even if the peer stops reading its input.
    LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    if os.getppid() != ZYGOTE_PID:
        os._exit(1)
    os.close(CONTROL_FD)
    os.dup2(channel, 0)
    os.dup2(channel, 1)
    os.close(channel)
    os.chdir(request["cwd"])
    os.environ.clear()
    os.environ.update(request["env"])
    time.tzset()
    tempfile.tempdir = None
    script = request["script"]
    sys.argv[:] = [script] + request["args"]
    sys.path[:] = [os.path.dirname(script)] + SEARCH_PATH
    main = type(sys)("__main__")
    main.__file__ = script
    sys.modules["__main__"] = main


def fork_peer(request, channel):
    """The forked peer's process id, or 0 where it cannot be forked."""
    try:
        prepared(request["script"])
    except Exception:
        # The child raises it again, on the standard error where a test sees it.
        pass
    # A fork copies only the calling thread: a thread that a script's import
    # started would be missing, or hold a lock forever, in the child.
    if threading.active_count() > 1:
        return 0
    sys.stdout.flush()
    sys.stderr.flush()
    # The children's collections then leave the imported objects' pages shared.
    gc.freeze()
    try:
        pid = os.fork()
    except OSError:
        return 0
    if pid == 0:
        run_child(request, channel)
    return pid


def reap():
    for pid in list(CHILDREN):
        if os.waitpid(pid, os.WNOHANG)[0]:
            CHILDREN.discard(pid)


def end_children():
    """Kills the peers still running and waits for all of them, so that the
    test program, waiting for this process, counts their time as its own."""
    for pid in CHILDREN:
        os.kill(pid, signal.SIGKILL)
    for pid in CHILDREN:
        os.waitpid(pid, 0)


def main():
    control = socket.socket(fileno=CONTROL_FD)
    while True:
        try:
            request, fds = read_request(control)
        except (OSError, ValueError):
            request, fds = None, []
        if request is None:
            return end_children()
        reap()
        pid = fork_peer(request, fds[0]) if fds else 0
        if pid:
            CHILDREN.add(pid)
        for fd in fds:
            os.close(fd)
        control.sendall(b"%d\n" % pid)


if __name__ == "__main__":
    main()
