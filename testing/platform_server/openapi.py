"""The platform's open API as the local platform server answers it.

Two applications share one set of routes: the console application under
/console/10001/openapi/1.0/ and the member application under
/account/openapi/1.0/. Every request must carry the application name of
testing/fixtures/identity.ini and a request signature made with its key
("<MD5 hex of stamp + key>,<stamp>", the stamp being Unix milliseconds plus
eight hours, within 600 s of this server's clock); otherwise 500 with error
code 2 "签名错误". Apart from login, authlogin, logout, userRegister/new and
verifiApplication, a request needs a live session token in
X-Quillgrid-Session-Token; without one it gets 500 application/json
{"Exception": {"code": 1}}.

Routes after the base:
  login                 POST, multipart loginJson {"account", "password":
                        upper-case MD5 hex, ...}: u1 with p1 answers
                        {"token", "user", "account"} and Set-Cookie a=1, b=2
                        for the base's first path segment
  authlogin             POST, loginJson {"type", "code"}: code "good" logs in
                        u1 with "socialAccount"
  logout                GET, ends the session
  auth_code/<id>        {"authCode"} for app1, app2 and orvi-msg, else 500
                        with "msg"
  userRegister/new, verifiApplication
                        {}
  <tpl>                 GET, or POST with a query in formJson: the list
                        {"results", "pageInfo"}; POST with a record in
                        formJson saves a new record
  <tpl>/new             an empty record
  <tpl>/<id>            GET the record, POST formJson saves it, DELETE
  <tpl>/file            POST parts file and fileType: {"objectId", "fileId"}
  <tpl>/file/<id>       GET the file's bytes
  会员应用/查询当前会员的应用列表/query
                        the member's applications of /msg/apps
  <tpl>/<func>/query, global/<func>/query
                        POST URL-encoded queryParams: one row echoing them
GET /console/logout and /account/logout answer 200 (the log keeps them).
Test hooks: /_test/openapi?expire=1 ends every session; ?nomsg=1 leaves the
message service out of the member's applications (nomsg=0 back); ?mode=code1 answers
code 1 to every request needing a session, mode=code10 (with url=U or
without), mode=code7 and mode=html other errors; mode= goes back to normal.
"""
import configparser
import hashlib
import json
import os
import threading
import time
import urllib.parse
import uuid

import msg_service
import multipart_body

BASES = ("/console/10001/openapi/1.0/", "/account/openapi/1.0/")
USERS = {"u1": "p1"}
# The message service's login takes its code as the account.
AUTH_CODES = {"app1": "AC-app1", "app2": "AC-app2", "orvi-msg": "u1"}
MEMBER_APPS = "会员应用/查询当前会员的应用列表/query"
OPEN_ROUTES = ("login", "authlogin", "logout", "userRegister/new", "verifiApplication")
# The member pages' own logouts: answered and logged, nothing more.
PAGE_LOGOUTS = ("/console/logout", "/account/logout")


def identity():
    config = configparser.ConfigParser()
    config.read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "identity.ini"))
    return config["Platform"]["AppName"], config["Platform"]["AppKey"]


APP_NAME, APP_KEY = identity()


class State:
    """Sessions and hooks of the open API; records and files live in SQLite."""

    def __init__(self):
        self.lock = threading.Lock()
        self.tokens = set()
        self.mode = ""
        self.url = None
        self.no_msg_service = False

    def prepare(self, store):
        with store.lock, store.connect() as db:
            db.execute("CREATE TABLE IF NOT EXISTS records (tpl TEXT, id TEXT, json TEXT, PRIMARY KEY (tpl, id))")
            db.execute("CREATE TABLE IF NOT EXISTS files (id TEXT PRIMARY KEY, tpl TEXT, name TEXT, type TEXT, "
                       "data BLOB)")

    def reset(self):
        with self.lock:
            self.tokens.clear()
            self.mode = ""
            self.url = None
            self.no_msg_service = False


STATE = State()


def upper_md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest().upper()


def handles(path):
    return path.startswith(BASES) or path in PAGE_LOGOUTS


def test_hook(handler, query):
    with STATE.lock:
        if query.get("expire"):
            STATE.tokens.clear()
        if "nomsg" in query:
            STATE.no_msg_service = query["nomsg"][0] == "1"
        if "mode" in query:
            STATE.mode = query["mode"][0]
            STATE.url = query["url"][0] if "url" in query else None
    handler.send_body(200, b"")


def send_json(handler, value, headers=()):
    handler.send_body(200, json.dumps(value, ensure_ascii=False).encode("utf-8"), "application/json", headers)


def send_error(handler, code, msg="", detail="", url=None, content_type="application/json", version=None):
    error = {"code": code}
    if msg:
        error["msg"] = msg
    if detail:
        error["detail"] = detail
    if url is not None:
        error["url"] = url
    if version is not None:
        error["version"] = version
    body = json.dumps({"Exception": error}, ensure_ascii=False).encode("utf-8")
    handler.send_body(500, body, content_type)


def parse_multipart(handler, body):
    """Parts by name: text parts as str, file parts as {"filename", "type",
    "data"}."""
    parts = {}
    for part in multipart_body.parts(handler.headers.get("Content-Type", ""), body):
        if part["filename"] is None:
            parts[part["name"]] = part["data"].decode("utf-8", "replace")
        else:
            parts[part["name"]] = {"filename": part["filename"], "data": part["data"], "type": part["type"]}
    return parts


def signature_ok(handler):
    if handler.headers.get("X-Quillgrid-Application-Name") != APP_NAME:
        return False
    sign, _, stamp = (handler.headers.get("X-Quillgrid-Request-Sign") or "").partition(",")
    if not stamp.isdigit() or abs(int(stamp) - 28800000 - time.time() * 1000) > 600000:
        return False
    return sign == upper_md5(stamp + APP_KEY)


def session_ok(handler):
    with STATE.lock:
        return handler.headers.get("X-Quillgrid-Session-Token") in STATE.tokens


def route(handler, path, body):
    if path in PAGE_LOGOUTS:
        return handler.send_body(200, b"")
    base = next(b for b in BASES if path.startswith(b))
    rest = path[len(base):].strip("/")
    if not signature_ok(handler):
        return send_error(handler, 2, "签名错误")
    if rest not in OPEN_ROUTES:
        with STATE.lock:
            mode, url = STATE.mode, STATE.url
        if mode == "code1" or not session_ok(handler):
            return send_error(handler, 1, "会话已失效")
        if mode == "code10":
            return send_error(handler, 10, "需要完善信息", url=url)
        if mode == "code7":
            return send_error(handler, 7, "业务出错", "出错的明细")
        if mode == "html":
            return handler.send_body(500, "<html><body>服务器内部错误</body></html>".encode("utf-8"),
                                     "text/html; charset=utf-8")
    return dispatch(handler, base, rest, body)


def dispatch(handler, base, rest, body):
    parts = rest.split("/")
    command = handler.command
    if rest == "login":
        return login(handler, json.loads(parse_multipart(handler, body).get("loginJson") or "{}"))
    if rest == "authlogin":
        return auth_login(handler, json.loads(parse_multipart(handler, body).get("loginJson") or "{}"))
    if rest == "logout":
        with STATE.lock:
            STATE.tokens.discard(handler.headers.get("X-Quillgrid-Session-Token"))
        return send_json(handler, {})
    if rest in ("userRegister/new", "verifiApplication"):
        return send_json(handler, {})
    if parts[0] == "auth_code" and len(parts) == 2:
        if parts[1] in AUTH_CODES:
            return send_json(handler, {"authCode": AUTH_CODES[parts[1]]})
        return send_error(handler, 5, "应用[%s]不存在" % parts[1])
    if rest == MEMBER_APPS:
        with STATE.lock:
            with_msg_service = not STATE.no_msg_service
        rows = msg_service.member_apps(handler, with_msg_service)
        return send_json(handler, {"results": rows, "pageInfo": {"pageIndex": 0, "pageCount": 1, "total": len(rows)}})
    if len(parts) == 3 and parts[2] == "query":
        queries = urllib.parse.parse_qs(body.decode("utf-8"), keep_blank_values=True)
        row = {"template": parts[0], "function": parts[1], "queryParams": queries.get("queryParams", [""])[0]}
        return send_json(handler, {"results": [row], "pageInfo": {"pageIndex": 0, "pageCount": 1, "total": 1}})
    if len(parts) >= 2 and parts[1] == "file":
        return files(handler, parts, body)
    return records(handler, parts, body)


def login(handler, data):
    account = data.get("account", "")
    if account not in USERS or data.get("password") != upper_md5(USERS[account]):
        return send_error(handler, 3, "用户名或密码错误")
    token = uuid.uuid4().hex
    with STATE.lock:
        STATE.tokens.add(token)
    path = "/" + handler.path.split("/")[1]
    cookies = [("Set-Cookie", "a=1; Path=%s" % path), ("Set-Cookie", "b=2; Path=%s" % path)]
    send_json(handler, {"token": token, "user": account, "account": account}, cookies)


def auth_login(handler, data):
    if data.get("code") != "good":
        return send_error(handler, 4, "授权码无效")
    token = uuid.uuid4().hex
    with STATE.lock:
        STATE.tokens.add(token)
    send_json(handler, {"token": token, "user": "u1", "socialAccount": "%s-u1" % data.get("type", "")})


def list_answer(store, tpl):
    with store.lock, store.connect() as db:
        rows = [json.loads(r[0]) for r in db.execute("SELECT json FROM records WHERE tpl = ? ORDER BY rowid", (tpl,))]
    return {"results": rows, "pageInfo": {"pageIndex": 0, "pageCount": 1, "pageSize": 50, "total": len(rows)}}


def save_record(store, tpl, record_id, text):
    record = json.loads(text or "{}")
    record["objectId"] = record_id or uuid.uuid4().hex[:12]
    with store.lock, store.connect() as db:
        db.execute("INSERT OR REPLACE INTO records (tpl, id, json) VALUES (?, ?, ?)",
                   (tpl, record["objectId"], json.dumps(record, ensure_ascii=False)))
    return record


def records(handler, parts, body):
    store = handler.server.store
    tpl = parts[0]
    if len(parts) == 1 and handler.command == "GET":
        return send_json(handler, list_answer(store, tpl))
    if len(parts) == 1 and handler.command == "POST":
        form = parse_multipart(handler, body).get("formJson") or "{}"
        if "filter" in json.loads(form):
            return send_json(handler, list_answer(store, tpl))
        return send_json(handler, save_record(store, tpl, "", form))
    record_id = parts[1]
    if record_id == "new":
        return send_json(handler, {"名称": ""})
    if handler.command == "POST":
        return send_json(handler, save_record(store, tpl, record_id, parse_multipart(handler, body).get("formJson")))
    with store.lock, store.connect() as db:
        if handler.command == "DELETE":
            db.execute("DELETE FROM records WHERE tpl = ? AND id = ?", (tpl, record_id))
            return send_json(handler, {})
        row = db.execute("SELECT json FROM records WHERE tpl = ? AND id = ?", (tpl, record_id)).fetchone()
    if not row:
        return send_error(handler, 6, "表单[%s]不存在" % record_id)
    send_json(handler, json.loads(row[0]))


def files(handler, parts, body):
    store = handler.server.store
    if len(parts) == 3:
        with store.lock, store.connect() as db:
            row = db.execute("SELECT data, type FROM files WHERE id = ?", (parts[2],)).fetchone()
        if not row:
            return send_error(handler, 6, "文件[%s]不存在" % parts[2])
        return handler.send_body(200, bytes(row[0]), "application/octet-stream")
    form = parse_multipart(handler, body)
    upload = form.get("file")
    if not isinstance(upload, dict):
        return send_error(handler, 8, "没有文件")
    file_id = uuid.uuid4().hex[:12]
    with store.lock, store.connect() as db:
        db.execute("INSERT INTO files (id, tpl, name, type, data) VALUES (?, ?, ?, ?, ?)",
                   (file_id, parts[0], upload["filename"], form.get("fileType", ""), upload["data"]))
    send_json(handler, {"objectId": file_id, "fileId": file_id, "name": upload["filename"],
                        "type": form.get("fileType", "")})
