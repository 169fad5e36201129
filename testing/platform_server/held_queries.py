"""Data interface runs that the server holds without answering, so that a
test sees what the client does with a run still out: whether it closes the
connection (a cancelled run, a run past its time-out) and whether the main
loop runs meanwhile.

  /_test/heldqueries?hold=N&release=1
                      the next N runs (POST /app/query/...) are held: the
                      request is read and nothing is answered until the
                      client closes the connection (counted as "closed"),
                      a release lets it go on to its ordinary answer, or 60
                      seconds pass (the same); release=1 lets every run
                      held so far go on. Answers {"held": the runs held
                      since the reset, "closed": those whose client closed
                      the connection while held, "waiting": those held now}.
/_test/reset forgets everything.
"""
import json
import select
import socket
import threading
import time

MAX_HOLD_S = 60.0
POLL_S = 0.05


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.to_hold = 0
            self.held = 0
            self.closed = 0
            self.waiting = 0
            self.release = threading.Event()


STATE = State()


def handles(handler):
    """Takes one of the runs to hold, when the request is a run."""
    if handler.command != "POST" or not handler.path.startswith("/app/query/"):
        return False
    with STATE.lock:
        if STATE.to_hold <= 0:
            return False
        STATE.to_hold -= 1
        STATE.held += 1
        STATE.waiting += 1
        handler.held_release = STATE.release
        return True


def client_closed(sock):
    readable, _, _ = select.select([sock], [], [], POLL_S)
    if not readable:
        return False
    try:
        return sock.recv(1, socket.MSG_PEEK) == b""
    except OSError:
        return True


def hold(handler):
    """True when the client went away; False when the run may be answered."""
    release = handler.held_release
    deadline = time.monotonic() + MAX_HOLD_S
    try:
        while time.monotonic() < deadline and not release.is_set():
            if client_closed(handler.connection):
                with STATE.lock:
                    STATE.closed += 1
                handler.close_connection = True
                return True
        return False
    finally:
        with STATE.lock:
            STATE.waiting -= 1


def counts():
    with STATE.lock:
        return {"held": STATE.held, "closed": STATE.closed, "waiting": STATE.waiting}


def test_hook(handler, query):
    with STATE.lock:
        STATE.to_hold = int(query.get("hold", [STATE.to_hold])[0])
        if query.get("release", [""])[0] == "1":
            STATE.release.set()
            STATE.release = threading.Event()
    handler.send_body(200, json.dumps(counts()).encode("utf-8"), "application/json")
