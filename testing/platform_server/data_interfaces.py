"""The data interfaces ("数据接口") of the business application under /app/: the
global ones (template id 0) of testing/fixtures/templates/global_functions.json
and the "functions" of every stored template (biz_forms.py), by template id
or name. Path segments are decoded one by one, so an encoded "/" stays in
its segment. Kinds: 0 system variable (the fixture's "value"), 1 auto number
(its "formatList": text pieces and a number of "digits" that goes up by one
per run), 2 drop list ("fixedValueList", or for "valueFrom" 1 two made-up
values of its table's "valueField"), 3 list select ("fieldList": two
rows of made-up values, or the interface's own "rowList"), 4 tree select
(the tree 华东 › 上海 › 浦东 and 华南 › 广州, two levels at a time: a body
without a "systemParamList" entry "rootID" gets the roots with their
children, one with "rootID" the children of that key only; a node whose
children were left out says so in its column "supposeHasChildren"; an
interface's own "treeNodes", [[key, caption, [children...]], ...], stand
in for that tree).

  POST /app/query/t/<id>/<name>   a run of template <id>'s interface (0: global),
  POST /app/query/<tpl>/<name>    or of the template named <tpl>; multipart
                                  text "queryParams" may be absent. Answers:
                                  0 {"value"}; 1 the code as plain text;
                                  2 {"isAllowInput", "dropDownCount",
                                  "keyList", "valueList"}; 3 {"isAllowInput",
                                  "returnField", "tableMapList",
                                  "dataTableList", "pageInfo", "queryParams"}
                                  (the rows kept by the body's "filter"
                                  items, by its "paramList" entries whose
                                  "param" names a field (by name or
                                  caption: the field's text equals the
                                  "value") and, over the fields marked
                                  "isSupportFuzzySearch", its "fuzzySearch"
                                  text ignoring case; of those the page that
                                  the body's "pageInfo"
                                  asks for, with "pageCount" and "total";
                                  without one all rows on page 1 of 20);
                                  4 {"isAllowInput", "isOnlySelectLeafNode",
                                  "tableMapList", "dataTableList" (tree)}
  POST /app/query/t/<id>/<kind>   with a kind's caption (系统变量, 自动编号,
                                  下拉列表, 列表选择, 树形列表) for <name>: the
                                  list of template <id>'s interfaces of that
                                  kind, columns "caption" (名称) and "name"
                                  (内部名称), the rows that the body's
                                  "filter" items keep
  POST /app/query/t/0/functionOwnerTree
                                  the templates that own interfaces as a tree
                                  run (key field "key": the template id,
                                  value field "value": its name), after the
                                  global root "0" 全局; failTree applies
  GET  /app/t/global/<kind>/new   the designer page of a new global interface
                                  of a kind caption (列表选择...); POST: its
                                  first save, answered with its "url"
  GET/POST /app/t/global/<kind>/<name>
                                  the designer page of global interface <name>
                                  (as /app/dataspec/<name>)
  GET  /app/t/<id>/<name>/template
                                  the interface's definition, "ownerId" <id>,
                                  "ownerName" its template's name (empty
                                  for a global interface)
  GET  /app/数据规范/list          the catalogue: one head per interface, global
                                  ones first: {"type", "typeName" (the
                                  kind's caption unless the fixture names
                                  another), "name", "caption", "ownerName",
                                  "ownerId", and "isCreateOnSave" (kind 1) or
                                  "isAllowInput" (kinds 2 to 4)}
  GET/POST /app/sysvars           the system variables' captions as a drop list
  GET  /app/dataspec/<name>       the designer page of global interface <name>:
                                  its definition with the page keys ("formId",
                                  "classTemplateName", "url", "resourceRule",
                                  "currentNumber" for kind 1), under the
                                  kind's content type
                                  ("application/x-orvi-dataspec-autoNumber+json"...)
  POST /app/dataspec/<name>       multipart "formJson": the definition is kept
                                  (the catalogue and runs see it) until the
                                  next reset; an "actionList" entry {"name":
                                  "reset", "startNumber": n} makes n the
                                  next number instead
An unknown template or interface answers 404 as an error of the server.

  /_test/datainterfaces?answer=A&listAnswer=L&delayMs=N&listRows=R&addTemplate=T
                                  hooks until the next reset: runs answer
                                  nothing (A "empty"), text that is no JSON
                                  (A "text") or 500 (A "500"); the catalogue
                                  answers 500 (L "500") or text (L "text");
                                  runs and definitions wait N ms first;
                                  list selects have R rows (2);
                                  listColumns=C: made-up list-select rows
                                  have at least C columns ("col<n>");
                                  failTree=F: the next F tree runs answer 500.
                                  listInterface=J: list selects answer with the
                                  "fieldList" and "rowList" of the JSON J,
                                  drop lists with its "fixedValueList" and
                                  "dropDownCount".
                                  treeNodes=J: tree runs answer the nodes of
                                  the JSON J ([[key, caption, children]...]).
                                  delays=D1,D2,...: the next runs wait D1 ms,
                                  D2 ms... (before delayMs applies again).
                                  Every hook answers {"treeRuns"}: the tree
                                  runs since the reset.
                                  addTemplate stores a copy of 销售订单 named T.
"""
import json
import os
import threading
import time
import urllib.parse

import admin_services
import admin_users
import api_sources
import foreign_sources
import biz_app
import biz_forms
import multipart_body

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "templates",
                       "global_functions.json")
CATALOGUE = "数据规范"
TYPE_NAMES = ["系统变量", "自动编号", "下拉列表", "列表选择", "树型选择"]
DESIGN_TYPES = {1: "autoNumber", 2: "dropList", 3: "listSelect", 4: "treeSelect"}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.answer = ""
            self.list_answer = ""
            self.delay_ms = 0
            self.list_rows = 2
            self.fail_tree = 0
            self.numbers = {}
            self.delays = []
            self.tree_runs = 0
            self.list_columns = 0
            self.tree_nodes = None
            self.list_interface = None
            self.designed = {}
            self.added_names = []

    def next_number(self, key):
        with self.lock:
            self.numbers[key] = self.numbers.get(key, 0) + 1
            return self.numbers[key]

    def restart_number(self, key, start):
        with self.lock:
            self.numbers[key] = start - 1


STATE = State()


def global_interfaces():
    with open(FIXTURE, encoding="utf-8") as file:
        items = json.load(file)["itemList"]
    with STATE.lock:
        designed = dict(STATE.designed)
        added = [designed[name] for name in STATE.added_names]
    return [designed.get(item.get("name"), item) for item in items] + added


def template_interfaces(template):
    return ((template or {}).get("functions") or {}).get("itemList") or []


def stored_templates(handler):
    store = handler.server.store
    with store.lock, store.connect() as db:
        rows = db.execute("SELECT id, name, json FROM biz_templates ORDER BY id").fetchall()
    return [(str(row[0]), row[1], json.loads(row[2])) for row in rows]


def owner_specs(handler, template_id=None, template_name=None):
    """(owner id, owner name, interfaces) of a template by id ("0": global) or name; None when unknown."""
    if template_id == "0":
        return "0", "", global_interfaces()
    if template_id == admin_users.SOURCE_ID or template_name == admin_users.SOURCE_NAME:
        return admin_users.SOURCE_ID, admin_users.SOURCE_NAME, admin_users.source_interfaces()
    if template_id == foreign_sources.SOURCE_ID or template_name == foreign_sources.SOURCE_NAME:
        return foreign_sources.SOURCE_ID, foreign_sources.SOURCE_NAME, foreign_sources.source_interfaces()
    if template_id == api_sources.SOURCE_ID or template_name == api_sources.SOURCE_NAME:
        return api_sources.SOURCE_ID, api_sources.SOURCE_NAME, api_sources.source_interfaces()
    for stored_id, name, template in stored_templates(handler):
        if stored_id == template_id or name == template_name:
            return stored_id, name, template_interfaces(template)
    return None


def find_interface(handler, template_id, template_name, interface_name):
    owner = owner_specs(handler, template_id, template_name)
    if owner is None:
        return None, None
    interface = next((item for item in owner[2] if item.get("name") == interface_name), None)
    return owner, interface


def handles(handler):
    parts = biz_forms.segments(handler)
    if not parts:
        return False
    if parts == ["sysvars"] or parts == [CATALOGUE, "list"]:
        return True
    if len(parts) == 2 and parts[0] == "dataspec":
        return True
    if parts[0] == "query":
        return len(parts) == 3 or (len(parts) == 4 and parts[1] == "t")
    if len(parts) == 4 and parts[:2] == ["t", "global"]:
        return parts[2] in LIST_KIND_CAPTIONS
    return len(parts) == 4 and parts[0] == "t" and parts[3] == "template"


def route(handler, query, body):
    parts = biz_forms.segments(handler)
    if parts == ["sysvars"]:
        return send_json(handler, system_variables())
    if parts == [CATALOGUE, "list"]:
        return catalogue(handler)
    if parts[0] == "dataspec":
        return design_page(handler, parts[1], body)
    if parts[:2] == ["t", "global"]:
        return global_design_page(handler, LIST_KIND_CAPTIONS.index(parts[2]), parts[3], body)
    with STATE.lock:
        delay = STATE.delay_ms
        if parts[0] == "query" and STATE.delays:
            delay = STATE.delays.pop(0)
    time.sleep(delay / 1000.0)
    if parts[0] == "t":
        return definition(handler, parts[1], parts[2])
    if len(parts) == 4:
        return run(handler, body, parts[3], template_id=parts[2])
    return run(handler, body, parts[2], template_name=parts[1])


def send_json(handler, value):
    handler.send_body(200, json.dumps(value, ensure_ascii=False).encode("utf-8"), "application/json")


def not_found(handler, interface_name):
    handler.send_error_body(404, "数据接口[%s]不存在" % interface_name)


def definition(handler, template_id, interface_name):
    owner, interface = find_interface(handler, template_id, None, interface_name)
    if interface is None:
        return not_found(handler, interface_name)
    answer = dict(interface)
    answer["ownerId"], answer["ownerName"] = owner[0], owner[1]
    send_json(handler, answer)


def design_keys(name, interface, url=None):
    keys = {"formId": name, "classTemplateName": TYPE_NAMES[interface.get("type", 0)],
            "url": url or "/app/dataspec/" + name}
    if interface.get("type") == 1:
        with STATE.lock:
            keys["currentNumber"] = STATE.numbers.get(("0", name), 0)
    return keys


def design_page(handler, name, body, url=None):
    interface = next((item for item in global_interfaces() if item.get("name") == name), None)
    if interface is None or interface.get("type") not in DESIGN_TYPES:
        return not_found(handler, name)
    if handler.command == "POST":
        return store_design(handler, name, interface, body, url)
    send_design_page(handler, dict(interface, **design_keys(name, interface, url)))


def send_design_page(handler, interface):
    answer = dict(interface, ownerId="0", ownerName="", resourceRule=biz_app.RESOURCE_RULE)
    biz_forms.send_json(handler, answer,
                        "application/x-orvi-dataspec-%s+json" % DESIGN_TYPES[interface["type"]])


def global_url(kind, name):
    return "/app/t/global/%s/%s" % tuple(urllib.parse.quote(part, safe="") for part in (LIST_KIND_CAPTIONS[kind], name))


def global_design_page(handler, kind, name, body):
    """A global interface's designer page by kind caption; "new" a new one,
    named on its first save after the interfaces there are."""
    if kind not in DESIGN_TYPES:
        return handler.send_error_body(400, "%s没有设计页面" % LIST_KIND_CAPTIONS[kind])
    if name != "new":
        return design_page(handler, name, body, global_url(kind, name))
    if handler.command == "GET":
        return send_design_page(handler, {"type": kind, "caption": "", "formId": "", "url": global_url(kind, "new"),
                                          "classTemplateName": TYPE_NAMES[kind]})
    posted = admin_services.form_json(handler, body)
    if not isinstance(posted, dict) or posted.get("type", kind) != kind:
        return handler.send_error_body(400, "formJson不正确")
    names = {item.get("name") for item in global_interfaces()}
    with STATE.lock:
        names |= set(STATE.added_names)
        name = next("func_%s%d" % (DESIGN_TYPES[kind].lower(), index) for index in range(1, len(names) + 2)
                    if "func_%s%d" % (DESIGN_TYPES[kind].lower(), index) not in names)
        STATE.added_names.append(name)
    kept = {key: value for key, value in posted.items() if key not in ("url", "resourceRule", "formId")}
    with STATE.lock:
        STATE.designed[name] = dict(kept, name=name, type=kind)
    biz_forms.send_json(handler, dict(STATE.designed[name], **design_keys(name, STATE.designed[name],
                                                                          global_url(kind, name))))


def store_design(handler, name, interface, body, url=None):
    posted = admin_services.form_json(handler, body)
    if not isinstance(posted, dict) or posted.get("type", interface["type"]) != interface["type"]:
        return handler.send_error_body(400, "formJson不正确")
    actions = posted.pop("actionList", None) or []
    for action in actions:
        if isinstance(action, dict) and action.get("name") == "reset":
            STATE.restart_number(("0", name), int(action.get("startNumber", 1)))
    if not actions:
        kept = {key: value for key, value in posted.items() if key not in ("url", "resourceRule", "currentNumber")}
        with STATE.lock:
            STATE.designed[name] = dict(kept, name=name, type=interface["type"])
    stored = next(item for item in global_interfaces() if item.get("name") == name)
    biz_forms.send_json(handler, dict(stored, **design_keys(name, stored, url)))


def query_params(handler, body):
    parts = multipart_body.parts(handler.headers.get("Content-Type"), body)
    text = next((part["data"].decode("utf-8") for part in parts if part["name"] == "queryParams"), "")
    try:
        return json.loads(text) if text else None
    except ValueError:
        return text


# The kinds' captions as the client names them in list addresses.
LIST_KIND_CAPTIONS = ["系统变量", "自动编号", "下拉列表", "列表选择", "树形列表"]


def kind_list(owner, kind, params=None):
    """The owner's interfaces of the kind that the body's filter items keep."""
    fields = [("caption", "名称"), ("name", "内部名称")]
    rows = [[item.get("caption", ""), item.get("name", "")] for item in owner[2] if item.get("type") == kind]
    items = (params.get("filter") or []) if isinstance(params, dict) else []
    names = [name for name, _ in fields]
    rows = [row for row in rows
            if all(filter_keeps(row, names, item) for item in items if isinstance(item, dict))]
    caption = LIST_KIND_CAPTIONS[kind]
    table = table_map(caption, fields)
    for field, width in zip(table["fieldMapList"], (280, 120)):
        field["width"] = width
    return {"tableMapList": [table],
            "dataTableList": [{"tableCaption": caption, "metaList": meta_list(fields), "valueList": rows}],
            "pageInfo": list_page(rows, None)[1]}


OWNER_TREE = "functionOwnerTree"


def owner_tree(handler, params):
    """The templates owning interfaces, after the global root, as a tree run."""
    owners = [(admin_users.SOURCE_ID, admin_users.SOURCE_NAME, admin_users.source_interfaces())]
    owners += [(owner_id, name, template_interfaces(template)) for owner_id, name, template in stored_templates(handler)]
    nodes = [("0", "全局", [])] + [(owner_id, name, []) for owner_id, name, interfaces in owners if interfaces]
    tree_run(handler, {"name": OWNER_TREE, "caption": "模板", "treeNodes": nodes}, params,
             {"keyFieldName": "key", "valueFieldName": "value"})


def run(handler, body, interface_name, template_id=None, template_name=None):
    if template_id == "0" and interface_name == OWNER_TREE:
        return owner_tree(handler, query_params(handler, body))
    owner, interface = find_interface(handler, template_id, template_name, interface_name)
    if interface is None and owner is not None and interface_name in LIST_KIND_CAPTIONS:
        return send_json(handler, kind_list(owner, LIST_KIND_CAPTIONS.index(interface_name),
                                            query_params(handler, body)))
    if interface is None:
        return not_found(handler, interface_name)
    with STATE.lock:
        answer = STATE.answer
    if answer == "500":
        return handler.send_error_body(500, "数据接口[%s]执行出错" % interface_name)
    if answer in ("empty", "text"):
        return handler.send_body(200, b"" if answer == "empty" else b"not json", "text/plain; charset=utf-8")
    kind = interface.get("type")
    if kind == 1:
        return handler.send_body(200, auto_code(owner[0], interface).encode("utf-8"), "text/plain; charset=utf-8")
    if kind == 3:
        params = query_params(handler, body)
        return send_json(handler, dict(list_select(interface, params), queryParams=params))
    if kind == 4:
        return tree_run(handler, interface, query_params(handler, body))
    if kind == 2:
        with STATE.lock:
            interface = dict(interface, **(STATE.list_interface or {}))
    builders = {0: system_variable, 2: drop_list}
    if kind not in builders:
        return handler.send_error_body(400, "数据接口[%s]的类型不正确" % interface_name)
    send_json(handler, builders[kind](interface))


def system_variable(interface):
    return {"value": interface.get("value", "")}


def auto_code(owner_id, interface):
    number = STATE.next_number((owner_id, interface.get("name")))
    pieces = []
    for piece in interface.get("formatList") or []:
        if piece.get("type") == "text":
            pieces.append(piece.get("value", ""))
        elif piece.get("type") == "number":
            pieces.append(str(number).rjust(int(piece.get("digits", 1)), "0"))
    return "".join(pieces)


def saved_code(template, spec):
    """The next number of the auto-number rule a field's data spec names: the
    template's own ("self" or its id), else a global one; empty without it."""
    owner = spec.get("templateId")
    if owner in ("self", None, "", str(template.get("formId"))):
        owner, interfaces = str(template.get("formId")), template_interfaces(template)
    else:
        owner, interfaces = "0", global_interfaces()
    interface = next((item for item in interfaces if item.get("name") == spec.get("functionName")), None)
    return auto_code(owner, interface) if interface and interface.get("type") == 1 else ""


def drop_list(interface):
    values = interface.get("fixedValueList") or {}
    if interface.get("valueFrom") == 1:
        # A table's field: two made-up values named after the field.
        field = (interface.get("tableValueList") or {}).get("valueField", "")
        made = ["%s%d" % (field, row) for row in (1, 2)]
        values = {"keyList": made, "valueList": made}
    return {"isAllowInput": bool(interface.get("isAllowInput")), "dropDownCount": interface.get("dropDownCount", 8),
            "keyList": values.get("keyList", []), "valueList": values.get("valueList", [])}


def field_type(field_list, index):
    return int(field_list[index].get("type", 0)) if index < len(field_list) else 0


def table_map(caption, fields, field_list=()):
    """The columns; a field of the interface may carry its "type" and
    "isSupportFuzzySearch"."""
    return {"tableName": "dataList", "tableCaption": caption,
            "fieldMapList": [{"name": name, "caption": field_caption, "type": field_type(field_list, index),
                              "col": index + 1, "row": 1,
                              "isSupportFuzzySearch": index < len(field_list)
                              and bool(field_list[index].get("isSupportFuzzySearch"))}
                             for index, (name, field_caption) in enumerate(fields)]}


def meta_list(fields, field_list=()):
    return [{"fieldName": name, "fieldCaption": caption, "fieldType": field_type(field_list, index)}
            for index, (name, caption) in enumerate(fields)]


def list_page(rows, params):
    """The rows and page of the page a query body asks for ("pageInfo": a
    0-based index and a size); without one, every row on page 1 of 20."""
    page = params.get("pageInfo") if isinstance(params, dict) else None
    if not isinstance(page, dict):
        return rows, {"pageIndex": 1, "pageSize": 20, "pageCount": 1, "totalCount": len(rows), "total": len(rows)}
    index, size = int(page.get("pageIndex", 0)), int(page.get("pageSize", 0))
    shown = rows[index * size:(index + 1) * size] if size > 0 else rows
    count = max(1, -(-len(rows) // size)) if size > 0 else 1
    return shown, {"pageIndex": index, "pageSize": size, "pageCount": count, "totalCount": len(rows),
                   "total": len(rows)}


def list_select(interface, params):
    with STATE.lock:
        row_count = STATE.list_rows
        column_count = STATE.list_columns
        interface = dict(interface, **(STATE.list_interface or {}))
    fields = [(field.get("name", ""), field.get("caption", "")) for field in interface.get("fieldList") or []]
    fields += [("col%d" % index, "列%d" % index) for index in range(len(fields) + 1, column_count + 1)]
    made = [["%s%d" % (name, row) for name, _ in fields] for row in range(1, row_count + 1)]
    kept = narrowed(interface.get("rowList", made), interface.get("fieldList") or [], params)
    rows, page = list_page(kept, params)
    return {"isAllowInput": bool(interface.get("isAllowInput")), "returnField": fields[0][0] if fields else "",
            "tableMapList": [table_map(interface.get("caption", ""), fields, interface.get("fieldList") or [])],
            "dataTableList": [{"tableCaption": interface.get("caption", ""),
                               "metaList": meta_list(fields, interface.get("fieldList") or []),
                               "valueList": rows}],
            "pageInfo": page}


def matches(value, operator, compared):
    """One filter expression on a row's text; operators by ordinal."""
    value, text = str(value), compared if isinstance(compared, list) else str(compared)
    tests = [lambda: value == text, lambda: value != text, lambda: value > text, lambda: value >= text,
             lambda: value < text, lambda: value <= text, lambda: value.startswith(text),
             lambda: not value.startswith(text), lambda: value.endswith(text), lambda: not value.endswith(text),
             lambda: text in value, lambda: text not in value,
             lambda: value in (text if isinstance(text, list) else text.split(",")),
             lambda: value == "", lambda: value != ""]
    return 0 <= operator < len(tests) and tests[operator]()


def filter_keeps(row, names, item):
    if item.get("filterField") not in names:
        return True
    value = row[names.index(item["filterField"])]
    kept = None
    for expression in item.get("expressionList") or []:
        hit = matches(value, int(expression.get("operator", 0)), expression.get("value", ""))
        kept = hit if kept is None else (kept and hit if expression.get("isAnd") else kept or hit)
    return kept is not False


def param_keeps(row, field_list, item):
    """A "paramList" entry naming a field keeps the rows holding its value."""
    for index, field in enumerate(field_list):
        if item.get("param") in (field.get("name"), field.get("caption")) and index < len(row):
            return str(row[index]) == str(item.get("value", ""))
    return True


def narrowed(rows, field_list, params):
    """The rows that the body's filter items, parameters and fuzzy text keep."""
    if not isinstance(params, dict):
        return rows
    rows = [row for row in rows
            if all(param_keeps(row, field_list, item) for item in params.get("paramList") or []
                   if isinstance(item, dict))]
    names = [field.get("name", "") for field in field_list]
    fuzzy = [index for index, field in enumerate(field_list) if field.get("isSupportFuzzySearch")]
    text = str(params.get("fuzzySearch") or "").lower()
    items = [item for item in params.get("filter") or [] if isinstance(item, dict)]
    return [row for row in rows
            if all(filter_keeps(row, names, item) for item in items)
            and (not text or not fuzzy or any(text in str(row[index]).lower() for index in fuzzy))]


TREE = [("1", "华东", [("1.1", "上海", [("1.1.1", "浦东", [])])]), ("2", "华南", [("2.1", "广州", [])])]


def tree_nodes(nodes, depth):
    """The nodes with depth - 1 levels of children below them."""
    return [{"valueRec": [key, caption, depth <= 1 and bool(children)],
             "childList": tree_nodes(children, depth - 1) if depth > 1 else []}
            for key, caption, children in nodes]


def tree_children(nodes, root_id):
    for key, _, children in nodes:
        if key == root_id:
            return children
        found = tree_children(children, root_id)
        if found is not None:
            return found
    return None


def root_id(params):
    items = params.get("systemParamList") if isinstance(params, dict) else None
    return next((item.get("value") for item in items or [] if item.get("param") == "rootID"), None)


def client_logic(interface):
    """The interface's own client formula and permissions, when it has them."""
    return {key: interface[key] for key in ("clientFormula", "permissionList") if key in interface}


def tree_run(handler, interface, params, table_keys=None):
    with STATE.lock:
        STATE.tree_runs += 1
        failing = STATE.fail_tree > 0
        STATE.fail_tree -= 1 if failing else 0
    if failing:
        return handler.send_error_body(500, "数据接口[%s]执行出错" % interface.get("name", ""))
    with STATE.lock:
        tree = STATE.tree_nodes or interface.get("treeNodes") or TREE
    key = root_id(params)
    nodes = tree_nodes(tree, 2) if key is None else tree_nodes(tree_children(tree, str(key)) or [], 1)
    fields = [("key", "节点索引"), ("value", "节点标题")]
    # The caption leads the table, so that it takes the tree's column.
    send_json(handler, {**client_logic(interface), "isAllowInput": bool(interface.get("isAllowInput")),
                        "isOnlySelectLeafNode": bool(interface.get("isOnlySelectLeafNode")),
                        "tableMapList": [dict(table_map(interface.get("caption", ""), fields[::-1]),
                                              **(table_keys or {}))],
                        "dataTableList": [{"tableCaption": interface.get("caption", ""),
                                           "metaList": meta_list(fields) + [{"fieldName": "supposeHasChildren",
                                                                              "fieldCaption": "有下级",
                                                                              "fieldType": 3}],
                                           "treeList": nodes}]})


def system_variables():
    captions = [interface.get("caption", "") for interface in global_interfaces() if interface.get("type") == 0]
    return {"isAllowInput": False, "keyList": captions, "valueList": captions}


def head(owner_id, owner_name, interface):
    kind = interface.get("type", 0)
    item = {"type": kind, "typeName": interface.get("typeName") or TYPE_NAMES[kind], "name": interface.get("name", ""),
            "caption": interface.get("caption", ""), "ownerName": owner_name, "ownerId": owner_id}
    if kind == 1:
        item["isCreateOnSave"] = interface.get("isCreateOnSave", True)
    elif kind != 0:
        item["isAllowInput"] = bool(interface.get("isAllowInput"))
    return item


def catalogue(handler):
    with STATE.lock:
        answer = STATE.list_answer
    if answer == "500":
        return handler.send_error_body(500, "数据规范加载失败")
    if answer == "text":
        return handler.send_body(200, b"not json", "text/plain; charset=utf-8")
    heads = [head("0", "", interface) for interface in global_interfaces()]
    for template_id, name, template in stored_templates(handler):
        heads += [head(template_id, name, interface) for interface in template_interfaces(template)]
    send_json(handler, heads)


def add_template(handler, name):
    template = biz_forms.load_template(handler, "销售订单")
    template["templateName"] = name
    template.pop("formId", None)
    store = handler.server.store
    with store.lock, store.connect() as db:
        db.execute("INSERT OR REPLACE INTO biz_templates (name, version, json) VALUES (?, 1, ?)",
                   (name, json.dumps(template, ensure_ascii=False)))


def test_hook(handler, query):
    with STATE.lock:
        STATE.answer = query.get("answer", [STATE.answer])[0]
        STATE.list_answer = query.get("listAnswer", [STATE.list_answer])[0]
        STATE.delay_ms = int(query.get("delayMs", [STATE.delay_ms])[0])
        STATE.list_rows = int(query.get("listRows", [STATE.list_rows])[0])
        STATE.list_columns = int(query.get("listColumns", [STATE.list_columns])[0])
        STATE.fail_tree = int(query.get("failTree", [STATE.fail_tree])[0])
        if "listInterface" in query:
            STATE.list_interface = json.loads(query["listInterface"][0])
        if "treeNodes" in query:
            STATE.tree_nodes = json.loads(query["treeNodes"][0])
        if "delays" in query:
            STATE.delays = [int(delay) for delay in query["delays"][0].split(",") if delay.strip()]
        tree_runs = STATE.tree_runs
    for name in query.get("addTemplate", []):
        add_template(handler, name)
    send_json(handler, {"treeRuns": tree_runs})
