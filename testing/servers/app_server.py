#!/usr/bin/python3
"""Local application peer for the client's application-link tests.

Speaks the APP/1.1 line protocol on 127.0.0.1 (port 0 unless --port) and
prints the port it got. Every client message is a version line, a session
line, a kind line, the payload's byte count and the payload; every answer
is a kind line, a length line and the payload, except the answer to
"connecte" ("session" and the session-number line).

"connecte" with the name given by --app opens a session whose connection
stays open for events; "protocol" answers the version to use; "request",
"command:..." , "getEvents" and "getCommands" are answered on their own
connection, which is then closed. A "request" payload that is a JSON
object drives the peer:
  {"echo": "connecte"}   answers the session's "connecte" message as it arrived
  {"events": [...]}      sends each text as an event on the session's event
                         connection, all in one write; with "split": S the
                         write is cut in the middle and the rest follows S
                         seconds later
  {"close": true}        closes the session's event connection
  {"appErr": true}       answers "APPErr"
  {"answer": "text"}     answers with that text
  {"delay": S}           answers only S seconds later
With --commands, "getCommands" is answered with that text, and with
--events, "getEvents"; with --silent-protocol, "protocol" is closed without
an answer. With --log,
the kind of every message received is appended to that file, one a line;
with --requests, the kind and the payload of every "request" and
"command:..." message, one a line, separated by a blank.
Any other message is answered with itself, exactly as it arrived.
Stops when its standard input closes.
"""
import argparse
import json
import socketserver
import threading
import time

import peer

VERSIONS = ("APP/1.0", "APP/1.1")


class Session:
    def __init__(self, number, connecte, sock):
        self.number = number
        self.connecte = connecte
        self.sock = sock
        self.lock = threading.Lock()


class Peer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, app, commands, log, events=None, requests=None, silent_protocol=False):
        super().__init__(address, Handler)
        self.requests_file = requests
        self.silent_protocol = silent_protocol
        self.app = app
        self.commands = commands
        self.events = events
        self.log_file = log
        self.sessions = {}
        self.next_session = 1000
        self.lock = threading.Lock()

    def handle_error(self, request, client_address):
        pass

    def open_session(self, connecte, sock):
        with self.lock:
            self.next_session += 1
            session = Session(str(self.next_session), connecte, sock)
            self.sessions[session.number] = session
            return session

    def session(self, number):
        with self.lock:
            return self.sessions.get(number)

    def log(self, kind):
        if self.log_file:
            with self.lock, open(self.log_file, "a") as out:
                out.write(kind + "\n")

    def log_request(self, kind, payload):
        if self.requests_file:
            with self.lock, open(self.requests_file, "a") as out:
                out.write(kind + " " + payload.decode(errors="replace") + "\n")


def message(kind, payload=b""):
    return kind.encode() + b"\n" + str(len(payload)).encode() + b"\n" + payload


class Handler(socketserver.StreamRequestHandler):
    def read_message(self):
        raw = b""
        lines = []
        while len(lines) < 4:
            line = self.rfile.readline()
            if not line:
                return None
            raw += line
            lines.append(line.rstrip(b"\n").decode())
        payload = self.rfile.read(int(lines[3]))
        return lines[0], lines[1], lines[2], payload, raw + payload

    def handle(self):
        received = self.read_message()
        if received is None:
            return
        version, number, kind, payload, raw = received
        self.server.log(kind)
        if kind == "request" or kind.startswith("command:"):
            self.server.log_request(kind, payload)
        if kind == "connecte":
            self.connecte(payload, raw)
            return
        session = self.server.session(number)
        if session is None:
            self.wfile.write(message("APPErr"))
        elif kind == "protocol" and self.server.silent_protocol:
            return
        elif kind == "protocol":
            wanted = payload.decode()
            self.wfile.write(message("response", (wanted if wanted in VERSIONS else "APP/1.1").encode()))
        elif kind == "request":
            self.wfile.write(self.answer(session, payload, raw))
        elif kind == "getCommands" and self.server.commands is not None:
            self.wfile.write(message("response", self.server.commands.encode()))
        elif kind == "getEvents" and self.server.events is not None:
            self.wfile.write(message("response", self.server.events.encode()))
        else:
            self.wfile.write(message("response", raw))

    def connecte(self, payload, raw):
        if payload.decode() != self.server.app:
            self.wfile.write(message("APPErr"))
            return
        session = self.server.open_session(raw, self.request)
        self.wfile.write(b"session\n" + session.number.encode() + b"\n")
        # The connection stays open for events until the client or a
        # {"close": true} request ends it.
        while self.request.recv(4096):
            pass

    def answer(self, session, payload, raw):
        try:
            control = json.loads(payload)
        except ValueError:
            control = None
        if not isinstance(control, dict):
            return message("response", raw)
        if control.get("delay"):
            time.sleep(control["delay"])
        if control.get("appErr"):
            return message("APPErr")
        if control.get("echo") == "connecte":
            return message("response", session.connecte)
        if "events" in control:
            data = b"".join(message("event", e.encode()) for e in control["events"])
            split = control.get("split")
            with session.lock:
                if split:
                    session.sock.sendall(data[: len(data) // 2])
                    time.sleep(split)
                    data = data[len(data) // 2:]
                session.sock.sendall(data)
        if control.get("close"):
            with session.lock:
                session.sock.shutdown(2)
        if "answer" in control:
            return message("response", control["answer"].encode())
        return message("response", b"done")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--app", default="abc")
    parser.add_argument("--commands")
    parser.add_argument("--log")
    parser.add_argument("--events")
    parser.add_argument("--requests")
    parser.add_argument("--silent-protocol", action="store_true")
    args = parser.parse_args()
    server = Peer(("127.0.0.1", args.port), args.app, args.commands, args.log, args.events, args.requests,
                  args.silent_protocol)
    peer.serve(server)


if __name__ == "__main__":
    main()
