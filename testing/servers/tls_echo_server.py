#!/usr/bin/python3
"""Local TCP echo peer for the client's socket tests.

Listens on 127.0.0.1 (port 0 unless --port), prints the port it got and
sends every byte it receives straight back; a client that sends nothing
meets silence. With --tls DIR it speaks TLS with the server certificate
that http_server.py generates in DIR (ca.pem is its CA). Stops when its
standard input closes.
"""
import argparse
import socketserver

import peer
from http_server import tls_context


class Echo(socketserver.BaseRequestHandler):
    def handle(self):
        try:
            while True:
                data = self.request.recv(65536)
                if not data:
                    return
                self.request.sendall(data)
        except OSError:
            pass


class TLSServer(socketserver.ThreadingTCPServer):
    """A threading server that speaks TLS when given a context."""
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, handler, context):
        super().__init__(address, handler)
        self.context = context

    def get_request(self):
        sock, address = super().get_request()
        if self.context:
            sock = self.context.wrap_socket(sock, server_side=True)
        return sock, address

    def handle_error(self, request, client_address):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls")
    args = parser.parse_args()
    server = TLSServer(("127.0.0.1", args.port), Echo, tls_context(args.tls, False) if args.tls else None)
    peer.serve(server)


if __name__ == "__main__":
    main()
