#!/usr/bin/python3
"""Local HTTP proxy: forwards absolute-URL requests and tunnels CONNECT.

Every host name is reached at 127.0.0.1, so a test can use a name that only
the proxy can "resolve" to show the proxy was used. Forwarded answers carry
"X-Quill-Proxy: http". With --user U --password P it demands Basic proxy
authentication. Prints its port; stops when standard input closes.
"""
import argparse
import base64
import http.server
import select
import socket
import urllib.parse

import peer


class ProxyHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    credentials = None

    def log_message(self, *args):
        pass

    def authorised(self):
        if not self.credentials:
            return True
        expected = "Basic " + base64.b64encode(self.credentials.encode()).decode()
        if self.headers.get("Proxy-Authorization") == expected:
            return True
        self.send_response(407)
        self.send_header("Proxy-Authenticate", 'Basic realm="quill"')
        self.send_header("Content-Length", "0")
        self.end_headers()
        return False

    def do_CONNECT(self):
        if not self.authorised():
            return
        port = int(self.path.rsplit(":", 1)[1])
        upstream = socket.create_connection(("127.0.0.1", port))
        self.send_response(200, "Connection established")
        self.end_headers()
        relay(self.connection, upstream)
        self.close_connection = True

    def forward(self):
        if not self.authorised():
            return
        url = urllib.parse.urlsplit(self.path)
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        upstream = socket.create_connection(("127.0.0.1", url.port or 80))
        target = url.path + ("?" + url.query if url.query else "")
        lines = ["%s %s HTTP/1.1" % (self.command, target or "/")]
        for name, value in self.headers.items():
            if name.lower() not in ("proxy-authorization", "proxy-connection", "connection"):
                lines.append("%s: %s" % (name, value))
        lines.append("Connection: close")
        upstream.sendall(("\r\n".join(lines) + "\r\n\r\n").encode("latin-1") + body)
        answer = b""
        while True:
            chunk = upstream.recv(65536)
            if not chunk:
                break
            answer += chunk
        upstream.close()
        head, _, rest = answer.partition(b"\r\n\r\n")
        self.wfile.write(head + b"\r\nX-Quill-Proxy: http\r\n\r\n" + rest)
        self.close_connection = True

    do_GET = do_POST = do_PUT = do_DELETE = forward


def relay(a, b):
    sockets = [a, b]
    while True:
        readable, _, _ = select.select(sockets, [], [], 30)
        if not readable:
            return
        for s in readable:
            data = s.recv(65536)
            if not data:
                return
            (b if s is a else a).sendall(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--user")
    parser.add_argument("--password", default="")
    args = parser.parse_args()
    if args.user:
        ProxyHandler.credentials = "%s:%s" % (args.user, args.password)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), ProxyHandler)
    server.daemon_threads = True
    peer.serve(server)


if __name__ == "__main__":
    main()
