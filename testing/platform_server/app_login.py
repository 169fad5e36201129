"""The login of a platform server's own application under /app/.

  GET  /app/login   the login form: application/x-orvi-loginform+json, a
                    blank form of the login template (LOGIN_TEMPLATE, master
                    fields "登录信息" and "授权失败后跳转到Web会员网站登录")
                    with "initValueList" {"style": "none"}; the hook's
                    style, hashType, openAppID, autoClose and redirect go
                    there instead, loginInfo=1 adds "登录信息" = the login
                    data of u1/p1 and webLogin=1 the flag "授权失败后跳转到
                    Web会员网站登录"; style=designed names the style file
  GET  /app/login/style  the designed login form (DESIGNED_STYLE)
  GET  /console/oauth2/authorize  a static HTML page
  POST /app/login   multipart part "json": {"account", "password",
                    "dynPassword", "deviceId"} with account and password
                    enciphered as the client's user cipher does (DES under
                    UserCipherKey of testing/fixtures/identity.ini over Base64
                    of the UTF-8 text; the password first reduced to its MD5,
                    lower-case SHA-1 or Base64), or {"authCode", "deviceId"}
                    with a code of the open API (openapi.AUTH_CODES).
                    With the hook's hashType only its digest passes.
                    Users: u1/p1; otp/p2 also needs the one-time password
                    123456 (none: code 4, wrong: code 5); anything else code 6.
                    Answers {"serverVersion", "token", "domain" (the
                    server's own address, 127.0.0.1 unless --host),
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
LOGIN_FORM_KEYS = ("style", "hashType", "openAppID", "autoClose", "redirect")
LOGIN_TEMPLATE = {
    "formId": "1101", "orviVersion": 1, "classTemplateName": "template", "templateName": "登录", "caption": "登录",
    "tableMapList": [{"name": "tableDefine0", "tableCaption": "登录", "fillDirection": 0, "version": 1,
                      "fieldMapList": [
                          {"caption": "登录信息", "name": "m_login_info", "type": 0, "col": 1, "row": 1},
                          {"caption": "授权失败后跳转到Web会员网站登录", "name": "m_redirect_to_weblogin",
                           "type": 3, "col": 1, "row": 2}]}]}
DESIGNED_STYLE = {
    "version": "1.2.0",
    "userNameBox": {"className": "OrviEdit", "objectName": "userNameBox", "w": 200, "h": 30,
                    "position": {"left": "20", "top": "20"}},
    "passwordBox": {"className": "OrviEdit", "objectName": "passwordBox", "w": 200, "h": 30,
                    "position": {"left": "20", "top": "60"}},
    "rememberPwdBox": {"className": "OrviCheckBox", "objectName": "rememberPwdBox", "w": 15, "h": 15,
                       "position": {"left": "20", "top": "100"}},
    "submitBtn": {"className": "OrviButton", "objectName": "submitBtn", "caption": "登录", "w": 80, "h": 30,
                  "position": {"left": "20", "top": "130"}},
    "CloseBtn": {"className": "OrviButton", "objectName": "CloseBtn", "w": 20, "h": 20,
                 "position": {"left": "200", "top": "0"}}}
ONE_TIME_PASSWORD = "123456"
# A demo application's own login (demo_pages.prepare sets it): the login
# form's settings while no test hook is set and the users' names in the
# answer (else the account).
DEMO = {"hooks": {}, "names": {}}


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


def encipher(text):
    """The client's DES text cipher, for login data the server hands over."""
    inner = base64.b64encode(text.encode("utf-8"))
    return base64.b64encode(des.encrypt_ecb(inner + b"\0" * (-len(inner) % 8), KEY)).decode("ascii")


def digests(password, hash_type=None):
    raw = password.encode("utf-8")
    md5 = hashlib.md5(raw).hexdigest()
    kinds = {"hash1": {md5.upper(), md5}, "": {md5.upper(), md5}, "hash2": {hashlib.sha1(raw).hexdigest()},
             "hash3": {base64.b64encode(raw).decode("ascii")}}
    if hash_type is not None:
        return kinds.get(hash_type.lower(), set())
    return set().union(*kinds.values())


def login_form(hooks):
    """The blank login form the hooks describe."""
    initial = {key: hooks[key] for key in LOGIN_FORM_KEYS if key in hooks} or {"style": "none"}
    if hooks.get("loginInfo"):
        initial["登录信息"] = json.dumps({"account": encipher("u1"), "password": encipher(hashlib.md5(b"p1").hexdigest()),
                                      "dynPassword": "", "deviceId": ""}, separators=(",", ":"))
    if hooks.get("webLogin"):
        initial["授权失败后跳转到Web会员网站登录"] = True
    template = dict(LOGIN_TEMPLATE)
    if hooks.get("style") == "designed":
        template["styleFileUrl"] = "/app/login/style"
    return {"formId": "0", "orviVersion": 0, "classTemplateName": "登录", "url": "", "classInfo": template,
            "dataTableList": [], "initValueList": initial}


AUTHORIZE_PAGE = "/console/oauth2/authorize"


def handles(path):
    return path == "/app" or path.startswith("/app/") or path == AUTHORIZE_PAGE


def test_hook(handler, query):
    with STATE.lock:
        STATE.hooks = {name: values[0] for name, values in query.items()}
        if "live" in STATE.hooks:
            STATE.tokens.add(STATE.hooks.pop("live"))
    handler.send_body(200, b"")


def route(handler, path, body):
    if path == "/app/login" and handler.command == "POST":
        return login(handler, body)
    with STATE.lock:
        hooks = dict(STATE.hooks)
    if path == "/app/login":
        form = json.dumps(login_form(hooks or DEMO["hooks"]), ensure_ascii=False).encode("utf-8")
        return handler.send_body(200, form, LOGINFORM_TYPE)
    if path == AUTHORIZE_PAGE:
        return handler.send_body(200, "<html><body>授权登录</body></html>".encode("utf-8"), "text/html; charset=utf-8")
    if path == "/app/login/style":
        return handler.send_body(200, json.dumps(DESIGNED_STYLE).encode("utf-8"), "application/octet-stream")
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


def check_user(data, hash_type=None):
    """The account that logs in, or the error (code, msg)."""
    if "authCode" in data:
        if data["authCode"] in openapi.AUTH_CODES.values():
            return "u1", None
        return None, (6, "授权码无效")
    account = decipher(data.get("account", ""))
    digest = decipher(data.get("password", ""))
    if account not in USERS or digest not in digests(USERS[account], hash_type):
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
    account, error = check_user(data if isinstance(data, dict) else {}, hooks.get("hashType"))
    if error:
        return openapi.send_error(handler, error[0], error[1], content_type="application/x-orvi-error+json")
    token = hooks.get("token") or uuid.uuid4().hex
    with STATE.lock:
        STATE.tokens.add(token)
    answer = {"serverVersion": "1.0", "token": token, "domain": hooks.get("domain", handler.server.server_address[0]), "path": "/app/",
              "logout": "/app/logout", "user": DEMO["names"].get(account, account), "account": account}
    answer.pop(hooks.get("drop"), None)
    openapi.send_json(handler, answer)
