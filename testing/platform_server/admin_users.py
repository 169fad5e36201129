"""The logged-in user's own password.

  GET  /admin/userpassword    {} under application/x-orvi-userpassword+json
  POST /admin/userpassword    multipart text "formJson" {"new", "old"}, each
                              the client's DES text cipher over the MD5
                              digest (hexadecimal) of a password: "old" must
                              open to the digest of the stored password
                              (PASSWORD until changed), else the answer is
                              the error "旧密码不正确!"; "new" becomes the
                              stored digest; answers {}
"""
import hashlib
import json
import threading

import app_login
import multipart_body

PASSWORD_TYPE = "application/x-orvi-userpassword+json"
PASSWORD = "Old123"


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.digest = hashlib.md5(PASSWORD.encode("utf-8")).hexdigest()


STATE = State()


def handles(path):
    return path == "/admin/userpassword"


def form_json(handler, body):
    for part in multipart_body.parts(handler.headers.get("Content-Type"), body):
        if part["name"] == "formJson":
            return json.loads(part["data"].decode("utf-8"))
    return {}


def route(handler, body):
    if handler.command != "POST":
        return handler.send_body(200, b"{}", PASSWORD_TYPE)
    change = form_json(handler, body)
    old = app_login.decipher(str(change.get("old", ""))) or ""
    new = app_login.decipher(str(change.get("new", ""))) or ""
    with STATE.lock:
        if old.lower() != STATE.digest or len(new) != 32:
            return handler.send_error_body(500, "旧密码不正确!")
        STATE.digest = new.lower()
    return handler.send_body(200, b"{}", "application/json")
