#!/usr/bin/python3
"""Local HTTP(S) peer for the client's HTTP tests.

Listens on 127.0.0.1 (port 0 unless --port) and prints the port it got.
With --tls DIR it serves HTTPS with a server certificate signed by a CA that
it generates in DIR (ca.pem) with the openssl command line; --tls10 limits
the server to TLS 1.0. Stops when its standard input closes.

Routes:
  /echo              JSON of method, path, headers and body of the request
  /status/N          answers status N; 500 carries a JSON body
  /redirect?to=URL   302 to URL (code=N picks another redirect status)
  /loop              302 to itself
  /cookies           two Set-Cookie headers
  /gbk               a GBK text with charset=GBK
  /gzip, /deflate    "compressed body" with that Content-Encoding
  /big               256 KiB of "x"
  /bomb?mib=N        deflate of N MiB of zero bytes (a few KiB on the wire)
  /drip?gap=S&count=N  N bytes of "x", one every S seconds after the headers
  /png               a 2 x 2 PNG picture
  /bytes/N           N bytes of "x" as image/png
"""
import argparse
import http.server
import json
import os
import ssl
import subprocess
import time
import urllib.parse
import struct
import zlib
import gzip

import peer


def tiny_png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"\xff\x00\x00" * 2 for _ in range(2))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, code, body, content_type="text/plain; charset=utf-8", headers=()):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def route(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        body = self.read_body()
        if url.path == "/echo":
            answer = {"method": self.command, "path": self.path,
                      "headers": {k.lower(): v for k, v in self.headers.items()},
                      "body": body.decode("utf-8", "replace")}
            return self.send_body(200, json.dumps(answer).encode(), "application/json")
        if url.path.startswith("/status/"):
            code = int(url.path.split("/")[2])
            if code == 500:
                return self.send_body(500, b'{"error":"broken"}', "application/json; charset=utf-8")
            return self.send_body(code, b"status %d" % code)
        if url.path == "/redirect":
            code = int(query.get("code", ["302"])[0])
            return self.send_body(code, b"", headers=[("Location", query["to"][0])])
        if url.path == "/loop":
            return self.send_body(302, b"", headers=[("Location", "/loop")])
        if url.path == "/cookies":
            return self.send_body(200, b"ok", headers=[("Set-Cookie", "a=1; Path=/"),
                                                       ("Set-Cookie", "b=2; Path=/x")])
        if url.path == "/gbk":
            return self.send_body(200, "中文".encode("gbk"), "text/plain; charset=GBK")
        if url.path == "/gzip":
            return self.send_body(200, gzip.compress(b"compressed body"), headers=[("Content-Encoding", "gzip")])
        if url.path == "/deflate":
            return self.send_body(200, zlib.compress(b"compressed body"), headers=[("Content-Encoding", "deflate")])
        if url.path == "/big":
            return self.send_body(200, b"x" * 262144)
        if url.path == "/bomb":
            return self.send_body(200, deflate_zeros(int(query["mib"][0])), headers=[("Content-Encoding", "deflate")])
        if url.path == "/drip":
            return self.drip(float(query["gap"][0]), int(query["count"][0]))
        if url.path == "/png":
            return self.send_body(200, tiny_png(), "image/png")
        if url.path.startswith("/bytes/"):
            return self.send_body(200, b"x" * int(url.path.split("/")[2]), "image/png")
        return self.send_body(404, b"not found")

    def drip(self, gap, count):
        self.send_response(200)
        self.send_header("Content-Length", str(count))
        self.end_headers()
        for _ in range(count):
            self.wfile.write(b"x")
            self.wfile.flush()
            time.sleep(gap)

    do_GET = do_POST = do_PUT = do_DELETE = route


def deflate_zeros(mib):
    packer = zlib.compressobj(9)
    chunk = bytes(1 << 20)
    return b"".join(packer.compress(chunk) for _ in range(mib)) + packer.flush()


def make_certificates(folder):
    def run(*args):
        subprocess.run(["openssl", *args], cwd=folder, check=True, capture_output=True)
    if os.path.exists(os.path.join(folder, "server.pem")):
        return
    run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
        "-days", "2", "-subj", "/CN=Quill Test CA")
    run("req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
        "-subj", "/CN=localhost")
    with open(os.path.join(folder, "san.ext"), "w") as ext:
        ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n")
    run("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
        "-out", "server.pem", "-days", "2", "-extfile", "san.ext")


def tls_context(folder, tls10):
    make_certificates(folder)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    if tls10:
        context.set_ciphers("DEFAULT:@SECLEVEL=0")
        context.minimum_version = ssl.TLSVersion.TLSv1
        context.maximum_version = ssl.TLSVersion.TLSv1
    context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
    return context


class TLSHTTPServer(http.server.ThreadingHTTPServer):
    """A threading HTTP server that speaks TLS when given a context; the
    handshake runs on the request's own thread."""
    daemon_threads = True

    def __init__(self, address, handler, context):
        super().__init__(address, handler)
        self.context = context

    def get_request(self):
        sock, address = super().get_request()
        if self.context:
            sock = self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False)
        return sock, address

    def handle_error(self, request, client_address):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls")
    parser.add_argument("--tls10", action="store_true")
    args = parser.parse_args()
    context = tls_context(args.tls, args.tls10) if args.tls else None
    server = TLSHTTPServer(("127.0.0.1", args.port), Handler, context)
    peer.serve(server)


if __name__ == "__main__":
    main()
