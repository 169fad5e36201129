"""What a form list page changes on the business application's stored forms
(biz_forms.py, which also sets the state fields and lock of one form): state
fields of many, and batch saves of new records.

  POST /app/<tpl>/listState   (a stored template's; others: biz_app.py)
                              multipart text "optionsJson" {"fieldName",
                              "stateValue", "formList": [{"formId",
                              "orviVersion"}]}: every listed form takes the
                              value in that master column and a new version;
                              answers {"templateName", "options",
                              "dataTableList": [the template's master table
                              of the changed rows with "orviVersion", and,
                              when a hook locked a listed form, "错误数据"
                              ("orviId", "m_error_code" "E01", "m_error_msg"
                              "locked") for it, unchanged]}. A template whose
                              "permissionList" lacks "update": error code 2
                              "没有修改权限"
  POST /app/<tpl>/list        with a multipart text "formJson" (without: the
                              list page of biz_forms.py) a batch save: a commit
                              of the template's master table whose rows carry
                              "orviClientId"; each inserted row becomes a new
                              form, or, with "updateWhenDuplicate" true,
                              updates the stored form whose first column holds
                              the same value. Answers {"dataTableList": [the
                              rejected rows: "orviClientId", "orviError"]}
                              (application/json); a row is rejected when a
                              hook names its client id ("客户端拒绝"), or,
                              without "updateWhenDuplicate", when its first
                              column repeats a stored form's ("数据重复")
  /_test/listactions?lockForm=ID   until the next reset, state changes of that
                              form are refused (repeatable)
  /_test/listactions?noTables=1  until ...=0 or the next reset, list state
                              answers leave out "dataTableList"
  /_test/listactions?rejectClientIds=3,7
                              until the next reset, batch saves reject rows
                              of those client ids
"""
import json
import threading

import biz_app
import biz_forms
import multipart_body

ERROR_TABLE = "错误数据"
CLIENT_ID = "orviClientId"


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.locked_forms = set()
            self.rejected_client_ids = set()
            self.no_tables = False


STATE = State()


def test_hook(handler, query):
    with STATE.lock:
        for form_id in query.get("lockForm", []):
            STATE.locked_forms.add(str(form_id))
        if "noTables" in query:
            STATE.no_tables = query["noTables"][0] == "1"
        for ids in query.get("rejectClientIds", []):
            STATE.rejected_client_ids.update(part for part in ids.split(",") if part)
    handler.send_body(200, b"")


def handles(handler):
    if handler.command != "POST":
        return False
    parts = biz_forms.segments(handler)
    if not parts:
        return False
    if len(parts) == 2 and parts[1] == "listState":
        return biz_forms.load_template(handler, parts[0]) is not None
    return len(parts) == 2 and parts[1] == "list"


def route(handler, query, body):
    parts = biz_forms.segments(handler)
    texts = {part["name"]: part["data"].decode("utf-8", "replace")
             for part in multipart_body.parts(handler.headers.get("Content-Type"), body) if part["filename"] is None}
    if parts[1] == "list":
        if "formJson" not in texts:
            return biz_forms.route(handler, query, body, biz_app.RESOURCE_RULE)
        return batch_save(handler, parts[0], texts)
    try:
        options = json.loads(texts["optionsJson"])
    except (KeyError, ValueError):
        return handler.send_error_body(400, "optionsJson不正确")
    if not isinstance(options, dict):
        return handler.send_error_body(400, "optionsJson不正确")
    return list_state(handler, parts[0], options)


def master_table(tpl, form_json):
    tables = form_json.setdefault("dataTableList", [])
    table = next((t for t in tables if t.get("tableCaption") == tpl), None)
    if table is None:
        table = {"tableCaption": tpl, "fieldList": [biz_forms.ID_COLUMN], "valueList": []}
        tables.insert(0, table)
    return table


def set_column(table, name, value):
    """Every row's value of the column, made when missing."""
    if name not in table["fieldList"]:
        table["fieldList"].append(name)
        for row in table["valueList"]:
            row.append(None)
    index = table["fieldList"].index(name)
    for row in table["valueList"]:
        row[index] = value


def update_form(db, tpl, form_id, values):
    """The stored form with the master values set and a new version; None
    for an unknown form."""
    row = db.execute("SELECT version, json FROM biz_forms WHERE id = ? AND template = ?",
                     (int(form_id), tpl)).fetchone()
    if row is None:
        return None
    version, form_json = row[0] + 1, json.loads(row[1])
    table = master_table(tpl, form_json)
    for name, value in values.items():
        set_column(table, name, value)
    db.execute("UPDATE biz_forms SET version = ?, json = ? WHERE id = ? AND template = ?",
               (version, json.dumps(form_json, ensure_ascii=False), int(form_id), tpl))
    return version, table


def list_state(handler, tpl, options):
    template = biz_forms.load_template(handler, tpl)
    if "update" not in (template.get("permissionList") or []):
        return handler.send_error_body(2, "没有修改权限")
    field = options.get("fieldName")
    forms = options.get("formList") if isinstance(options.get("formList"), list) else []
    with STATE.lock:
        locked = set(STATE.locked_forms)
    changed = {"tableCaption": tpl, "fieldList": [], "valueList": []}
    errors = {"tableCaption": ERROR_TABLE, "fieldList": [biz_forms.ID_COLUMN, "m_error_code", "m_error_msg"],
              "valueList": []}
    store = biz_forms.store_of(handler)
    with store.lock, store.connect() as db:
        for entry in forms:
            form_id = str((entry or {}).get("formId") or "")
            if not field or not form_id.isdigit():
                continue
            if form_id in locked:
                errors["valueList"].append([form_id, "E01", "locked"])
                continue
            updated = update_form(db, tpl, form_id, {field: options.get("stateValue")})
            if updated is not None:
                add_changed_rows(changed, updated[1], updated[0])
    answer = {"templateName": tpl, "options": options}
    with STATE.lock:
        if not STATE.no_tables:
            answer["dataTableList"] = [changed] + ([errors] if errors["valueList"] else [])
    biz_forms.send_json(handler, answer)


def add_changed_rows(changed, table, version):
    if not changed["fieldList"]:
        changed["fieldList"] = list(table["fieldList"]) + ["orviVersion"]
    for row in table["valueList"]:
        values = dict(zip(table["fieldList"], row))
        values["orviVersion"] = version
        changed["valueList"].append([values.get(name) for name in changed["fieldList"]])


def batch_save(handler, tpl, texts):
    try:
        commit = json.loads(texts["formJson"])
        table = (commit.get("dataTableList") or [])[0]
    except (KeyError, ValueError, IndexError, AttributeError):
        return handler.send_error_body(400, "formJson不正确")
    fields = [name for name in table.get("fieldList") or [] if name not in (biz_forms.ID_COLUMN, CLIENT_ID)]
    all_fields = table.get("fieldList") or []
    duplicate = bool(table.get("updateWhenDuplicate"))
    with STATE.lock:
        rejected_ids = set(STATE.rejected_client_ids)
    rejected = []
    store = biz_forms.store_of(handler)
    with store.lock, store.connect() as db:
        keys = stored_keys(db, tpl, fields[0]) if fields else {}
        for values in table.get("insertRecList") or []:
            row = dict(zip(all_fields, values))
            client_id = str(row.get(CLIENT_ID))
            error = "客户端拒绝" if client_id in rejected_ids else save_record(db, tpl, fields, row, duplicate, keys)
            if error:
                rejected.append([client_id, error])
    biz_forms.send_json(handler, {"dataTableList": [{"tableCaption": tpl, "fieldList": [CLIENT_ID, "orviError"],
                                                     "valueList": rejected}]})


def save_record(db, tpl, fields, row, duplicate, keys):
    """Stores one record (keys: the stored forms by their first column's
    value, kept up to date); the error text when it is refused."""
    key = str(row.get(fields[0])) if fields else None
    existing = keys.get(key)
    if existing is not None and not duplicate:
        return "数据重复"
    values = {name: row.get(name) for name in fields}
    if existing is not None:
        update_form(db, tpl, existing, values)
        return None
    form_id = biz_forms.new_form_id(db)
    record_id = biz_forms.new_row_id(db)
    table = {"tableCaption": tpl, "fieldList": fields + [biz_forms.ID_COLUMN],
             "valueList": [[values[name] for name in fields] + [str(record_id)]]}
    db.execute("INSERT INTO biz_forms (id, template, version, json) VALUES (?, ?, 1, ?)",
               (form_id, tpl, json.dumps({"dataTableList": [table]}, ensure_ascii=False)))
    if key is not None:
        keys[key] = str(form_id)
    return None


def stored_keys(db, tpl, key):
    """The stored forms of the template by the value of their master column."""
    keys = {}
    for form_id, text in db.execute("SELECT id, json FROM biz_forms WHERE template = ?", (tpl,)).fetchall():
        table = master_table(tpl, json.loads(text))
        if key in table["fieldList"]:
            index = table["fieldList"].index(key)
            for row in table["valueList"]:
                keys.setdefault(str(row[index]), str(form_id))
    return keys
