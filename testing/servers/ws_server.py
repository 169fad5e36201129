#!/usr/bin/python3
"""Scripted WebSocket peer for the client's WebSocket tests.

Listens on 127.0.0.1 (port 0 unless --port) and prints the port it got;
--tls DIR speaks TLS with the certificate http_server.py makes in DIR.
Every line it has to tell goes to the --log file. Stops when its standard
input closes.

--scenario picks the answer to the opening handshake:
  accept    101 with lower-case header names, then at once a text frame
            "hello"; afterwards every client frame is checked and logged as
            "frame <opcode> <length> <header hex> ok|bad" (ok: FIN, masked,
            and a text whose payload is one repeated character), and these
            client texts are commands:
              "fragments"  answers "one ", "two ", "three" in three frames
              "ping"       sends a ping carrying "abc", logs "pong <header hex>
                           <payload> <key hex>" of the answer
              "bigping", "fragping", "rsvtext"
                           sends a frame no client may accept (a 126-byte
                           ping, a ping without FIN, a text with RSV1) and
                           logs "answer <opcode> <payload hex>" of the reply
              "close"      sends a close frame, logs "close <header hex>
                           <payload hex>" of the client's answer and hangs up
  status200 answers 200 OK
  redirect  answers 302 to --location
  silent    101, then never sends anything
  endless   101, then header lines without end until the client hangs up
Each handshake is logged as "request <path> <host>".
"""
import argparse
import base64
import hashlib
import socketserver
import threading

import peer
from http_server import tls_context
from tls_echo_server import TLSServer

GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
ARGS = None
LOG_LOCK = threading.Lock()


def log(line):
    with LOG_LOCK, open(ARGS.log, "a") as out:
        out.write(line + "\n")


def recv_exact(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def read_request(sock):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = sock.recv(4096)
        if not chunk:
            raise EOFError
        data += chunk
    lines = data.split(b"\r\n\r\n")[0].decode().split("\r\n")
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    return lines[0].split(" ")[1], headers


def frame(opcode, payload, fin=True):
    head = bytes([(0x80 if fin else 0) | opcode])
    if len(payload) < 126:
        head += bytes([len(payload)])
    elif len(payload) < 65536:
        head += bytes([126]) + len(payload).to_bytes(2, "big")
    else:
        head += bytes([127]) + len(payload).to_bytes(8, "big")
    return head + payload


def read_frame(sock):
    """(opcode, fin, masked, header bytes without key, unmasked payload)"""
    head = recv_exact(sock, 2)
    length = head[1] & 0x7F
    if length == 126:
        head += recv_exact(sock, 2)
        length = int.from_bytes(head[2:4], "big")
    elif length == 127:
        head += recv_exact(sock, 8)
        length = int.from_bytes(head[2:10], "big")
    masked = bool(head[1] & 0x80)
    key = recv_exact(sock, 4) if masked else b"\0\0\0\0"
    payload = bytes(b ^ key[i % 4] for i, b in enumerate(recv_exact(sock, length)))
    return head[0] & 0x0F, bool(head[0] & 0x80), masked, head, key, payload


def valid(opcode, fin, masked, payload):
    if not (fin and masked):
        return False
    if opcode != 1:
        return True
    try:
        text = payload.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return len(set(text)) <= 1 or text in COMMANDS


BAD_FRAMES = {
    b"bigping": frame(9, b"p" * 126),
    b"fragping": frame(9, b"p", False),
    b"rsvtext": bytes([0xC1, 1]) + b"r",
}
COMMANDS = ("fragments", "ping", "close") + tuple(name.decode() for name in BAD_FRAMES)


def serve_frames(sock):
    sock.sendall(frame(1, b"hello"))
    while True:
        opcode, fin, masked, head, key, payload = read_frame(sock)
        verdict = "ok" if valid(opcode, fin, masked, payload) else "bad"
        log("frame %d %d %s %s" % (opcode, len(payload), head.hex(), verdict))
        if opcode == 1 and payload == b"fragments":
            sock.sendall(frame(1, b"one ", False) + frame(0, b"two ", False) + frame(0, b"three"))
        elif opcode == 1 and payload == b"ping":
            sock.sendall(frame(9, b"abc"))
            opcode, fin, masked, head, key, payload = read_frame(sock)
            log("pong %s %s %s" % (head.hex(), payload.decode(), key.hex()))
        elif opcode == 1 and payload in BAD_FRAMES:
            sock.sendall(BAD_FRAMES[payload])
            opcode, fin, masked, head, key, payload = read_frame(sock)
            log("answer %d %s" % (opcode, payload.hex()))
            return
        elif opcode == 1 and payload == b"close":
            sock.sendall(bytes([0x88, 0]))
            opcode, fin, masked, head, key, payload = read_frame(sock)
            log("close %s %s" % (head.hex(), payload.hex()))
            return


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        sock = self.request
        try:
            path, headers = read_request(sock)
            log("request %s %s" % (path, headers.get("host", "")))
            if ARGS.scenario == "status200":
                sock.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")
                sock.recv(1)
                return
            if ARGS.scenario == "redirect":
                sock.sendall(("HTTP/1.1 302 Found\r\nLocation: %s\r\nContent-Length: 0\r\n\r\n"
                              % ARGS.location).encode())
                sock.recv(1)
                return
            if ARGS.scenario == "endless":
                sock.sendall(b"HTTP/1.1 101 Switching Protocols\r\n")
                while True:
                    sock.sendall(b"x-pad: 0\r\n" * 64)
            accept = base64.b64encode(hashlib.sha1(headers["sec-websocket-key"].encode() + GUID).digest())
            sock.sendall(b"HTTP/1.1 101 Switching Protocols\r\nupgrade: websocket\r\n"
                         b"connection: Upgrade\r\nsec-websocket-accept: " + accept + b"\r\n\r\n")
            if ARGS.scenario == "silent":
                while sock.recv(4096):
                    pass
                return
            serve_frames(sock)
        except (OSError, EOFError, KeyError):
            pass


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls")
    parser.add_argument("--scenario", default="accept")
    parser.add_argument("--location", default="")
    parser.add_argument("--log", required=True)
    ARGS = parser.parse_args()
    try:
        server = TLSServer(("127.0.0.1", ARGS.port), Handler, tls_context(ARGS.tls, False) if ARGS.tls else None)
    except OSError:
        print(0, flush=True)
        return
    peer.serve(server)


if __name__ == "__main__":
    main()
