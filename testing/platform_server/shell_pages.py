"""What the client's page requests meet on a platform server: redirect
chains, HTML-only pages, HTML error pages, attachments, template style files
and error answers on demand.

  /_test/chain/<kind>/<n>/<name>?type=T&body=B&code=C
                  n > 0: redirect C (302 unless given) to hop n-1, the query
                  kept; kind "abs" names the next hop by its full address,
                  "rel" by "../<n-1>/<name>#m" (with the query before "#m"),
                  "scheme" by "quillgrid://127.0.0.1:<port>/_test/chain/abs/
                  <n-1>/<name>". n = 0: 200 with type T (text/html unless
                  given) and body B (a small page unless given).
  /_test/html-only
                  an HTML page for an Accept that names "text/html"; 406
                  otherwise
  /_test/html-error?code=N
                  an HTML page with status N (500 unless given)
  /_test/attachment/<path>?disposition=D&type=T&body=B
                  B ("attachment-bytes" unless given; "body=" for none) with
                  the header Content-Disposition D when given and the type T
                  (application/octet-stream unless given)
  /<tpl>/style/<id>?max_age=N
                  the style file of template <tpl>: "style:<tpl>:<id>" with
                  ETag (SHA-1 of the bytes), Last-Modified and max-age N (600
                  unless given); 304 when If-None-Match names the ETag or
                  If-Modified-Since equals Last-Modified
  /styles/<name>  404: an explicit style file address whose file is gone
  /_test/error?code=N&msg=M&detail=D&url=U&version=V&status=S&times=K&key=X
                  an error answer {"Exception": {"code", "msg", "detail",
                  "url", "version"}} of type application/x-orvi-error+json
                  with status S (500 unless given); with times=K only the
                  first K requests of key X (the path and code unless given)
                  get it, later ones {"path": ..., "count": ...} as
                  application/json
A second server on another port is a host the client has not configured.
"""
import hashlib
import json
import re
import threading
import urllib.parse

ERROR_TYPE = "application/x-orvi-error+json"
STYLE_LAST_MODIFIED = "Wed, 01 Jan 2025 00:00:00 GMT"
STYLE_PATH = re.compile(r"^/([^/]+)/style/([^/]+)$")


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.error_counts = {}

    def reset(self):
        with self.lock:
            self.error_counts = {}

    def count_error(self, key):
        with self.lock:
            self.error_counts[key] = self.error_counts.get(key, 0) + 1
            return self.error_counts[key]


STATE = State()


def first(query, name, default=""):
    return query.get(name, [default])[0]


def handles(path):
    return (path.startswith("/_test/chain/") or path.startswith("/_test/attachment/")
            or path in ("/_test/html-only", "/_test/html-error", "/_test/error")
            or path.startswith("/styles/") or bool(STYLE_PATH.match(path)))


def route(handler, path, query):
    if path.startswith("/_test/chain/"):
        return route_chain(handler, path, query)
    if path.startswith("/_test/attachment/"):
        return route_attachment(handler, query)
    if path == "/_test/html-only":
        return route_html_only(handler)
    if path == "/_test/html-error":
        return send_page(handler, int(first(query, "code", "500")), "服务器内部错误")
    if path == "/_test/error":
        return route_error(handler, path, query)
    if path.startswith("/styles/"):
        return handler.send_body(404, b"Not Found")
    return route_style(handler, STYLE_PATH.match(path), query)


def send_page(handler, code, text):
    html = "<html><head><title>%s</title></head><body>%s</body></html>" % (text, text)
    handler.send_body(code, html.encode("utf-8"), "text/html; charset=utf-8")


def route_chain(handler, path, query):
    parts = path.split("/")
    if len(parts) != 6 or not parts[4].isdigit():
        return handler.send_body(400, b"bad chain")
    kind, hops, name = parts[3], int(parts[4]), parts[5]
    if hops == 0:
        body = first(query, "body", "<html><body>chain end</body></html>")
        return handler.send_body(200, body.encode("utf-8"), first(query, "type", "text/html; charset=utf-8"))
    raw_query = urllib.parse.urlsplit(handler.path).query
    suffix = "?" + raw_query if raw_query else ""
    port = handler.server.server_address[1]
    if kind == "rel":
        location = "../%d/%s%s#m" % (hops - 1, name, suffix)
    elif kind == "scheme":
        location = "quillgrid://127.0.0.1:%d/_test/chain/abs/%d/%s%s" % (port, hops - 1, name, suffix)
    else:
        location = "http://127.0.0.1:%d/_test/chain/%s/%d/%s%s" % (port, kind, hops - 1, name, suffix)
    handler.send_body(int(first(query, "code", "302")), b"", "text/plain", [("Location", location)])


def route_html_only(handler):
    if "text/html" not in (handler.headers.get("Accept") or ""):
        return handler.send_body(406, b"Not Acceptable")
    send_page(handler, 200, "html only")


def route_attachment(handler, query):
    headers = []
    if "disposition" in query:
        headers.append(("Content-Disposition", first(query, "disposition")))
    body = first(query, "body", "attachment-bytes").encode("utf-8")
    handler.send_body(200, body, first(query, "type", "application/octet-stream"), headers)


def route_style(handler, match, query):
    body = ("style:%s:%s" % (match.group(1), match.group(2))).encode("utf-8")
    etag = '"%s"' % hashlib.sha1(body).hexdigest()
    headers = [("ETag", etag), ("Last-Modified", STYLE_LAST_MODIFIED),
               ("Cache-Control", "max-age=" + first(query, "max_age", "600"))]
    if (handler.headers.get("If-None-Match") == etag
            or handler.headers.get("If-Modified-Since") == STYLE_LAST_MODIFIED):
        return handler.send_body(304, b"", None, headers)
    handler.send_body(200, body, "application/octet-stream", headers)


def route_error(handler, path, query):
    code = int(first(query, "code", "7"))
    times = first(query, "times")
    if times:
        count = STATE.count_error(first(query, "key", "%s#%d" % (path, code)))
        if count > int(times):
            answer = json.dumps({"path": path, "count": count}).encode("utf-8")
            return handler.send_body(200, answer, "application/json")
    error = {"code": code, "msg": first(query, "msg", "服务器错误"), "detail": first(query, "detail"),
             "url": first(query, "url"), "version": first(query, "version")}
    body = json.dumps({"Exception": error}, ensure_ascii=False).encode("utf-8")
    handler.send_body(int(first(query, "status", "500")), body, ERROR_TYPE)
