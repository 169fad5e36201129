#!/usr/bin/python3
"""Local SOCKS5 proxy (RFC 1928, no authentication, CONNECT only).

Every host name is reached at 127.0.0.1, so a test can use a name that only
the proxy can "resolve" to show the proxy was used. Prints its port; stops
when standard input closes.
"""
import socketserver
import socket
import struct
import select

import peer


class Socks5Handler(socketserver.BaseRequestHandler):
    def handle(self):
        client = self.request
        version, count = client.recv(2)
        client.recv(count)
        client.sendall(b"\x05\x00")
        version, command, _, kind = client.recv(4)
        if kind == 1:
            client.recv(4)
        elif kind == 3:
            client.recv(client.recv(1)[0])
        elif kind == 4:
            client.recv(16)
        port = struct.unpack("!H", client.recv(2))[0]
        if command != 1:
            client.sendall(b"\x05\x07\x00\x01" + b"\x00" * 6)
            return
        try:
            upstream = socket.create_connection(("127.0.0.1", port))
        except OSError:
            client.sendall(b"\x05\x05\x00\x01" + b"\x00" * 6)
            return
        client.sendall(b"\x05\x00\x00\x01\x7f\x00\x00\x01" + struct.pack("!H", port))
        sockets = [client, upstream]
        while True:
            readable, _, _ = select.select(sockets, [], [], 30)
            if not readable:
                break
            for s in readable:
                data = s.recv(65536)
                if not data:
                    upstream.close()
                    return
                (upstream if s is client else client).sendall(data)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    server = Server(("127.0.0.1", 0), Socks5Handler)
    peer.serve(server)


if __name__ == "__main__":
    main()
