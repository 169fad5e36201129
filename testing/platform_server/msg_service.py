"""The message service of the local platform server: the member login, the
open-API synchronisation of conversations and messages, the push link and
the application icons, with the hooks the tests steer it by.

Routes:
  POST /msg/login          json {"authCode", "deviceId"} (the body, or the
                           multipart field "json" of an app login) ->
                           {"token", "domain", "path"}; the authCode is the
                           account
  POST /msg/openapi/1.0/userConversations/sync
  POST /msg/openapi/1.0/messages/sync
                           multipart field "formJson" {"bookmark","filter"};
                           the session token, the application name and the
                           request signature (MD5 of stamp + AppKey) are
                           checked; bookmarks are the last row id sent;
                           pages of 100 unless /_test/msg/page says
  GET  /msg/apps           the member's applications, the message service's
                           own row ("类型" "消息服务") among them
  GET  /msg/icons/<name>   a small PNG; "big" is 5 MiB, "missing" is 404
  GET  /ws/longlink/push   the push link (RFC 6455): the first text frame
                           {"token"} is answered {"account","nickname"} or
                           an Exception; "{}" keeps the link alive

Hooks (POST bodies are JSON; every answer is JSON):
  /_test/msg/token         {"token","account","nickname"} accepts a token
                           (without "token" one is minted and returned)
  /_test/msg/refuse        {"token","code","msg"}: that token is refused
  /_test/msg/conversation  {"sessionID","caption","type","updatedAt",
                           "bookmark"}: a conversation (changed) on the list
  /_test/msg/messages      {"sessionID","messages":[{"content","type",
                           "createdAt"}]} or {"sessionID","count"}: new
                           messages of a conversation
  /_test/msg/notice        the body is sent as a text frame on every
                           accepted push link
  /_test/msg/drop          every push link is cut without a close frame
  /_test/msg/answer        {"status","body","type"}: the next sync request
                           gets this answer
  /_test/msg/redirect      {"to"}: the next sync request is sent there (302)
  /_test/msg/refuselogin   {"msg"}: the next /msg/login answers error code 7
  /_test/msg/hold          the next sync request waits until /release
  /_test/msg/release
  /_test/msg/page          {"size"}
  /_test/msg/state         counts (upgrades, closes, list, msgs, icons,
                           held), the first frames of the push links and
                           the sync requests in order ({"path","headers",
                           "form"})
  /_test/msg/reset         forgets every count, hook and datum
"""
import base64
import configparser
import hashlib
import json
import os
import re
import socket
import struct
import threading
import time
import uuid
import zlib

GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
ERROR_TYPE = "application/x-orvi-error+json"
SYNC_PREFIX = "/msg/openapi/1.0/"


def identity():
    ini = configparser.ConfigParser()
    ini.read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "identity.ini"),
             encoding="utf-8")
    section = ini["OrviCenter"] if ini.has_section("OrviCenter") else {}
    return section.get("AppName", ""), section.get("AppKey", "")


def png(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"\x20\x80\xe0" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class PushLink:
    """One accepted push link; frames to it are sent under its lock."""

    def __init__(self, handler):
        self.handler = handler
        self.lock = threading.Lock()
        self.account = ""

    def send(self, opcode, payload):
        head = bytes([0x80 | opcode])
        if len(payload) < 126:
            head += bytes([len(payload)])
        elif len(payload) < 65536:
            head += bytes([126]) + len(payload).to_bytes(2, "big")
        else:
            head += bytes([127]) + len(payload).to_bytes(8, "big")
        with self.lock:
            self.handler.connection.sendall(head + payload)

    def send_json(self, value):
        self.send(1, json.dumps(value, ensure_ascii=False).encode("utf-8"))

    def cut(self):
        try:
            self.handler.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


class MsgService:
    def __init__(self, store):
        self.store = store
        self.app_name, self.app_key = identity()
        self.lock = threading.Lock()
        self.release = threading.Event()
        with store.lock, store.connect() as db:
            db.execute("CREATE TABLE IF NOT EXISTS msg_conversation (session_id TEXT PRIMARY KEY, "
                       "caption TEXT, type TEXT, updated_at INTEGER, bookmark TEXT, seq INTEGER)")
            db.execute("CREATE TABLE IF NOT EXISTS msg_message (id INTEGER PRIMARY KEY, session_id TEXT, "
                       "content TEXT, type TEXT, created_at INTEGER)")
            db.execute("CREATE INDEX IF NOT EXISTS msg_message_session ON msg_message (session_id, id)")
        self.reset()

    def reset(self):
        with self.lock:
            self.tokens = {}
            self.refused = {}
            self.links = []
            self.counts = {"upgrades": 0, "closes": 0, "list": 0, "msgs": 0, "icons": 0, "held": 0}
            self.first_frames = []
            self.requests = []
            self.answer = None
            self.login_refusal = None
            self.redirect = None
            self.hold = False
            self.page = 100
            self.seq = 0
        self.release.set()
        with self.store.lock, self.store.connect() as db:
            db.execute("DELETE FROM msg_conversation")
            db.execute("DELETE FROM msg_message")

    def count(self, name):
        with self.lock:
            self.counts[name] += 1

    # --- routes

    def handles(self, path):
        return (path in HOOKS or path in ("/msg/login", "/msg/apps", "/ws/longlink/push")
                or path.startswith("/msg/icons/") or path.startswith(SYNC_PREFIX))

    def route(self, handler, path, body):
        hook = HOOKS.get(path)
        if hook:
            payload = json.loads(body.decode("utf-8") or "{}") if path != "/_test/msg/notice" else body
            return handler.send_body(200, json.dumps(hook(self, payload), ensure_ascii=False).encode("utf-8"),
                                     "application/json")
        if path == "/msg/login":
            return self.login(handler, body)
        if path == "/msg/apps":
            return handler.send_body(200, json.dumps(member_apps(handler), ensure_ascii=False).encode("utf-8"),
                                     "application/json")
        if path.startswith("/msg/icons/"):
            return self.icon(handler, path[len("/msg/icons/"):])
        if path == "/ws/longlink/push":
            return self.push_link(handler)
        return self.sync(handler, path[len(SYNC_PREFIX):], body)

    def login(self, handler, body):
        with self.lock:
            refusal, self.login_refusal = self.login_refusal, None
        if refusal:
            error = {"Exception": {"code": 7, "msg": refusal.get("msg", "")}}
            return handler.send_body(500, json.dumps(error, ensure_ascii=False).encode("utf-8"), ERROR_TYPE)
        content_type = handler.headers.get("Content-Type", "")
        text = parse_form(content_type, body).get("json", "{}") if content_type.startswith("multipart/") \
            else body.decode("utf-8")
        data = json.loads(text or "{}")
        token = self.accept_token(None, data.get("authCode", ""), data.get("authCode", ""))
        host = handler.headers.get("Host", "localhost").rpartition(":")[0] or "localhost"
        return handler.send_body(200, json.dumps({"token": token, "domain": host, "path": "/msg/"}).encode(),
                                 "application/json")

    def icon(self, handler, name):
        self.count("icons")
        if name.startswith("missing"):
            return handler.send_error_body(404, "未找到图标")
        data = b"\0" * (5 << 20) if name.startswith("big") else png(8, 8)
        return handler.send_body(200, data, "image/png")

    # --- tokens

    def accept_token(self, token, account, nickname):
        token = token or uuid.uuid4().hex
        with self.lock:
            self.tokens[token] = {"account": account, "nickname": nickname}
        return token

    def session_error(self, headers):
        """The open API's checks, or None."""
        with self.lock:
            known = headers.get("X-Quillgrid-Session-Token", "") in self.tokens
        if not known:
            return 1, "会话已过期，请重新登录"
        if headers.get("X-Quillgrid-Application-Name", "") != self.app_name:
            return 3, "未知的应用"
        sign, _, stamp = headers.get("X-Quillgrid-Request-Sign", "").partition(",")
        if not stamp or hashlib.md5((stamp + self.app_key).encode()).hexdigest().upper() != sign:
            return 4, "签名错误"
        return None

    # --- synchronisation

    def sync(self, handler, name, body):
        form = parse_form(handler.headers.get("Content-Type", ""), body)
        with self.lock:
            self.requests.append({"path": SYNC_PREFIX + name, "headers": dict(handler.headers.items()),
                                  "form": form})
            answer, self.answer = self.answer, None
            redirect, self.redirect = self.redirect, None
            hold, self.hold = self.hold, False
            if hold:
                self.counts["held"] += 1
                self.release.clear()
        if hold:
            self.release.wait(30)
        if answer:
            return handler.send_body(int(answer.get("status", 500)), answer.get("body", "").encode("utf-8"),
                                     answer.get("type", ERROR_TYPE))
        if redirect:
            return handler.send_body(302, b"", "text/plain", [("Location", redirect)])
        error = self.session_error(handler.headers)
        if error:
            return handler.send_error_body(*error)
        try:
            request = json.loads(form.get("formJson", ""))
        except ValueError:
            return handler.send_error_body(2, "formJson 不是 JSON")
        if name == "userConversations/sync":
            self.count("list")
            answer = self.conversations(request.get("bookmark", ""))
        elif name == "messages/sync":
            self.count("msgs")
            answer = self.messages(request)
        else:
            return handler.send_error_body(404, "未找到资源[%s]" % name)
        return handler.send_body(200, json.dumps(answer, ensure_ascii=False).encode("utf-8"), "application/json")

    def conversations(self, bookmark):
        with self.store.lock, self.store.connect() as db:
            rows = db.execute("SELECT session_id, caption, type, updated_at, bookmark, seq FROM msg_conversation "
                              "WHERE seq > ? ORDER BY seq", (as_int(bookmark),)).fetchall()
        results = [{"sessionID": r[0], "caption": r[1], "type": r[2], "updatedAt": r[3], "bookmark": r[4]}
                   for r in rows]
        return {"results": results, "bookmark": str(rows[-1][5]) if rows else bookmark}

    def messages(self, request):
        session = ""
        for item in request.get("filter", []):
            for expression in item.get("expressionList", []):
                if item.get("filterField") == "sessionID":
                    session = expression.get("value", "")
        with self.lock:
            page = self.page
        with self.store.lock, self.store.connect() as db:
            rows = db.execute("SELECT id, content, type, created_at FROM msg_message WHERE session_id = ? AND id > ? "
                              "ORDER BY id LIMIT ?", (session, as_int(request.get("bookmark", "")), page + 1)).fetchall()
        more = len(rows) > page
        rows = rows[:page]
        results = [{"content": json.loads(r[1]), "type": r[2], "createdAt": r[3]} for r in rows]
        return {"results": results, "bookmark": str(rows[-1][0]) if rows else "", "hasMore": more}

    # --- push link

    def push_link(self, handler):
        key = handler.headers.get("Sec-WebSocket-Key", "")
        if handler.headers.get("Upgrade", "").lower() != "websocket" or not key:
            return handler.send_error_body(400, "需要 WebSocket")
        self.count("upgrades")
        accept = base64.b64encode(hashlib.sha1(key.encode() + GUID).digest()).decode()
        handler.wfile.write(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                             "Sec-WebSocket-Accept: %s\r\n\r\n" % accept).encode())
        handler.wfile.flush()
        handler.close_connection = True
        link = PushLink(handler)
        try:
            self.serve_link(handler, link)
        except (OSError, EOFError, ValueError):
            pass
        finally:
            with self.lock:
                if link in self.links:
                    self.links.remove(link)

    def serve_link(self, handler, link):
        first = True
        while True:
            opcode, payload = read_frame(handler.rfile)
            if opcode == 8:
                self.count("closes")
                return
            if opcode == 9:
                link.send(10, payload)
            elif opcode == 1 and first:
                first = False
                text = payload.decode("utf-8")
                with self.lock:
                    self.first_frames.append(text)
                self.answer_token(link, text)

    def answer_token(self, link, text):
        try:
            token = json.loads(text).get("token", "")
        except (ValueError, AttributeError):
            token = ""
        with self.lock:
            refused = self.refused.get(token)
            member = self.tokens.get(token)
        if refused:
            return link.send_json({"Exception": refused})
        if not member:
            return link.send_json({"Exception": {"code": 1, "msg": "token无效"}})
        link.account = member["account"]
        with self.lock:
            self.links.append(link)
        link.send_json(member)

    def notice(self, payload):
        with self.lock:
            links = list(self.links)
        for link in links:
            try:
                link.send(1, payload)
            except OSError:
                pass
        return {"links": len(links)}

    def drop(self):
        with self.lock:
            links, self.links = self.links, []
        for link in links:
            link.cut()
        return {"links": len(links)}

    # --- data

    def add_conversation(self, data):
        with self.lock:
            self.seq += 1
            seq = self.seq
        with self.store.lock, self.store.connect() as db:
            db.execute("INSERT OR REPLACE INTO msg_conversation VALUES (?, ?, ?, ?, ?, ?)",
                       (data["sessionID"], data.get("caption", ""), data.get("type", ""),
                        int(data.get("updatedAt", 0)), data.get("bookmark", ""), seq))
        return {"bookmark": str(seq)}

    def add_messages(self, data):
        session = data["sessionID"]
        messages = data.get("messages") or [
            {"content": {"title": "标题%d" % i, "content": "消息%d" % i}, "type": "1",
             "createdAt": 1715738400000 + i * 1000} for i in range(int(data.get("count", 0)))]
        rows = [(session, json.dumps(m.get("content"), ensure_ascii=False), str(m.get("type", "")),
                 int(m.get("createdAt", 0))) for m in messages]
        with self.store.lock, self.store.connect() as db:
            db.executemany("INSERT INTO msg_message (session_id, content, type, created_at) VALUES (?, ?, ?, ?)", rows)
        return {"count": len(rows)}

    def state(self):
        with self.lock:
            return {"counts": dict(self.counts), "firstFrames": list(self.first_frames),
                    "requests": list(self.requests)}


def as_int(text):
    try:
        return int(text)
    except (TypeError, ValueError):
        return 0


def read_exact(stream, count):
    data = stream.read(count)
    if data is None or len(data) < count:
        raise EOFError
    return data


def read_frame(stream):
    """(opcode, unmasked payload) of one client frame."""
    head = read_exact(stream, 2)
    length = head[1] & 0x7F
    if length == 126:
        length = int.from_bytes(read_exact(stream, 2), "big")
    elif length == 127:
        length = int.from_bytes(read_exact(stream, 8), "big")
    key = read_exact(stream, 4) if head[1] & 0x80 else b"\0\0\0\0"
    payload = bytes(b ^ key[i % 4] for i, b in enumerate(read_exact(stream, length)))
    return head[0] & 0x0F, payload


def parse_form(content_type, body):
    """The text fields of a multipart body; the leading CR LF of a part is its separator, not its text."""
    match = re.search(r'boundary="?([^";]+)"?', content_type)
    if not match:
        return {}
    fields = {}
    for part in body.split(b"--" + match.group(1).encode())[1:]:
        if part.startswith(b"--"):
            break
        head, _, value = part.removeprefix(b"\r\n").partition(b"\r\n\r\n")
        name = re.search(rb'name="([^"]*)"', head)
        if name:
            fields[name.group(1).decode("utf-8")] = value.removesuffix(b"\r\n").decode("utf-8", "replace")
    return fields


def member_apps(handler, with_msg_service=True):
    scheme = "https" if handler.server.context else "http"
    base = "%s://%s/msg/" % (scheme, handler.headers.get("Host", "localhost"))
    apps = [{"OpenID": "orvi-msg", "名称": "消息中心", "类型": "消息服务", "访问地址": base,
             "IconUrl": base + "icons/msg.png"},
            {"OpenID": "demo", "名称": "演示应用", "类型": "本地服务器",
             "访问地址": getattr(handler.server, "demo_app", None) or base + "demo/",
             "IconUrl": base + "icons/demo.png"}]
    return apps if with_msg_service else [app for app in apps if app["类型"] != "消息服务"]


def hook_token(service, data):
    return {"token": service.accept_token(data.get("token"), data.get("account", ""), data.get("nickname", ""))}


def hook_refuse(service, data):
    with service.lock:
        service.refused[data.get("token", "")] = {"code": data.get("code", 5), "msg": data.get("msg", "")}
    return {}


def hook_set(name):
    def hook(service, data):
        with service.lock:
            setattr(service, name, data)
        return {}
    return hook


def hook_hold(service, data):
    with service.lock:
        service.hold = True
    return {}


def hook_release(service, data):
    service.release.set()
    return {}


def hook_page(service, data):
    with service.lock:
        service.page = int(data.get("size", 100))
    return {}


def hook_reset(service, data):
    service.reset()
    return {}


HOOKS = {
    "/_test/msg/token": hook_token,
    "/_test/msg/refuse": hook_refuse,
    "/_test/msg/conversation": MsgService.add_conversation,
    "/_test/msg/messages": MsgService.add_messages,
    "/_test/msg/notice": MsgService.notice,
    "/_test/msg/drop": lambda service, data: service.drop(),
    "/_test/msg/answer": hook_set("answer"),
    "/_test/msg/redirect": lambda service, data: hook_set("redirect")(service, data.get("to")),
    "/_test/msg/refuselogin": hook_set("login_refusal"),
    "/_test/msg/hold": hook_hold,
    "/_test/msg/release": hook_release,
    "/_test/msg/page": hook_page,
    "/_test/msg/state": lambda service, data: service.state(),
    "/_test/msg/reset": hook_reset,
}
