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
  GET  /admin/account/<id>    user <id> (USERS until saved: the users of
                              销售部) under application/x-orvi-account+json:
                              the form keys ("templateUrl" the source
                              template), "defaultAuthType", "code",
                              "disabled", "cmcAccount", "name", "account",
                              "phone", "email", "roleList", "orgList",
                              "mainDepartmentId", "mainPostId", the
                              security keys and "resourceRule" (the
                              application's); never a password
  GET  /admin/account/new     a new user: "formId" "0" and "initValueList"
                              {"m_org_id": the id of 销售部}
  POST /admin/account/<id>    multipart text "formJson": the user, stored
                              (a new one, "formId" "0", takes the next id).
                              "account" is deciphered (the key of
                              testing/fixtures/identity.ini) and kept only
                              for a new user; "password", when sent, must
                              open to an MD5 digest, which is kept apart
                              from the record. Answers the form keys
  GET  /admin/account/template
                              the users' source template 用户 (id SOURCE_ID):
                              tables "role" ("name" picked through its list
                              select "roleList", "desc") and
                              "member" ("account" picked through its list
                              select "accountList": "orviId", "account",
                              "name" of the stored users),
                              "privilegePolicy" ("name", "userCategoryId"
                              picked through its list select
                              "userCategoryList")
The source template's data interface "roleList" (a list select, run at
/app/query/t/SOURCE_ID/roleList) lists the stored roles under "orviId",
"name" and "desc"; "userCategoryList" lists USER_CATEGORIES under
"orviId" and "name".

  /_test/adminusers?roleDesc=0&categoryWithout=C&addRole=N
                              until the next reset the role list has no
                              "desc" column and the user category list no
                              column C ("orviId" or "name"), and a role
                              named N (each given) is stored with the next
                              id; every call answers {"users":
                              {id: {"account", "digest", "record"}},
                              "passwordDigest": the logged-in user's digest}
"""
import hashlib
import json
import threading

import app_login
import biz_app
import multipart_body

PASSWORD_TYPE = "application/x-orvi-userpassword+json"
PASSWORD = "Old123"
ROLE_TYPE = "application/x-orvi-role+json"
ROLES = {"1": ("销售员", "录入销售订单"), "2": ("销售经理", "审核销售订单")}
ACCOUNT_TYPE = "application/x-orvi-account+json"
SOURCE_ID = "910"
SOURCE_NAME = "用户"
SALES = {"orviId": "2", "name": "销售部", "code": "XS"}
USER_CATEGORY_COLUMNS = [("orviId", "内部ID"), ("name", "分类名称")]
USER_CATEGORIES = [["c1", "销售员"], ["c3", "客服"]]
# id: (name, account, password, code, role id, post)
USERS = {"101": ("张三", "zhangsan", "Zs123456", "S001", "1", ("P1", "销售代表", "P01")),
         "102": ("李四", "lisi", "Ls123456", "S002", "2", ("P2", "销售经理", "P02"))}
SECURITY_KEYS = {"allowIP": "", "denyIP": "", "allowDevice": "", "notAllowUserModifyPassword": False,
                 "timePwdKey": "", "secondaryVerification": "", "accessRestriction": ""}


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
        self.users = {key: seeded_user(key, *user) for key, user in USERS.items()}
        self.role_desc = True
        self.category_without = ""


def account_keys(key, version=1):
    return {"formId": key, "orviVersion": version, "classTemplateName": SOURCE_NAME, "url": "/admin/account/" + key,
            "templateUrl": "/admin/account/template"}


def seeded_user(key, name, account, password, code, role, post):
    record = dict(account_keys(key), defaultAuthType="localAccount", code=code, disabled=False, cmcAccount="",
                  name=name, account=account, phone="1380000" + key.rjust(4, "0"), email=account + "@example.com",
                  roleList=[{"orviId": role, "name": ROLES[role][0], "desc": ROLES[role][1]}],
                  orgList=[dict(SALES, postList=[{"orviId": post[0], "name": post[1], "code": post[2]}])],
                  mainDepartmentId=SALES["orviId"], mainPostId=post[0], **SECURITY_KEYS)
    return {"account": account, "digest": hashlib.md5(password.encode("utf-8")).hexdigest(), "record": record}


STATE = State()


def handles(path):
    return path == "/admin/userpassword" or path.startswith(("/admin/role/", "/admin/account/"))


def form_json(handler, body):
    for part in multipart_body.parts(handler.headers.get("Content-Type"), body):
        if part["name"] == "formJson":
            return json.loads(part["data"].decode("utf-8"))
    return {}


def route(handler, path, body):
    if path.startswith("/admin/role/"):
        return route_role(handler, path.rsplit("/", 1)[1], body)
    if path.startswith("/admin/account/"):
        return route_account(handler, path.rsplit("/", 1)[1], body)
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


def send_json(handler, value, content_type="application/json"):
    handler.send_body(200, json.dumps(value, ensure_ascii=False).encode("utf-8"), content_type)


def route_account(handler, key, body):
    if key == "template":
        return send_json(handler, source_template())
    if handler.command == "POST":
        return save_account(handler, form_json(handler, body))
    # The pages carry the application's rules: the view reads the
    # organisation through them.
    if key == "new":
        return send_json(handler, dict(account_keys("0", 0), initValueList={"m_org_id": SALES["orviId"]},
                                       resourceRule=biz_app.RESOURCE_RULE), ACCOUNT_TYPE)
    with STATE.lock:
        user = STATE.users.get(key)
    if user is None:
        return handler.send_error_body(404, "用户[%s]不存在" % key)
    send_json(handler, dict(user["record"], resourceRule=biz_app.RESOURCE_RULE), ACCOUNT_TYPE)


def opened_digest(text):
    digest = app_login.decipher(str(text)) or ""
    return digest.lower() if len(digest) == 32 else None


def save_account(handler, record):
    new = record.get("formId", "0") in ("", "0")
    digest = opened_digest(record.pop("password")) if "password" in record else ""
    account = app_login.decipher(str(record.pop("account", "")))
    if digest is None or (new and not record.get("onlyCloudAuthLogin") and not (account and digest)):
        return handler.send_error_body(400, "账号或密码不正确")
    with STATE.lock:
        key = str(max(int(k) for k in STATE.users) + 1) if new else record["formId"]
        kept = STATE.users.get(key) or {"account": account or "", "digest": ""}
        version = int(kept.get("record", {}).get("orviVersion", 0)) + 1
        record.update(account_keys(key, version), account=kept["account"])
        STATE.users[key] = {"account": kept["account"], "digest": digest or kept["digest"], "record": record}
    send_json(handler, account_keys(key, version))


def source_template():
    role_fields = [{"caption": "名称", "name": "name", "type": 0, "fieldKind": "dataField",
                    "dataSpec": {"type": "templateFunction", "templateId": SOURCE_ID, "templateName": SOURCE_NAME,
                                 "functionName": "roleList", "functionCaption": "角色列表", "functionType": 3,
                                 "version": 2}},
                   {"caption": "说明", "name": "desc", "type": 0}]
    tables = [{"name": SOURCE_NAME, "tableCaption": SOURCE_NAME, "fieldMapList": []},
              {"name": "role", "tableCaption": "role", "fillDirection": 1, "fieldMapList": role_fields},
              {"name": "member", "tableCaption": "member", "fillDirection": 1,
               "fieldMapList": [{"caption": "账号", "name": "account", "type": 0, "fieldKind": "dataField",
                                 "dataSpec": dict(role_fields[0]["dataSpec"], functionName="accountList",
                                                  functionCaption="账号列表")}]},
              {"name": "privilegePolicy", "tableCaption": "privilegePolicy", "fillDirection": 1,
               "fieldMapList": [{"caption": "名称", "name": "name", "type": 0},
                                {"caption": "用户分类", "name": "userCategoryId", "type": 0, "fieldKind": "dataField",
                                 "dataSpec": dict(role_fields[0]["dataSpec"], functionName="userCategoryList",
                                                  functionCaption="用户分类")}]}]
    return {"formId": SOURCE_ID, "orviVersion": 1, "templateName": SOURCE_NAME, "caption": SOURCE_NAME,
            "tableMapList": tables}


def source_interfaces():
    """The source template's data interfaces: the role and user category list selects."""
    columns = [("orviId", "内部ID"), ("name", "角色名称"), ("desc", "说明")]
    with STATE.lock:
        if not STATE.role_desc:
            columns = columns[:2]
        rows = [[role["formId"], role["name"], role["desc"]][:len(columns)] for role in STATE.roles.values()]
        categories = [column for column in USER_CATEGORY_COLUMNS if column[0] != STATE.category_without]
        accounts = [[key, user["account"], user["record"].get("name", "")] for key, user in STATE.users.items()]
    category_rows = [[row[USER_CATEGORY_COLUMNS.index(column)] for column in categories] for row in USER_CATEGORIES]
    return [list_interface("accountList", "账号", [("orviId", "内部ID"), ("account", "账号"), ("name", "姓名")],
                           accounts),
            list_interface("roleList", "角色", columns, rows),
            list_interface("userCategoryList", "用户分类", categories, category_rows)]


def list_interface(name, caption, columns, rows):
    return {"type": 3, "name": name, "caption": caption, "isAllowInput": False,
            "fieldList": [{"name": column, "caption": title, "isSupportFuzzySearch": column == "name"}
                          for column, title in columns], "rowList": rows}


def test_hook(handler, query):
    with STATE.lock:
        if "roleDesc" in query:
            STATE.role_desc = query["roleDesc"][0] != "0"
        if "categoryWithout" in query:
            STATE.category_without = query["categoryWithout"][0]
        for name in query.get("addRole", []):
            key = str(max(int(k) for k in STATE.roles) + 1)
            STATE.roles[key] = role_record(key, name)
        users = {key: dict(user) for key, user in STATE.users.items()}
        digest = STATE.digest
    send_json(handler, {"users": users, "passwordDigest": digest})
