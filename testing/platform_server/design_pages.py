"""The template designer's pages and the record pages of form dialogs, kept
in memory until the next reset.

  GET  /design/<tpl>?type=T&new=1&extra=J&src=S&srcVersion=N&srcWithout=A,B&srcByRule=1
                              the designer page of template <tpl> under the
                              content type T (default application/x-orvi-
                              design-form+json): the saved template, else the
                              seeded 销售订单 (formId "7001", catalogue "12"
                              "销售", style "/design/stylefile/销售订单"); with new=1
                              a new template ("formId" "0") of that name (with
                              T application/x-orvi-design-querystat+json, a
                              销售统计 not saved yet is the stored statistics,
                              else the demo one of query_stats.py). The
                              members of the JSON object J are merged in. The
                              source template is "templateUrl" "/design/src/S"
                              (default S "用户模板") with its query, or with
                              srcByRule=1 the "template" rule of
                              "classTemplateName" S
  POST /design/<tpl>          template save: text "formJson", file "file";
                              stores both under the template's own name (a new
                              one gets a "formId" from 8001 on), raises
                              "orviVersion", answers the template with "url"
                              "/design/<name>" and "styleFileUrl"
                              (the templates of foreign_sources.py's
                              designers are saved ones too)
  GET  /design/stylefile/<tpl> the style file saved for the template
  GET  /design/src/<name>?version=N&without=A,B
  GET  /app/用户模板/template  the source template: tables "cataLogTree",
                              "role", "privilegePolicy", "workflowDefine"
                              (less those named in without; "role" and
                              "privilegePolicy" pick roles and user
                              categories as the users' source template of
                              admin_users.py does, roles several at once),
                              "orviVersion" N
                              (default 1) and a "privilegeMap" of two system
                              privileges (query, edit); the table "actor"
                              (field "account", picked through the users'
                              list select "accountList") holds the accounts
                              that workflow executors are picked from
  GET  /design/record/<tpl>/<id>?type=T
                              form <id> of template <tpl> of biz_forms.py (id 0:
                              a blank form) under the content type T (default
                              application/x-orvi-testrecord+json)
  POST /design/record/<tpl>/<id>
                              its save, as biz_forms.py saves a form

  /_test/design?saveAnswer=A&styleAnswer=S&noEdit=1
                              hooks until the next reset: template saves
                              answer text that is no JSON (A "text") or 500
                              (A "500"); the style file answers 500 (S "500");
                              noEdit=1: the user may not edit templates, every
                              save is refused with error code 403
The process rules (content type application/x-orvi-processrule) are those of
process_rules.py.
"""
import json
import threading
import urllib.parse

import admin_users
import api_sources
import biz_app
import biz_forms
import foreign_sources
import multipart_body
import process_rules
import query_stats

DESIGN_TYPE = "application/x-orvi-design-form+json"
RECORD_TYPE = "application/x-orvi-testrecord+json"
DEFAULT_SOURCE = "用户模板"
SOURCE_TABLES = ("cataLogTree", "role", "privilegePolicy", "workflowDefine", "actor")
ACTOR_TABLE = {"name": "actor", "tableCaption": "actor", "fillDirection": 1,
               "fieldMapList": [{"caption": "account", "name": "account", "type": 0}]}
PRIVILEGE_MAP = {"initObjectList": [
    {"orviId": "sys1", "caption": "查询", "desc": "", "parentType": "", "type": "query", "isSystem": True,
     "roleList": [], "policyList": []},
    {"orviId": "sys2", "caption": "编辑", "desc": "", "parentType": "", "type": "edit", "isSystem": True,
     "roleList": [], "policyList": []}]}


def seeded():
    return {"销售订单": {"formId": "7001", "orviVersion": 1, "templateName": "销售订单", "caption": "销售订单",
                     "catalogCaption": "销售", "catalogId": "12", "imageIndex": 1, "seq": 1,
                     "styleFileUrl": "/design/stylefile/销售订单", "styleFileType": "vorn", "formListViewClassId": "formListGridView",
                     "classInfo": {"version": 1, "name": DEFAULT_SOURCE}, "tableMapList": []}}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.templates = dict(seeded(), **foreign_sources.demo_templates(), **api_sources.demo_templates(),
                                  **process_rules.demo_templates())
            self.styles = {"销售订单": b"seed-style", **process_rules.demo_styles()}
            self.next_id = 8001
            self.save_answer = ""
            self.style_answer = ""
            self.no_edit = False


STATE = State()


def segments(handler):
    raw = urllib.parse.urlsplit(handler.path).path
    return [urllib.parse.unquote(part, encoding="utf-8") for part in raw.split("/") if part]


def handles(handler):
    parts = segments(handler)
    if parts[:1] == ["design"] and len(parts) >= 2:
        return True
    return parts == ["app", DEFAULT_SOURCE, "template"]


def route_hooks(handler, query):
    with STATE.lock:
        STATE.save_answer = query.get("saveAnswer", [STATE.save_answer])[0]
        STATE.style_answer = query.get("styleAnswer", [STATE.style_answer])[0]
        STATE.no_edit = query.get("noEdit", [""])[0] == "1" or STATE.no_edit
    biz_forms.send_json(handler, {})


def route(handler, query, body):
    parts = segments(handler)
    if parts[0] == "app":
        return send_source(handler, DEFAULT_SOURCE, {})
    what = parts[1]
    if what == "src" and len(parts) == 3:
        return send_source(handler, parts[2], query)
    if what == "stylefile" and len(parts) == 3:
        return send_style(handler, parts[2])
    if what == "record" and len(parts) == 4 and parts[3].isdigit():
        return record(handler, parts[2], int(parts[3]), query, body)
    if len(parts) != 2:
        return handler.send_error_body(404, "未找到资源[%s]" % handler.path)
    if handler.command == "POST":
        return save_template(handler, body)
    return send_design_page(handler, what, query)


def first(query, name, default=""):
    return query.get(name, [default])[0]


def source_binding(query):
    source = first(query, "src", DEFAULT_SOURCE)
    if first(query, "srcByRule"):
        return {"classTemplateName": source, "templateUrl": ""}
    params = {key: first(query, "src" + key.capitalize()) for key in ("version", "without")}
    encoded = urllib.parse.urlencode({key: value for key, value in params.items() if value})
    url = "/design/src/" + urllib.parse.quote(source) + ("?" + encoded if encoded else "")
    return {"classTemplateName": source, "templateUrl": url}


def send_design_page(handler, name, query):
    with STATE.lock:
        stored = STATE.templates.get(name)
    if not first(query, "new") and stored is None and name == query_stats.TEMPLATE and \
            first(query, "type") == query_stats.DESIGN_TYPE:
        document = query_stats.statistics_template(handler, name) or query_stats.template_json(query_stats.FIELDS)
    elif first(query, "new") or stored is None:
        document = {"formId": "0", "orviVersion": 0, "templateName": name, "caption": name, "tableMapList": []}
        if first(query, "type") == process_rules.TYPE:
            document.update(process_rules.new_rule_keys())
    else:
        document = json.loads(json.dumps(stored))
    document.update(source_binding(query))
    try:
        extra = json.loads(first(query, "extra", "{}"))
    except ValueError:
        return handler.send_body(400, b"extra must be a JSON object")
    if isinstance(extra, dict):
        document.update(extra)
    document["resourceRule"] = biz_app.RESOURCE_RULE
    biz_forms.send_json(handler, document, first(query, "type", DESIGN_TYPE))


def save_template(handler, body):
    parts = biz_forms.text_parts(handler, body)
    with STATE.lock:
        answer, no_edit = STATE.save_answer, STATE.no_edit
    if no_edit:
        return handler.send_error_body(403, "当前用户没有编辑模板的权限")
    if answer == "500":
        return handler.send_error_body(500, "保存模板失败")
    if answer == "text":
        return handler.send_body(200, "保存成功".encode("utf-8"), "text/plain; charset=utf-8")
    try:
        template = json.loads(parts["formJson"]["data"].decode("utf-8"))
    except (KeyError, ValueError):
        return handler.send_error_body(400, "formJson不正确")
    name = str(template.get("templateName", ""))
    quoted = urllib.parse.quote(name)
    with STATE.lock:
        if template.get("formId") in (None, "", "0"):
            template["formId"] = str(STATE.next_id)
            STATE.next_id += 1
        template["orviVersion"] = int(template.get("orviVersion") or 0) + 1
        template.update({"url": "/design/" + quoted, "styleFileUrl": "/design/stylefile/" + quoted})
        STATE.templates[name] = template
        if "file" in parts:
            STATE.styles[name] = parts["file"]["data"]
    biz_forms.send_json(handler, template)


def send_style(handler, name):
    with STATE.lock:
        answer, data = STATE.style_answer, STATE.styles.get(name)
    if answer == "500" or data is None:
        return handler.send_error_body(500, "样式文件[%s]不存在" % name)
    handler.send_body(200, data, "application/octet-stream")


def source_table(name):
    shared = {table["name"]: table for table in admin_users.source_template()["tableMapList"]}
    if name == "role":
        # Designers pick several roles at once (task executors, privileges).
        role = shared["role"]
        picked = dict(role["fieldMapList"][0], dataSpec=dict(role["fieldMapList"][0]["dataSpec"], isMultiSelect=True))
        return dict(role, fieldMapList=[picked] + role["fieldMapList"][1:])
    if name == "actor":
        account = dict(ACTOR_TABLE["fieldMapList"][0], fieldKind="dataField",
                       dataSpec=shared["member"]["fieldMapList"][0]["dataSpec"])
        return dict(ACTOR_TABLE, fieldMapList=[account])
    return shared.get(name) or {"name": name, "tableCaption": name, "fillDirection": 1,
                                "fieldMapList": [{"caption": "名称", "name": "name", "type": 0}]}


def send_source(handler, name, query):
    without = [table for table in first(query, "without").split(",") if table]
    tables = [{"name": name, "tableCaption": name, "fieldMapList": []}]
    tables += [source_table(table) for table in SOURCE_TABLES if table not in without]
    version = int(first(query, "version", "1") or 1)
    biz_forms.send_json(handler, {"formId": "900", "orviVersion": version, "templateName": name, "caption": name,
                                  "tableMapList": tables, "privilegeMap": PRIVILEGE_MAP})


def record(handler, tpl, form_id, query, body):
    if handler.command == "POST":
        return biz_forms.save_form(handler, tpl, form_id, body)
    form = biz_forms.find_form(handler, [tpl, str(form_id)])
    if form is not None:
        document = biz_forms.form_document(handler, form)
    else:
        document = biz_forms.form_keys(tpl, 0, 0)
        document.update({"url": "", "classInfo": biz_forms.load_template(handler, tpl), "dataTableList": []})
    document["resourceRule"] = biz_app.RESOURCE_RULE
    biz_forms.send_json(handler, document, first(query, "type", RECORD_TYPE))
