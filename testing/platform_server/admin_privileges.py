"""The privileges of the platform's modules, kept in memory until the next
reset.

  GET  /admin/privilege/<module>
                              the module's privilege record under
                              application/x-orvi-privilege+json: the form
                              keys ("templateUrl" the users' source template
                              of admin_users.py, whose tables "role" and
                              "privilegePolicy" the editor offers), the
                              template keys of a form template named after
                              the module (a master table with 客户 and the
                              detail table 订单明细 with 数量) and its
                              "privilegeList" (MODULES until saved; the
                              module 空模块 has none), with the application's
                              "resourceRule"
  POST /admin/privilege/<module>
                              multipart text "formJson" {form keys,
                              "moduleName", "privilegeList"}: the module's
                              privileges are stored; answers the form keys
  /_test/adminprivileges      answers {"posts": [every posted formJson]}
"""
import json
import threading

import admin_users
import biz_app

PRIVILEGE_TYPE = "application/x-orvi-privilege+json"


def system_privilege(key, caption, kind):
    return {"orviId": key, "caption": caption, "desc": "", "parentType": "", "type": kind, "isSystem": True,
            "roleList": [], "policyList": []}


MODULES = {"销售": [system_privilege("m1", "查询", "query"), system_privilege("m2", "编辑", "edit")],
           "空模块": []}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.privileges = {name: json.loads(json.dumps(items)) for name, items in MODULES.items()}
        self.posts = []


STATE = State()


def handles(path):
    return path.startswith("/admin/privilege/")


def form_keys(module):
    return {"formId": "950", "orviVersion": 1, "classTemplateName": "模块权限", "url": "/admin/privilege/" + module,
            "templateUrl": "/admin/account/template"}


def module_tables(module):
    return [{"name": "master", "tableCaption": module, "fieldMapList": [{"caption": "客户", "name": "customer", "type": 0}]},
            {"name": "detail", "tableCaption": "订单明细", "fillDirection": 1,
             "fieldMapList": [{"caption": "数量", "name": "qty", "type": 1}]}]


def route(handler, path, body):
    module = path[len("/admin/privilege/"):]
    if handler.command == "POST":
        record = admin_users.form_json(handler, body)
        with STATE.lock:
            STATE.posts.append(record)
            STATE.privileges[module] = record.get("privilegeList", [])
        return send_json(handler, form_keys(module), "application/json")
    with STATE.lock:
        privileges = STATE.privileges.get(module, [])
    record = dict(form_keys(module), templateName=module, caption=module, templateType="form",
                  tableMapList=module_tables(module), privilegeList=privileges,
                  resourceRule=biz_app.RESOURCE_RULE)
    return send_json(handler, record, PRIVILEGE_TYPE)


def send_json(handler, value, content_type):
    handler.send_body(200, json.dumps(value, ensure_ascii=False).encode("utf-8"), content_type)


def test_hook(handler, query):
    with STATE.lock:
        posts = list(STATE.posts)
    send_json(handler, {"posts": posts}, "application/json")
