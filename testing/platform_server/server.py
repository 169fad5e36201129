#!/usr/bin/python3
"""Local platform server for the client's tests and the demo run.

Listens on 127.0.0.1 (--host picks another loopback address; port 0
unless --port), prints the port it got and
stops when its standard input closes. Its data lives in SQLite in a
temporary folder of its own (--data picks the folder).

Test routes (everything under /_test/):
  /_test/log              the last request before this one: {"method",
                          "path", "headers": raw header lines in order,
                          "body": the body as text (UTF-8, replaced), "notes"
                          (when any) what the save route noticed since the
                          last reset (biz_forms.py), and
                          for a multipart body "parts": [{"name",
                          "filename" (null for a text part), "type",
                          "text" (UTF-8, replaced)}] in order};
                          with all=1 every request since the last reset,
                          {"requests": [...]}
  /_test/reset            forgets the logged requests, the open API's state
                          and the message service's data (msg_service.py: the
                          message centre's login, synchronisation, push link
                          and icons, with their hooks under /_test/msg/)
  /_test/status?code=N&type=T&body=B
                          any status, content type and body
  /_test/cached?body=B&etag=1&lm=1&max_age=N
                          a style file with ETag (SHA-1 of the body),
                          Last-Modified and max-age as asked; 304 when
                          If-None-Match names the ETag
  /_test/redirect?code=N&to=URL&cookie=C
                          redirect N (302 unless given) to URL, with an
                          optional Set-Cookie C
  /_test/cookies?set=C&set2=C2
                          one Set-Cookie per "set", one Set-Cookie2 per "set2"
  /_test/silent?ms=N      accepts and says nothing for N ms (default 5000)
  /_test/close            closes the connection without an answer
  /_test/gzip, /_test/deflate
                          "compressed body" with that Content-Encoding
  /_test/gbk-html         GBK HTML without a header charset whose meta
                          (after a comment) says gbk
  /_test/utf16-bom        "中文" as UTF-16LE with its byte-order mark
  /_test/resource-rule    {"resourceRule": the business application's rules}
Page requests of the application shell (redirect chains, HTML-only and
HTML error pages, attachments, style files, error answers on demand): see
shell_pages.py; the demo application of `make run` (its sales application
with --demo, its hook under /_test/demo): see demo_pages.py.
Update packages (/update/<kind>/...): see update_packages.py; form lists
for pushed commands (/push/...): see push_pages.py.
The platform's open API: see openapi.py; the login of the server's own
application under /app/: see app_login.py (hooks under /_test/applogin);
its resource rules, records, files, barcodes and form options, with the
barcode hook under /_test/barcode: see biz_app.py; its templates, forms, lists and designer pages, with their hooks under
/_test/bizforms: see biz_forms.py; its shape-form templates and forms, with
their hook under /_test/shapeforms: see shape_forms.py; its data interfaces (runs, definitions, the
catalogue), with their hooks under /_test/datainterfaces: see data_interfaces.py (runs held
unanswered under /_test/heldqueries: see held_queries.py); its
folder catalogue and navigation page, with their hook under /_test/folders:
see catalog_tree.py; the template designer's pages and the record pages of
form dialogs under /design/, with their hook under /_test/design: see
design_pages.py; the expression editor's function catalogues, with their
hook under /_test/expressions: see expression_funcs.py; the file records of
template 文件, with their hook under /_test/files: see file_records.py; the
administration's system service records and EDI channels under /admin/, with
their hook under /_test/adminservices: see admin_services.py. The workflow engine and progress page, with their hook under
/_test/workflow: see workflow_pages.py.
The folder page of that catalogue, the folder class template and the
deletion of folders and entries, with their hook under /_test/folderpage:
see folder_pages.py.
The registered external databases and the source template of their
designer, with their hook under /_test/foreignsources: see
foreign_sources.py.
The organisation (template 组织机构, its departments and posts), with its
hook under /_test/adminorg: see admin_org.py.
The remote templates of the API data sources, with their
hook under /_test/apisources: see api_sources.py.
Errors of the server's own routes answer 500 with the bare content type
application/x-orvi-error+json and {"Exception": {"code", "msg", "detail", "url"}}.
"""
import argparse
import gzip
import http.server
import hashlib
import json
import os
import ssl
import subprocess
import re
import socket
import sqlite3
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "servers"))
import admin_services  # noqa: E402
import admin_users  # noqa: E402
import admin_org  # noqa: E402
import admin_privileges  # noqa: E402
import app_login  # noqa: E402
import biz_app  # noqa: E402
import biz_forms  # noqa: E402
import call_center  # noqa: E402
import catalog_tree  # noqa: E402
import data_interfaces  # noqa: E402
import demo_pages  # noqa: E402
import design_pages  # noqa: E402
import expression_funcs  # noqa: E402
import file_records  # noqa: E402
import folder_pages  # noqa: E402
import foreign_sources  # noqa: E402
import held_queries  # noqa: E402
import api_sources  # noqa: E402
import http_server  # noqa: E402
import list_actions  # noqa: E402
import msg_service  # noqa: E402
import multipart_body  # noqa: E402
import openapi  # noqa: E402
import peer  # noqa: E402
import push_pages  # noqa: E402
import query_stats  # noqa: E402
import shape_forms  # noqa: E402
import shell_pages  # noqa: E402
import update_packages  # noqa: E402
import useragent  # noqa: E402
import workflow_pages  # noqa: E402

ERROR_TYPE = "application/x-orvi-error+json"


class Store:
    """The server's data: one SQLite file, one connection per call."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "platform.sqlite")
        self.lock = threading.Lock()
        with self.connect() as db:
            db.execute("CREATE TABLE IF NOT EXISTS request_log ("
                       "id INTEGER PRIMARY KEY, method TEXT, path TEXT, headers TEXT, body BLOB)")

    def connect(self):
        db = sqlite3.connect(self.path)
        # Every request is logged in its own transaction: waiting for the disk
        # at each one costs more than the whole request, and a server's data
        # need survive no more than the end of its process (the journal still
        # undoes a transaction that a killed server left open).
        db.execute("PRAGMA synchronous=OFF")
        return db

    def log_request(self, method, path, header_lines, body):
        with self.lock, self.connect() as db:
            db.execute("INSERT INTO request_log (method, path, headers, body) VALUES (?, ?, ?, ?)",
                       (method, path, json.dumps(header_lines), body))

    def last_request(self):
        requests = self.all_requests()
        return requests[-1] if requests else {}

    def all_requests(self):
        with self.lock, self.connect() as db:
            rows = db.execute("SELECT method, path, headers, body FROM request_log ORDER BY id").fetchall()
        return [logged_request(row[0], row[1], json.loads(row[2]), bytes(row[3])) for row in rows]

    def reset(self):
        with self.lock, self.connect() as db:
            db.execute("DELETE FROM request_log")


def logged_request(method, path, header_lines, body):
    request = {"method": method, "path": path, "headers": header_lines, "body": body.decode("utf-8", "replace")}
    content_type = next((line.partition(":")[2].strip() for line in header_lines
                         if line.partition(":")[0].strip().lower() == "content-type"), "")
    if content_type.lower().startswith("multipart/"):
        request["parts"] = [{"name": part["name"], "filename": part["filename"], "type": part["type"],
                             "text": part["data"].decode("utf-8", "replace")}
                            for part in multipart_body.parts(content_type, body)]
    return request


def collapse_path(path):
    """UTF-8 path with "//" runs collapsed to one "/"."""
    return re.sub("/{2,}", "/", urllib.parse.unquote(path, encoding="utf-8"))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, code, body, content_type="text/plain; charset=utf-8", headers=()):
        self.send_response(code)
        if content_type:
            self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def send_error_body(self, code, msg, detail=""):
        body = json.dumps({"Exception": {"code": code, "msg": msg, "detail": detail, "url": self.path}},
                          ensure_ascii=False).encode("utf-8")
        self.send_body(500, body, ERROR_TYPE)

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return biz_forms.read_body(self, length) if length else b""

    def raw_header_lines(self):
        return [line.rstrip("\r\n") for line in self.headers.as_string().splitlines() if line.strip()]

    def route(self):
        url = urllib.parse.urlsplit(self.path)
        path = collapse_path(url.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        body = self.read_body()
        if body is None:
            self.close_connection = True
            return
        if path == "/_test/log":
            store = self.server.store
            log = {"requests": store.all_requests()} if first(query, "all") else store.last_request()
            notes = biz_forms.notes()
            if notes:
                log["notes"] = notes
            return self.send_body(200, json.dumps(log).encode(), "application/json")
        self.server.store.log_request(self.command, self.path, self.raw_header_lines(), body)
        if self.server.msg.handles(path):
            return self.server.msg.route(self, path, body)
        if update_packages.handles(path):
            return update_packages.route(self, path, query)
        handler = TEST_ROUTES.get(path)
        if handler:
            return handler(self, query)
        if admin_org.handles(self):
            return admin_org.route(self, query, body, biz_app.RESOURCE_RULE)
        # The shell's page requests.
        if shell_pages.handles(path):
            return shell_pages.route(self, path, query)
        if openapi.handles(path):
            return openapi.route(self, path, body)
        if file_records.handles(self):
            return file_records.route(self, body)
        if folder_pages.handles(self):
            return folder_pages.route(self, body)
        if catalog_tree.handles(self):
            return catalog_tree.route(self, body)
        if held_queries.handles(self) and held_queries.hold(self):
            return
        if data_interfaces.handles(self):
            return data_interfaces.route(self, query, body)
        if foreign_sources.handles(self):
            return foreign_sources.route(self, query, body)
        if api_sources.handles(self):
            return api_sources.route(self, query, body)
        if design_pages.handles(self):
            return design_pages.route(self, query, body)
        if expression_funcs.handles(self):
            return expression_funcs.route(self)
        if call_center.handles(path):
            return call_center.route(self)
        if shape_forms.handles(self):
            return shape_forms.route(self, query)
        if workflow_pages.handles(self):
            return workflow_pages.route(self, biz_app.RESOURCE_RULE)
        if query_stats.handles(self):
            return query_stats.route(self, query, body)
        if list_actions.handles(self):
            return list_actions.route(self, query, body)
        if biz_forms.handles(self):
            return biz_forms.route(self, query, body, biz_app.RESOURCE_RULE)
        if biz_app.handles(path):
            return biz_app.route(self, path, query, body)
        if app_login.handles(path):
            return app_login.route(self, path, body)
        if demo_pages.handles(path):
            return demo_pages.route(self, path)
        if admin_users.handles(path):
            return admin_users.route(self, path, body)
        if admin_privileges.handles(path):
            return admin_privileges.route(self, path, body)
        if admin_services.handles(self):
            return admin_services.route(self, body)
        if push_pages.handles(path):
            return push_pages.route(self, path, query)
        if useragent.handles(path):
            return useragent.route(self, path, body)
        return self.send_error_body(404, "未找到资源[%s]" % path)

    def do_GET(self):
        self.route()

    do_POST = do_PUT = do_DELETE = do_HEAD = do_GET


def first(query, name, default=""):
    return query.get(name, [default])[0]


def route_reset(handler, query):
    handler.server.store.reset()
    handler.server.msg.reset()
    held_queries.STATE.reset()
    openapi.STATE.reset()
    app_login.STATE.reset()
    shell_pages.STATE.reset()
    biz_forms.STATE.reset()
    shape_forms.STATE.reset()
    data_interfaces.STATE.reset()
    catalog_tree.STATE.reset()
    folder_pages.STATE.reset()
    design_pages.STATE.reset()
    expression_funcs.STATE.reset()
    file_records.STATE.reset()
    biz_app.BARCODE_STATE.reset()
    admin_services.STATE.reset()
    workflow_pages.STATE.reset()
    query_stats.STATE.reset()
    list_actions.STATE.reset()
    admin_users.STATE.reset()
    admin_org.STATE.reset()
    admin_privileges.STATE.reset()
    foreign_sources.STATE.reset()
    api_sources.STATE.reset()
    handler.send_body(200, b"")


def route_resource_rule(handler, query):
    handler.send_body(200, json.dumps({"resourceRule": biz_app.RESOURCE_RULE}, ensure_ascii=False).encode("utf-8"),
                      "application/json")


def route_status(handler, query):
    handler.send_body(int(first(query, "code", "200")), first(query, "body").encode("utf-8"),
                      first(query, "type", "text/plain; charset=utf-8"))


def route_cached(handler, query):
    body = first(query, "body", "style-bytes").encode("utf-8")
    etag = '"%s"' % hashlib.sha1(body).hexdigest()
    headers = []
    if first(query, "etag", "1") == "1":
        headers.append(("ETag", etag))
    if first(query, "lm", "1") == "1":
        headers.append(("Last-Modified", "Wed, 01 Jan 2025 00:00:00 GMT"))
    if first(query, "max_age"):
        headers.append(("Cache-Control", "max-age=" + first(query, "max_age")))
    if handler.headers.get("If-None-Match") == etag:
        handler.send_body(304, b"", None, headers)
        return
    handler.send_body(200, body, "text/css", headers)


def route_redirect(handler, query):
    headers = [("Location", first(query, "to"))]
    if first(query, "cookie"):
        headers.append(("Set-Cookie", first(query, "cookie")))
    handler.send_body(int(first(query, "code", "302")), b"", "text/plain", headers)


def route_cookies(handler, query):
    headers = [("Set-Cookie", c) for c in query.get("set", [])]
    headers += [("Set-Cookie2", c) for c in query.get("set2", [])]
    handler.send_body(200, b"ok", "text/plain", headers)


def route_silent(handler, query):
    time.sleep(int(first(query, "ms", "5000")) / 1000.0)
    handler.close_connection = True


def route_close(handler, query):
    handler.close_connection = True


def route_gzip(handler, query):
    handler.send_body(200, gzip.compress(b"compressed body"), "text/plain", [("Content-Encoding", "gzip")])


def route_deflate(handler, query):
    handler.send_body(200, zlib.compress(b"compressed body"), "text/plain", [("Content-Encoding", "deflate")])


def route_gbk_html(handler, query):
    html = ('<!-- <meta http-equiv="Content-Type" content="text/html; charset=utf-8"> -->'
            '<html><head><meta http-equiv="Content-Type" content="text/html; charset=gbk">'
            '</head><body>中文</body></html>')
    handler.send_body(200, html.encode("gbk"), "text/html")


def route_utf16_bom(handler, query):
    handler.send_body(200, b"\xff\xfe" + "中文".encode("utf-16-le"), "text/plain")


TEST_ROUTES = {
    "/_test/reset": route_reset,
    "/_test/openapi": openapi.test_hook,
    "/_test/applogin": app_login.test_hook,
    "/_test/bizforms": biz_forms.test_hook,
    "/_test/workflow": workflow_pages.test_hook,
    "/_test/shapeforms": shape_forms.test_hook,
    "/_test/datainterfaces": data_interfaces.test_hook,
    "/_test/heldqueries": held_queries.test_hook,
    "/_test/folders": catalog_tree.test_hook,
    "/_test/folderpage": folder_pages.test_hook,
    "/_test/design": design_pages.route_hooks,
    "/_test/foreignsources": foreign_sources.test_hook,
    "/_test/apisources": api_sources.test_hook,
    "/_test/expressions": expression_funcs.test_hook,
    "/_test/files": file_records.test_hook,
    "/_test/barcode": biz_app.test_hook,
    "/_test/demo": demo_pages.demo_hook,
    "/_test/adminservices": admin_services.test_hook,
    "/_test/listactions": list_actions.test_hook,
    "/_test/adminusers": admin_users.test_hook,
    "/_test/adminorg": admin_org.test_hook,
    "/_test/adminprivileges": admin_privileges.test_hook,
    "/_test/status": route_status,
    "/_test/useragent": useragent.test_hook,
    "/_test/redirect": route_redirect,
    "/_test/cached": route_cached,
    "/_test/cookies": route_cookies,
    "/_test/silent": route_silent,
    "/_test/close": route_close,
    "/_test/gzip": route_gzip,
    "/_test/deflate": route_deflate,
    "/_test/gbk-html": route_gbk_html,
    "/_test/utf16-bom": route_utf16_bom,
    "/_test/resource-rule": route_resource_rule,
}


def ca_signed_context(folder):
    return http_server.tls_context(folder, False)


def self_signed_context(folder):
    if not os.path.exists(os.path.join(folder, "self.pem")):
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "self.key",
                        "-out", "self.pem", "-days", "2", "-subj", "/CN=localhost",
                        "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"],
                       cwd=folder, check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, "self.pem"), os.path.join(folder, "self.key"))
    return context


class Server(http_server.TLSHTTPServer):
    def __init__(self, address, store, context=None, msg=None):
        super().__init__(address, Handler, context)
        self.store = store
        # A second listener on the same data shares the message service.
        self.msg = msg or msg_service.MsgService(store)
        self.demo = False
        # With --demo: the plain address of the demo application, which the
        # member sites' app list names, so that a message's 详情 opens there.
        self.demo_app = None

    def get_request(self):
        sock, address = super().get_request()
        # Headers and body leave in separate writes; without this a delayed
        # acknowledgement holds every body back by tens of milliseconds.
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        return sock, address


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--data")
    parser.add_argument("--tls")
    parser.add_argument("--self-signed")
    parser.add_argument("--demo", action="store_true", help="also hold the sales application of demo_pages.py")
    parser.add_argument("--member-tls", help="also serve the same data over TLS on a second port, printed on the "
                        "second line, with a self-signed certificate made in this folder (self.pem)")
    args = parser.parse_args()
    folder = args.data or tempfile.mkdtemp(prefix="platform-server-")
    context = None
    if args.tls:
        context = ca_signed_context(args.tls)
    elif args.self_signed:
        context = self_signed_context(args.self_signed)
    store = Store(folder)
    openapi.STATE.prepare(store)
    biz_app.prepare(store)
    biz_forms.prepare(store)
    biz_forms.WORKFLOW = workflow_pages
    biz_forms.AUTO_CODE = data_interfaces.saved_code
    shape_forms.prepare(store)
    catalog_tree.prepare(store)
    folder_pages.prepare(store)
    file_records.prepare(store)
    admin_services.prepare(store)
    server = Server((args.host, args.port), store, context)
    if args.demo:
        demo_pages.prepare(server)
        server.demo_app = "http://%s:%d/app/" % (args.host, server.server_address[1])
    more = []
    if args.member_tls:
        member = Server((args.host, 0), store, self_signed_context(args.member_tls), server.msg)
        member.demo = server.demo
        member.demo_app = server.demo_app
        more.append(member)
    peer.serve(server, *more)


if __name__ == "__main__":
    main()
