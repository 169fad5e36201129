#!/usr/bin/python3
"""Local application client peer for the tests of the application-link
server: it speaks the line protocol to 127.0.0.1:--port as an outside
program would, one exchange per line of its standard input, and prints one
JSON line per exchange. Stops when its standard input closes.

An input line is a JSON object:
  {"send": text}             opens a connection, sends the text as it is
                             (UTF-8) and prints {"answer": what came back
                             until the server closed the connection or
                             --wait seconds passed, "closed": bool}
  {"session": name}          opens a session for the application name: sends
                             the connect message and keeps the connection;
                             prints {"answer": the greeting lines}
  {"events": true}           prints {"answer": what reached the kept
                             session connection within --wait seconds}
"""
import argparse
import json
import socket
import sys
import time


def read_until_closed(sock, wait):
    sock.settimeout(wait)
    received = b""
    closed = False
    try:
        while True:
            chunk = sock.recv(65536)
            if not chunk:
                closed = True
                break
            received += chunk
    except socket.timeout:
        pass
    return received, closed


def read_lines(sock, count, wait):
    sock.settimeout(wait)
    received = b""
    try:
        while received.count(b"\n") < count:
            chunk = sock.recv(1)
            if not chunk:
                break
            received += chunk
    except socket.timeout:
        pass
    return received


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--wait", type=float, default=2.0)
    args = parser.parse_args()
    session = None
    for line in sys.stdin:
        order = json.loads(line)
        result = {}
        if "send" in order:
            with socket.create_connection(("127.0.0.1", args.port)) as sock:
                sock.sendall(order["send"].encode("utf-8"))
                answer, closed = read_until_closed(sock, args.wait)
            result = {"answer": answer.decode("utf-8", "replace"), "closed": closed}
        elif "session" in order:
            name = order["session"].encode("utf-8")
            session = socket.create_connection(("127.0.0.1", args.port))
            session.sendall(b"APP/1.0\n0\nconnecte\n" + str(len(name)).encode() + b"\n" + name)
            answer = read_lines(session, 2, args.wait)
            result = {"answer": answer.decode("utf-8", "replace")}
        elif "events" in order and session is not None:
            answer, _ = read_until_closed(session, args.wait)
            result = {"answer": answer.decode("utf-8", "replace")}
        print(json.dumps(result), flush=True)
        time.sleep(0)


if __name__ == "__main__":
    main()
