"""The organisation: the departments of the template 组织机构, each a form
with its posts, kept in memory (reset by /_test/reset).

  GET  /admin/organization    the organisation page (application/x-orvi-
                              organization+json): "resourceRule",
                              "templateName", "templateUrl", "tableMapList"
                              (one list table: 名称 m_name, 代码 m_code,
                              分支机构 m_is_branch, 禁用 m_disabled and the
                              tree keys 部门ID m_id, 上级部门ID m_parent_id),
                              "dataTableList" (every department, "orviId" its
                              form id), "pageInfo", "permissionList" (with
                              "batchImport")
  POST /admin/organization   a batch import: multipart text "formJson", a
                              commit whose first table's "insertRecList" rows
                              ("m_name", "m_code", "m_parent_id", the flags,
                              "orviClientId") become departments; answers
                              {"dataTableList": [the rejected rows:
                              "orviClientId", "orviError" ("名称或代码为空",
                              "上级部门不存在")]}
  POST /app/query/组织机构     the same list: multipart text "queryParams"
                              (paging is ignored: every department)
  GET  /app/组织机构/template  the template: "templateName", "permissionList",
                              tables 组织机构 and "role" (the roles' list
                              select of admin_users.py)
  GET  /app/组织机构/<id>      a department: the form keys, "name", "code",
                              "isBranch", "disabled", "parentId",
                              "parentName", "parentCode", "postList" (each
                              "orviId", "name", "code", "desc", "superior",
                              "roleList", "userList" [{"account"}])
  GET  /app/组织机构/new        a new department, "formId" "0", "classInfo" the
                              template (for batch imports); ?parentId=P
                              adds "initValueList" {"parentId": P}
  POST /app/组织机构/<id>      multipart text "formJson": the department, stored
                              (a new one, "formId" "0" or the address "new",
                              takes the next id; new posts take ids too) and
                              answered whole
  DELETE /app/组织机构/<id>    removes the department; one with children is
                              refused ("该部门下有子部门")
  /_test/adminorg?departments=N   N more departments under 总公司 until the
                              next reset (for measuring large trees)
  /_test/adminorg?listWithout=C  until the next reset, lists lack the column
                              named C (say "m_code"); every call answers
                              {"departments": {id: record}}

Seeded: 总公司 (1, a branch) with 销售部 (2: posts P3 销售员, whose superior
is P2 销售经理, and P2), 财务部 (3: post P4 会计), and the disabled 旧部门 (4)
with its child 旧部门一组 (5).
"""
import copy
import json
import threading
import urllib.parse

import admin_users
import multipart_body

TEMPLATE = "组织机构"
TEMPLATE_ID = "920"
LIST_TYPE = "application/x-orvi-organization+json"
PERMISSIONS = ["query", "create", "update", "delete", "batchImport"]
# (caption, name, type): texts are type 0, booleans 3.
COLUMNS = [("名称", "m_name", 0), ("代码", "m_code", 0), ("分支机构", "m_is_branch", 3), ("禁用", "m_disabled", 3),
           ("部门ID", "m_id", 0), ("上级部门ID", "m_parent_id", 0)]


def post(key, name, code, desc="", superior=None, users=()):
    return {"orviId": key, "name": name, "code": code, "desc": desc, "superior": superior,
            "roleList": [], "userList": [{"account": user} for user in users]}


# id: (parent, name, code, branch, disabled, posts)
SEED = {
    "1": ("", "总公司", "ZGS", True, False, []),
    "2": ("1", "销售部", "XS", False, False,
          [post("P3", "销售员", "P03", "负责客户拜访与订单录入",
                {"orviId": "P2", "name": "销售经理", "code": "P02"}, ["zhangsan"]),
           post("P2", "销售经理", "P02", "负责审核销售订单", None, ["lisi"])]),
    "3": ("1", "财务部", "CW", False, False, [post("P4", "会计", "P04", "负责记账")]),
    "4": ("1", "旧部门", "JBM", False, True, []),
    "5": ("4", "旧部门一组", "JBM01", False, False, []),
}


def form_keys(key, version):
    return {"formId": key, "orviVersion": version, "classTemplateName": TEMPLATE,
            "url": "/app/%s/%s" % (urllib.parse.quote(TEMPLATE), key),
            "templateUrl": "/app/%s/template" % urllib.parse.quote(TEMPLATE)}


def department(key, parent, name, code, branch, disabled, posts, version=1):
    return dict(form_keys(key, version), name=name, code=code, isBranch=branch, disabled=disabled, parentId=parent,
                postList=copy.deepcopy(posts))


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.departments = {key: department(key, *value) for key, value in SEED.items()}
            self.next_post = 100
            self.list_without = ""


STATE = State()


def segments(path):
    parts = [urllib.parse.unquote(part, encoding="utf-8") for part in path.split("/") if part]
    return parts


def handles(handler):
    path = urllib.parse.urlsplit(handler.path).path
    parts = segments(path)
    return (parts == ["admin", "organization"] or parts == ["app", "query", TEMPLATE]
            or (len(parts) == 3 and parts[:2] == ["app", TEMPLATE]))


def send_json(handler, value, content_type="application/json"):
    handler.send_body(200, json.dumps(value, ensure_ascii=False).encode("utf-8"), content_type)


def columns():
    with STATE.lock:
        without = STATE.list_without
    return [column for column in COLUMNS if column[1] != without]


def table_map():
    fields = [{"caption": caption, "name": name, "type": kind, "fieldKind": "dataField", "col": col, "row": 1}
              for col, (caption, name, kind) in enumerate(columns(), 1)]
    return {"name": "tableDefine0", "tableCaption": TEMPLATE, "fillDirection": 0, "version": 1,
            "gridRange": "1;1;%d;1" % len(fields), "treeKeyField": "m_id", "treeParentKeyField": "m_parent_id",
            "treeColumnField": "m_name", "fieldMapList": fields}


def list_rows(names):
    with STATE.lock:
        departments = list(STATE.departments.values())
    rows = []
    for record in departments:
        values = {"m_name": record["name"], "m_code": record["code"], "m_is_branch": bool(record["isBranch"]),
                  "m_disabled": bool(record["disabled"]), "m_id": record["formId"], "m_parent_id": record["parentId"],
                  "orviId": record["formId"]}
        rows.append([values[name] for name in names])
    return rows


def list_page(resource_rule=None):
    names = [name for _, name, _ in columns()] + ["orviId"]
    rows = list_rows(names)
    answer = {"templateName": TEMPLATE, "templateUrl": "/app/%s/template" % urllib.parse.quote(TEMPLATE),
              "tableMapList": [table_map()],
              "dataTableList": [{"tableCaption": TEMPLATE, "fieldList": names,
                                 "valueList": rows}],
              "pageInfo": {"pageIndex": 0, "pageCount": 1, "pageSize": -1, "total": len(rows),
                           "isUseRowIndex": False},
              "permissionList": PERMISSIONS}
    if resource_rule is not None:
        answer["resourceRule"] = resource_rule
    return answer


def template():
    role = [table for table in admin_users.source_template()["tableMapList"] if table["name"] == "role"][0]
    return {"formId": TEMPLATE_ID, "orviVersion": 1, "templateName": TEMPLATE, "classTemplateName": TEMPLATE,
            "caption": TEMPLATE, "permissionList": PERMISSIONS, "tableMapList": [table_map(), role]}


def answered(record, resource_rule=None):
    """The record with its parent's name and code, as a form is read, and the
    application's rules when given."""
    answer = copy.deepcopy(record)
    if resource_rule is not None:
        answer["resourceRule"] = resource_rule
    parent = STATE.departments.get(record.get("parentId") or "")
    answer["parentName"] = parent["name"] if parent else ""
    answer["parentCode"] = parent["code"] if parent else ""
    return answer


def route(handler, query, body, resource_rule):
    parts = segments(urllib.parse.urlsplit(handler.path).path)
    if parts[0] == "admin":
        if handler.command == "POST":
            return batch_save(handler, body)
        return send_json(handler, list_page(resource_rule), LIST_TYPE)
    if parts[1] == "query":
        return send_json(handler, list_page())
    key = parts[2]
    if key == "template":
        return send_json(handler, template())
    if handler.command == "DELETE":
        return delete(handler, key)
    if handler.command == "POST":
        return save(handler, key, body)
    if key == "new":
        blank = dict(form_keys("0", 0), name="", code="", isBranch=False, disabled=False, parentId="", postList=[])
        if query.get("parentId"):
            blank["initValueList"] = {"parentId": query["parentId"][-1]}
        return send_json(handler, dict(blank, resourceRule=resource_rule, classInfo=template()))
    with STATE.lock:
        record = STATE.departments.get(key)
        if record is None:
            return handler.send_error_body(404, "部门[%s]不存在" % key)
        return send_json(handler, answered(record, resource_rule))


def form_json(handler, body):
    for part in multipart_body.parts(handler.headers.get("Content-Type"), body):
        if part["name"] == "formJson":
            return json.loads(part["data"].decode("utf-8"))
    return None


def save(handler, key, body):
    try:
        record = form_json(handler, body)
    except ValueError:
        record = None
    if not isinstance(record, dict) or not str(record.get("name", "")).strip():
        return handler.send_error_body(400, "部门数据不正确")
    with STATE.lock:
        new = key == "new" or record.get("formId", "0") in ("", "0")
        if new:
            key = str(max(int(k) for k in STATE.departments) + 1)
        elif key not in STATE.departments:
            return handler.send_error_body(404, "部门[%s]不存在" % key)
        version = 1 if new else int(STATE.departments[key]["orviVersion"]) + 1
        for item in record.get("postList") or []:
            if not item.get("orviId"):
                STATE.next_post += 1
                item["orviId"] = "P%d" % STATE.next_post
        stored = department(key, str(record.get("parentId") or ""), record.get("name", ""), record.get("code", ""),
                            bool(record.get("isBranch")), bool(record.get("disabled")),
                            record.get("postList") or [], version)
        STATE.departments[key] = stored
        answer = answered(stored)
    send_json(handler, answer)


def batch_save(handler, body):
    """A batch import: each inserted row of the commit's first table becomes a
    department; a row without name or code, or naming an unknown parent, is
    rejected with its client id."""
    try:
        table = (form_json(handler, body) or {}).get("dataTableList")[0]
        names = table.get("fieldList") or []
        rows = [dict(zip(names, values)) for values in table.get("insertRecList") or []]
    except (TypeError, ValueError, IndexError, AttributeError):
        return handler.send_error_body(400, "formJson不正确")
    rejected = []
    with STATE.lock:
        for row in rows:
            parent = str(row.get("m_parent_id") or "")
            if not str(row.get("m_name") or "").strip() or not str(row.get("m_code") or "").strip():
                rejected.append([row.get("orviClientId"), "名称或代码为空"])
            elif parent and parent not in STATE.departments:
                rejected.append([row.get("orviClientId"), "上级部门不存在"])
            else:
                key = str(max(int(k) for k in STATE.departments) + 1)
                STATE.departments[key] = department(key, parent, row["m_name"], row["m_code"],
                                                    bool(row.get("m_is_branch")), bool(row.get("m_disabled")), [])
    send_json(handler, {"dataTableList": [{"tableCaption": TEMPLATE, "fieldList": ["orviClientId", "orviError"],
                                           "valueList": rejected}]})


def delete(handler, key):
    with STATE.lock:
        if any(record["parentId"] == key for record in STATE.departments.values()):
            return handler.send_error_body(2, "该部门下有子部门")
        STATE.departments.pop(key, None)
    send_json(handler, {})


def test_hook(handler, query):
    with STATE.lock:
        if "listWithout" in query:
            STATE.list_without = query["listWithout"][0]
        for _ in range(int(query.get("departments", ["0"])[0])):
            key = str(max(int(k) for k in STATE.departments) + 1)
            STATE.departments[key] = department(key, "1", "部门%s" % key, "D%s" % key, False, False, [])
        departments = copy.deepcopy(STATE.departments)
    send_json(handler, {"departments": departments})
