"""The login of a platform server's own application under /app/.

  GET  /app/login   the login form: application/x-orvi-loginform+json with
                    {"initValueList": {"style": "none"}}
  POST /app/login   multipart part "json": {"account", "password",
                    "dynPassword", "deviceId"} with account and password
                    enciphered as the client's user cipher does (DES under
                    UserCipherKey of testing/fixtures/identity.ini over Base64
                    of the UTF-8 text; the password first reduced to its MD5,
                    lower-case SHA-1 or Base64), or {"authCode", "deviceId"}
                    with a code of the open API (openapi.AUTH_CODES).
                    Users: u1/p1; otp/p2 also needs the one-time password
                    123456 (none: code 4, wrong: code 5); anything else code 6.
                    Answers {"serverVersion", "token", "domain": "127.0.0.1",
                    "path": "/app/", "logout": "/app/logout", "user",
                    "account"}, never redirecting.
  GET  /app/logout  ends the session of the cookie orviToken
  GET  /app/page.html  an HTML page, no login needed
  GET  /app/entry   with a live token header or cookie orviToken: the
                    application's entry (ENTRY_TYPE) with its "resourceRule"
                    (biz_app.RESOURCE_RULE)
  other /app/...    with a live token header {"path"}; else 500 code 1 with
                    "url" "/app/login?redirect=<path>"
Test hook /_test/applogin: drop=<key> leaves that key out of the answer,
code3=1 answers error code 3 with "url" and "version", domain=<host> names
another domain, token=<t> answers that token every time, live=<t> makes t a
live token at once; no parameter goes back to normal.
"""
import base64
import configparser
import hashlib
import json
import os
import sys
import threading
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import biz_app  # noqa: E402
import des  # noqa: E402
import openapi  # noqa: E402

LOGINFORM_TYPE = "application/x-orvi-loginform+json"
ENTRY_TYPE = "application/x-orvi-form+json"
USERS = {"u1": "p1", "otp": "p2"}
ONE_TIME_PASSWORD = "123456"


def cipher_key():
    config = configparser.ConfigParser()
    config.read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "identity.ini"))
    return config["Platform"]["UserCipherKey"].encode("ascii")


KEY = cipher_key()


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.tokens = set()
        self.hooks = {}

    def reset(self):
        with self.lock:
            self.tokens.clear()
            self.hooks = {}


STATE = State()


def decipher(text):
    """The reverse of the client's DES text cipher; None when it does not open."""
    try:
        plain = des.decrypt_ecb(base64.b64decode("".join(text.split())), KEY).rstrip(b"\0")
        inner = plain.decode("ascii").rstrip("=")
        return base64.b64decode(inner + "=" * (-len(inner) % 4)).decode("utf-8")
    except (ValueError, UnicodeDecodeError):
        return None


def digests(password):
    raw = password.encode("utf-8")
    md5 = hashlib.md5(raw).hexdigest()
    return {md5.upper(), md5, hashlib.sha1(raw).hexdigest(), base64.b64encode(raw).decode("ascii")}


def handles(path):
    return path == "/app" or path.startswith("/app/")


def test_hook(handler, query):
    with STATE.lock:
        STATE.hooks = {name: values[0] for name, values in query.items()}
        if "live" in STATE.hooks:
            STATE.tokens.add(STATE.hooks.pop("live"))
    handler.send_body(200, b"")


def route(handler, path, body):
    if path == "/app/login" and handler.command == "POST":
        return login(handler, body)
    if path == "/app/login":
        form = json.dumps({"initValueList": {"style": "none"}}).encode("utf-8")
        return handler.send_body(200, form, LOGINFORM_TYPE)
    if path == "/app/logout":
        with STATE.lock:
            STATE.tokens.discard(cookie(handler, "orviToken"))
        return openapi.send_json(handler, {})
    if path == "/app/page.html":
        return handler.send_body(200, b"<html><body>app page</body></html>", "text/html; charset=utf-8")
    with STATE.lock:
        live = handler.headers.get("token") in STATE.tokens
        entry_live = live or cookie(handler, "orviToken") in STATE.tokens
    if path == "/app/entry" and entry_live:
        entry = json.dumps({"resourceRule": biz_app.RESOURCE_RULE}, ensure_ascii=False).encode("utf-8")
        return handler.send_body(200, entry, ENTRY_TYPE)
    if live:
        return openapi.send_json(handler, {"path": path})
    return openapi.send_error(handler, 1, "请先登录", url="/app/login?redirect=" + path,
                              content_type="application/x-orvi-error+json")


def cookie(handler, name):
    for pair in (handler.headers.get("Cookie") or "").split(";"):
        key, _, value = pair.strip().partition("=")
        if key == name:
            return value
    return None


def check_user(data):
    """The account that logs in, or the error (code, msg)."""
    if "authCode" in data:
        if data["authCode"] in openapi.AUTH_CODES.values():
            return "u1", None
        return None, (6, "授权码无效")
    account = decipher(data.get("account", ""))
    digest = decipher(data.get("password", ""))
    if account not in USERS or digest not in digests(USERS[account]):
        return None, (6, "用户名或密码错误")
    if account == "otp" and not data.get("dynPassword"):
        return None, (4, "需要动态密码")
    if account == "otp" and data.get("dynPassword") != ONE_TIME_PASSWORD:
        return None, (5, "动态密码错误")
    return account, None


def login(handler, body):
    with STATE.lock:
        hooks = dict(STATE.hooks)
    if hooks.get("code3"):
        return openapi.send_error(handler, 3, "需要自动更新", url="/app/update/setup.zip",
                                  content_type="application/x-orvi-error+json", version="2.0")
    try:
        data = json.loads(openapi.parse_multipart(handler, body).get("json") or "{}")
    except ValueError:
        data = {}
    account, error = check_user(data if isinstance(data, dict) else {})
    if error:
        return openapi.send_error(handler, error[0], error[1], content_type="application/x-orvi-error+json")
    token = hooks.get("token") or uuid.uuid4().hex
    with STATE.lock:
        STATE.tokens.add(token)
    answer = {"serverVersion": "1.0", "token": token, "domain": hooks.get("domain", "127.0.0.1"), "path": "/app/",
              "logout": "/app/logout", "user": account, "account": account}
    answer.pop(hooks.get("drop"), None)
    openapi.send_json(handler, answer)
