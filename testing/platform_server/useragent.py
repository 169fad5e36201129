"""The statistics service's usage notices: the client posts a multipart form
whose one text part "formJson" holds {"deviceId", "clientVersion"} to
/useragent/open when it starts and to /useragent/close when it ends. Each
notice is kept (path and the formJson text) and answered 200 {}."""
import json
import threading

import multipart_body

PATHS = ("/useragent/open", "/useragent/close")

_lock = threading.Lock()
_notices = []


def handles(path):
    return path in PATHS


def route(handler, path, body):
    form = [part["data"].decode("utf-8", "replace")
            for part in multipart_body.parts(handler.headers.get("Content-Type"), body)
            if part["name"] == "formJson" and part["filename"] is None]
    with _lock:
        _notices.append({"path": path, "formJson": form[0] if form else None})
    handler.send_body(200, b"{}", "application/json")


def test_hook(handler, query):
    """GET /_test/useragent: the notices so far; ?reset=1 forgets them."""
    with _lock:
        answer = json.dumps({"notices": list(_notices)}).encode()
        if query.get("reset"):
            _notices.clear()
    handler.send_body(200, answer, "application/json")
