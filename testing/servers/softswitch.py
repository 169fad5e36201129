#!/usr/bin/python3
"""Local softswitch for the softphone library's tests.

Listens on 127.0.0.1 (port 0 unless --port) and prints the port it got.
Every message is one line, fields separated by tabs, texts in GBK.

An agent connection starts with "LOGIN <agent> <login xml>", answered with
"CONNECTED". Then:
  MAKECALL <id> <type> <number>   answered "PROCEEDING <id>", "ALERTING <id>"
  ACCEPT <id> <type>              answered "ANSWERED <id>"
  REJECT|RELEASE <id> <reason>    answered "RELEASED <id>"
  PAUSE <id>                      answered "PAUSED <id>"
  RESUME <id>                     answered "RESUMED <id>"
  TEXT <msg id> <to> <text> <data>  answered "REPORT <msg id> <time> 0"
  LOGOUT                          answered "LOGGEDOUT", then the connection ends
  TRANSFER, NAME                  not answered

A connection whose first line is "CONTROL" drives the peer; each line names
an agent, is answered "ok" once its lines were sent to that agent's
connection, or "error <reason>":
  incoming <agent> <type> <id> <caller> <nick>   INCOMING <type> <id> <caller> <nick>
  answer <agent> <id>                            ANSWERED <id>
  release <agent> <id>                           RELEASED <id>
  fail <agent> <id> <code> <text>                FAILED <id> <code> <text>
  connecterror <agent> <code> <text>             CONNECTERROR <code> <text>
  logout <agent> <count>                         LOGGEDOUT, count times in one write; the
                                                 session then ends
  log <agent> <text>                             LOG <text>

With --log, every line an agent sent is appended to that file (UTF-8), its
fields joined by blanks. Stops when its standard input closes.
"""
import argparse
import socket
import socketserver
import threading
import time

import peer

ANSWERS = {
    "MAKECALL": lambda f: [["PROCEEDING", f[1]], ["ALERTING", f[1]]],
    "ACCEPT": lambda f: [["ANSWERED", f[1]]],
    "REJECT": lambda f: [["RELEASED", f[1]]],
    "RELEASE": lambda f: [["RELEASED", f[1]]],
    "PAUSE": lambda f: [["PAUSED", f[1]]],
    "RESUME": lambda f: [["RESUMED", f[1]]],
    "TEXT": lambda f: [["REPORT", f[1], time.strftime("%Y%m%d%H%M%S"), "0"]],
    "LOGOUT": lambda f: [["LOGGEDOUT"]],
}

CONTROLS = {
    "incoming": lambda f: [["INCOMING"] + f[2:6]],
    "answer": lambda f: [["ANSWERED", f[2]]],
    "release": lambda f: [["RELEASED", f[2]]],
    "fail": lambda f: [["FAILED"] + f[2:5]],
    "connecterror": lambda f: [["CONNECTERROR"] + f[2:4]],
    "logout": lambda f: [["LOGGEDOUT"]] * int(f[2]),
    "log": lambda f: [["LOG", f[2]]],
}


def encode(lines):
    return b"".join("\t".join(fields).encode("gbk") + b"\n" for fields in lines)


class Peer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, log):
        super().__init__(address, Handler)
        self.log_file = log
        self.agents = {}
        self.lock = threading.Lock()

    def handle_error(self, request, client_address):
        pass

    def log(self, fields):
        if self.log_file:
            with self.lock, open(self.log_file, "a", encoding="utf-8") as out:
                out.write(" ".join(fields) + "\n")

    def send(self, agent, lines, end=False):
        with self.lock:
            handler = self.agents.get(agent)
        if handler is None:
            return False
        with handler.write_lock:
            handler.wfile.write(encode(lines))
            if end:
                handler.request.shutdown(socket.SHUT_WR)
        return True


class Handler(socketserver.StreamRequestHandler):
    def setup(self):
        super().setup()
        self.write_lock = threading.Lock()

    def read_fields(self):
        line = self.rfile.readline()
        if not line:
            return None
        return line.rstrip(b"\n").decode("gbk").split("\t")

    def handle(self):
        first = self.read_fields()
        if first == ["CONTROL"]:
            self.control()
        elif first and first[0] == "LOGIN" and len(first) >= 2:
            self.agent(first)

    def control(self):
        while True:
            fields = self.read_fields()
            if fields is None:
                return
            make = CONTROLS.get(fields[0])
            if make is None or len(fields) < 2:
                self.wfile.write(b"error unknown control\n")
            elif not self.server.send(fields[1], make(fields), fields[0] == "logout"):
                self.wfile.write(b"error no such agent\n")
            else:
                self.wfile.write(b"ok\n")

    def agent(self, login):
        name = login[1]
        self.server.log(login[:2])
        with self.server.lock:
            self.server.agents[name] = self
        try:
            self.server.send(name, [["CONNECTED"]])
            while True:
                fields = self.read_fields()
                if fields is None:
                    return
                self.server.log(fields)
                answer = ANSWERS.get(fields[0])
                if answer:
                    self.server.send(name, answer(fields))
                if fields[0] == "LOGOUT":
                    return
        finally:
            with self.server.lock:
                if self.server.agents.get(name) is self:
                    del self.server.agents[name]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--log")
    args = parser.parse_args()
    peer.serve(Peer(("127.0.0.1", args.port), args.log))


if __name__ == "__main__":
    main()
