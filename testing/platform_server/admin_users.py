"""The logged-in user's own password.

  GET  /admin/userpassword    {} under application/x-orvi-userpassword+json
  POST /admin/userpassword    multipart text "formJson" {"new", "old"}, each
                              the client's DES text cipher over the MD5
                              digest (hexadecimal) of a password: "old" must
                              open to the digest of the stored password
                              (PASSWORD until changed), else the answer is
                              the error "旧密码不正确!"; "new" becomes the
                              stored digest; answers {}
  GET  /admin/role/<id>       role <id> (ROLES until saved; "new" is a new
                              role, "formId" "0") under
                              application/x-orvi-role+json: the form keys,
                              "name", "desc", "isProtected"
  POST /admin/role/<id>       multipart text "formJson": the role, stored
                              (a new one takes the next id) and answered
                              with its form keys (application/json)
"""
import hashlib
import json
import threading

import app_login
import multipart_body

PASSWORD_TYPE = "application/x-orvi-userpassword+json"
PASSWORD = "Old123"
ROLE_TYPE = "application/x-orvi-role+json"
ROLES = {"1": ("销售员", "录入销售订单"), "2": ("销售经理", "审核销售订单")}


def role_record(key, name="", desc=""):
    return {"formId": key, "orviVersion": 1 if key != "0" else 0, "classTemplateName": "角色",
            "url": "/admin/role/" + key, "templateUrl": "", "name": name, "desc": desc, "isProtected": False}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.digest = hashlib.md5(PASSWORD.encode("utf-8")).hexdigest()
        self.roles = {key: role_record(key, name, desc) for key, (name, desc) in ROLES.items()}


STATE = State()


def handles(path):
    return path == "/admin/userpassword" or path.startswith("/admin/role/")


def form_json(handler, body):
    for part in multipart_body.parts(handler.headers.get("Content-Type"), body):
        if part["name"] == "formJson":
            return json.loads(part["data"].decode("utf-8"))
    return {}


def route(handler, path, body):
    if path.startswith("/admin/role/"):
        return route_role(handler, path.rsplit("/", 1)[1], body)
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


def route_role(handler, key, body):
    with STATE.lock:
        if handler.command != "POST":
            role = STATE.roles.get(key) or role_record("0")
            return handler.send_body(200, json.dumps(role, ensure_ascii=False).encode("utf-8"), ROLE_TYPE)
        role = form_json(handler, body)
        if role.get("formId", "0") in ("", "0"):
            role["formId"] = str(max(int(k) for k in STATE.roles) + 1)
        role["url"] = "/admin/role/" + role["formId"]
        role["orviVersion"] = int(role.get("orviVersion") or 0) + 1
        STATE.roles[role["formId"]] = role
    keys = {name: role[name] for name in ("formId", "orviVersion", "classTemplateName", "url", "templateUrl")}
    return handler.send_body(200, json.dumps(keys, ensure_ascii=False).encode("utf-8"), "application/json")
