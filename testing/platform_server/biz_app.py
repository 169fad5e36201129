"""The business application under /app/: its resource rules and the
records, files, barcodes and form options that its pages address through
them. These routes answer without a session (the login routes of
app_login.py guard the rest of /app/); the files live in SQLite.

RESOURCE_RULE is what the application's pages receive as "resourceRule"
(/app/entry, and /_test/resource-rule for tests without a session):

  form           /app/{templateName}/{formId}
  formList       /app/{templateName}/list
  blankForm      /app/{templateName}/new
  template       /app/{templateName}/template
  file           /app/{templateName}/file/{fileId}
  fileList       /app/{templateName}/file
  formOption     /app/{templateName}/{formId}/options
  formListState  /app/{templateName}/listState
  query          /app/query/{templateName}
  systemVariableList  /app/sysvars
  dudedododQuery /app/dudedodod/{templateName}
  dudedododPinboard /app/dudedodod/pinboard?templateId={templateId}&templateName={templateName}

  POST /app/<tpl>/file        multipart: part "file" (a file part), then the
                              text "templateName"; stores the file and
                              answers {"fileId", "objectId", "fileName",
                              "fileType" (the extension without its dot),
                              "fileSize"} with numeric ids (a file is a
                              record of its template: objectId is fileId)
  GET  /app/<tpl>/file/<id>   the bytes with their type, an ETag (SHA-1 of
                              the bytes) and a fixed Last-Modified, so that
                              the client's HTTP cache keeps them; 304 when
                              If-None-Match names the ETag (the picture hooks
                              of biz_forms.py delay it or answer 404)
  GET  /app/barcode/file/barcode/<type>?msg=M&height=H&dpi=D&moduleWidth=W
                              a small grey PNG of M's bits; H, D and W are
                              any float texts (400 otherwise); the request
                              log shows each barcode path
  /_test/barcode?width=N&delay_ms=D&fail=1
                              the next barcode PNG is N pixels wide (its
                              bits repeated) and is answered after D ms;
                              with fail the next barcode fails (500,
                              "条形码生成失败")
  GET  /app/<tpl>/<id>        a stored file as a record: the bytes (as the
                              file download) to an Accept naming
                              "application/octet-stream", else its JSON as
                              the upload answered it (application/json)
  DELETE /app/<tpl>/<id>      removes the stored file; an unknown id is a
                              no-op; answers {}
  POST /app/<tpl>/<id>/options, POST /app/<tpl>/listState
                              multipart text "optionsJson": answers the
                              state properties {"templateName", ["formId",]
                              "options": the options read back}
  GET  /app/dudedodod/<tpl>   the DudeDodod query page: static HTML that sets
                              three cookies, "dudeQuery" for its own host
                              (a fresh value each time), "orviToken" for its
                              host and "dudeElsewhere" for other.example
  GET  /app/dudedodod/pinboard?templateId=I&templateName=N
                              the DudeDodod dashboard designer page of
                              template N (id I): static HTML that sets the
                              same three cookies ("dudePinboard" for its own
                              host) and has a button "关闭" calling
                              window.close()
Anything else under these shapes answers 404.
"""
import hashlib
import html
import json
import re
import struct
import threading
import time
import zlib

import biz_forms
import multipart_body

RESOURCE_RULE = [
    {"name": "form", "url": "/app/{templateName}/{formId}", "caption": "表单"},
    {"name": "formList", "url": "/app/{templateName}/list", "caption": "总表"},
    {"name": "blankForm", "url": "/app/{templateName}/new", "caption": "新建表单"},
    {"name": "template", "url": "/app/{templateName}/template", "caption": "模板"},
    {"name": "file", "url": "/app/{templateName}/file/{fileId}", "caption": "附件"},
    {"name": "fileList", "url": "/app/{templateName}/file", "caption": "上传附件"},
    {"name": "formOption", "url": "/app/{templateName}/{formId}/options", "caption": "表单选项"},
    {"name": "formListState", "url": "/app/{templateName}/listState", "caption": "总表状态"},
    {"name": "query", "url": "/app/query/{templateName}", "caption": "查询"},
    {"name": "systemVariableList", "url": "/app/sysvars", "caption": "系统变量"},
    {"name": "dudedododQuery", "url": "/app/dudedodod/{templateName}", "caption": "DudeDodod"},
    {"name": "dudedododPinboard", "url": "/app/dudedodod/pinboard?templateId={templateId}&templateName={templateName}",
     "caption": "Dudedodod看板"},
]

UPLOAD = re.compile(r"^/app/([^/]+)/file$")
DOWNLOAD = re.compile(r"^/app/([^/]+)/file/(\d+)$")
BARCODE = re.compile(r"^/app/barcode/file/barcode/([^/]+)$")
RECORD = re.compile(r"^/app/([^/]+)/(\d+)$")
FORM_OPTIONS = re.compile(r"^/app/([^/]+)/(\d+)/options$")
LIST_STATE = re.compile(r"^/app/([^/]+)/listState$")
DUDEDODOD = re.compile(r"^/app/dudedodod/([^/]+)$")
PINBOARD = "/app/dudedodod/pinboard"
LAST_MODIFIED = "Wed, 01 Jan 2025 00:00:00 GMT"
ROUTES = (UPLOAD, DOWNLOAD, BARCODE, RECORD, FORM_OPTIONS, LIST_STATE, DUDEDODOD)


def prepare(store):
    with store.lock, store.connect() as db:
        db.execute("CREATE TABLE IF NOT EXISTS app_files (id INTEGER PRIMARY KEY AUTOINCREMENT, template TEXT, "
                   "name TEXT, type TEXT, data BLOB)")


def handles(path):
    return any(pattern.match(path) for pattern in ROUTES)


def route(handler, path, query, body):
    store = handler.server.store
    command = handler.command
    if BARCODE.match(path) and command == "GET":
        return barcode(handler, BARCODE.match(path).group(1), query)
    if path == PINBOARD and command == "GET":
        return pinboard_page(handler, query)
    if DUDEDODOD.match(path) and command == "GET":
        return dudedodod_page(handler, DUDEDODOD.match(path).group(1))
    if UPLOAD.match(path) and command == "POST":
        return upload(handler, store, UPLOAD.match(path).group(1), body)
    if DOWNLOAD.match(path) and command == "GET":
        return download(handler, find_file(store, int(DOWNLOAD.match(path).group(2))))
    if RECORD.match(path) and command == "GET":
        return record(handler, find_file(store, int(RECORD.match(path).group(2))))
    if RECORD.match(path) and command == "DELETE":
        with store.lock, store.connect() as db:
            db.execute("DELETE FROM app_files WHERE id = ?", (int(RECORD.match(path).group(2)),))
        return send_json(handler, {})
    if FORM_OPTIONS.match(path) and command == "POST":
        match = FORM_OPTIONS.match(path)
        return options(handler, body, {"templateName": match.group(1), "formId": match.group(2)})
    if LIST_STATE.match(path) and command == "POST":
        return options(handler, body, {"templateName": LIST_STATE.match(path).group(1)})
    return handler.send_error_body(404, "未找到资源[%s]" % path)


def send_json(handler, value):
    handler.send_body(200, json.dumps(value, ensure_ascii=False).encode("utf-8"), "application/json")


def upload(handler, store, tpl, body):
    biz_forms.upload_delay()
    parts = multipart_body.parts(handler.headers.get("Content-Type"), body)
    names = [part["name"] for part in parts]
    if names != ["file", "templateName"] or parts[0]["filename"] is None:
        return handler.send_error_body(400, "上传附件需要依次提交file和templateName", json.dumps(names))
    file = parts[0]
    with store.lock, store.connect() as db:
        cursor = db.execute("INSERT INTO app_files (template, name, type, data) VALUES (?, ?, ?, ?)",
                            (tpl, file["filename"], file["type"], file["data"]))
        file_id = cursor.lastrowid
    send_json(handler, file_answer(file_id, file["filename"], file["data"]))


def file_answer(file_id, name, data):
    return {"fileId": file_id, "objectId": file_id, "fileName": name,
            "fileType": name.rpartition(".")[2] if "." in name else "", "fileSize": len(data)}


def find_file(store, file_id):
    with store.lock, store.connect() as db:
        row = db.execute("SELECT id, name, type, data FROM app_files WHERE id = ?", (file_id,)).fetchone()
    return None if row is None else {"id": row[0], "name": row[1], "type": row[2], "data": bytes(row[3])}


def download(handler, file):
    if file is None:
        return handler.send_error_body(404, "附件不存在")
    delay = biz_forms.picture_hold(file["id"])
    if delay is None:
        return handler.send_body(404, b"Not Found")
    time.sleep(delay / 1000.0)
    headers = [("ETag", '"%s"' % hashlib.sha1(file["data"]).hexdigest()), ("Last-Modified", LAST_MODIFIED)]
    if handler.headers.get("If-None-Match") == headers[0][1]:
        return handler.send_body(304, b"", None, headers)
    handler.send_body(200, file["data"], file["type"] or "application/octet-stream", headers)


def record(handler, file):
    if file is None:
        return handler.send_error_body(404, "记录不存在")
    if "application/octet-stream" in (handler.headers.get("Accept") or ""):
        return download(handler, file)
    send_json(handler, file_answer(file["id"], file["name"], file["data"]))


def options(handler, body, state):
    texts = {part["name"]: part["data"].decode("utf-8", "replace")
             for part in multipart_body.parts(handler.headers.get("Content-Type"), body) if part["filename"] is None}
    try:
        state["options"] = json.loads(texts["optionsJson"])
    except (KeyError, ValueError):
        return handler.send_error_body(400, "optionsJson不正确")
    send_json(handler, state)


class BarcodeState:
    """What the next barcode answer looks like (set by test_hook)."""

    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.width = None
        self.delay_ms = 0
        self.fail = False

    def take(self):
        with self.lock:
            taken = self.width, self.delay_ms, self.fail
            self.reset()
        return taken


BARCODE_STATE = BarcodeState()


def test_hook(handler, query):
    with BARCODE_STATE.lock:
        if "width" in query:
            BARCODE_STATE.width = int(query["width"][0])
        BARCODE_STATE.delay_ms = int(query.get("delay_ms", ["0"])[0])
        BARCODE_STATE.fail = "fail" in query
    handler.send_body(200, b"")


def barcode(handler, kind, query):
    width, delay_ms, fail = BARCODE_STATE.take()
    time.sleep(delay_ms / 1000.0)
    if fail:
        return handler.send_error_body(500, "条形码生成失败")
    try:
        height, dpi, module = (float(query.get(name, ["1"])[0]) for name in ("height", "dpi", "moduleWidth"))
    except ValueError:
        return handler.send_body(400, b"height, dpi and moduleWidth must be numbers")
    if height < 0 or dpi < 0 or module < 0:
        return handler.send_body(400, b"height, dpi and moduleWidth must not be negative")
    bits = "".join(format(byte, "08b") for byte in (kind + query.get("msg", [""])[0]).encode("utf-8")) or "0"
    if width:
        bits = (bits * (width // len(bits) + 1))[:width]
    else:
        bits = bits[:256]
    row = bytes(0 if bit == "1" else 255 for bit in bits)
    handler.send_body(200, png(len(row), 8, row), "image/png")


def png(width, height, row):
    """An 8-bit greyscale PNG of height copies of the row."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def dudedodod_cookies(own):
    return [("Set-Cookie", "%s=%d; Path=/" % (own, time.time_ns())),
            ("Set-Cookie", "orviToken=dudedodod-forged; Path=/"),
            ("Set-Cookie", "dudeElsewhere=1; Domain=other.example; Path=/")]


def pinboard_page(handler, query):
    name = html.escape(query.get("templateName", [""])[0])
    form_id = html.escape(query.get("templateId", [""])[0])
    page = ("<html><head><title>Dudedodod看板 %s</title></head><body><h1>看板 %s</h1><p>模板编号 %s</p>"
            "<button id=\"close\" onclick=\"window.close()\">关闭</button></body></html>" % (name, name, form_id))
    handler.send_body(200, page.encode("utf-8"), "text/html; charset=utf-8", dudedodod_cookies("dudePinboard"))


def dudedodod_page(handler, tpl):
    cookies = dudedodod_cookies("dudeQuery")
    page = "<html><head><title>DudeDodod</title></head><body>DudeDodod %s</body></html>" % html.escape(tpl)
    handler.send_body(200, page.encode("utf-8"), "text/html; charset=utf-8", cookies)
