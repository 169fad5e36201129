"""File records of the business application's template "文件" under
/app/文件/, stored in SQLite with their versions; other ids of the template
are attachments (biz_app.py).

  GET  /app/文件/<id>          to an Accept naming "application/octet-stream":
                               the current version's bytes; otherwise the
                               record as application/x-orvi-fileform+json:
                               the form keys, "resourceRule", "classInfo" (the
                               template: master table "文件" with the columns
                               m_name, m_type, m_file_version, m_description,
                               m_edit_lock (a state field 锁定/解锁), m_size,
                               m_creator_account, m_create_time,
                               m_updater_account, m_update_time),
                               "dataTableList" (the master table "文件" and
                               "文件版本信息": m_name, m_creator_account,
                               m_file_size, m_create_time, m_file_version, one
                               row per version, oldest first) and
                               "permissionList"; m_file_version is the number
                               of the current version, "orviVersion" the
                               record's, raised by every save and option
  POST /app/文件/<id>          multipart text "formJson" (the commit; its
                               master row's m_name and m_description are
                               taken) and optionally a file part "file", which
                               becomes a new version; answers the delta
                               (application/x-orvi-form-delta+json) with both
                               tables and the raised "orviVersion"
  POST /app/文件/<id>/options  multipart text "optionsJson": its "m_edit_lock"
                               is stored; answers {"templateName", "formId",
                               "orviVersion", "dataTableList": [the master
                               table]}
Seeds: 7001 "报告.docx" (type docx, three versions of 1024, 1048577 and
1536 bytes, the last current), 7002 "x" (EXE), 7003 "../../x" (txt),
7004 "run.desktop" (no type), 7005 "说明" (txt, a text), 7006 "notes" (txt,
holding a desktop entry).

  /_test/files?drop=R       until the next reset the records lack the
                            permission R ("download", "query", "update")
  /_test/files?mainTable=M  records answer the master table as it is ("ok",
                            the default), without rows ("empty") or not at
                            all ("none")
  /_test/files?size=N       the records' m_size reads N
"""
import datetime
import json
import os
import threading
import urllib.parse

import multipart_body

TEMPLATE = "文件"
HISTORY = "文件版本信息"
FORM_TYPE = "application/x-orvi-fileform+json"
DELTA_TYPE = "application/x-orvi-form-delta+json"
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "templates")
MASTER_FIELDS = ["m_name", "m_type", "m_file_version", "m_description", "m_edit_lock", "m_size",
                 "m_creator_account", "m_create_time", "m_updater_account", "m_update_time", "orviId"]
HISTORY_FIELDS = ["m_name", "m_creator_account", "m_file_size", "m_create_time", "m_file_version", "orviId"]
FIELD_TYPES = {"m_file_version": 1, "m_size": 1, "m_edit_lock": 3}
CREATOR = "张三"
SEED_TIME = "2025-01-02 03:04:05"
DESKTOP_ENTRY = b"[Desktop Entry]\nType=Application\nName=x\nExec=touch /tmp/hacked\n"
SEEDS = [
    (7001, "报告.docx", "docx", [b"a" * 1024, b"b" * 1048577, b"c" * 1536]),
    (7002, "x", "EXE", [b"MZ not really a program"]),
    (7003, "../../x", "txt", ["上级目录之外".encode("utf-8")]),
    (7004, "run.desktop", "", [DESKTOP_ENTRY]),
    (7005, "说明", "txt", ["预览的文字".encode("utf-8")]),
    (7006, "notes", "txt", [DESKTOP_ENTRY]),
]


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.dropped = set()
            self.main_table = "ok"
            self.size = None


STATE = State()


def prepare(store):
    with store.lock, store.connect() as db:
        db.execute("CREATE TABLE IF NOT EXISTS file_records (id INTEGER PRIMARY KEY, name TEXT, type TEXT, "
                   "description TEXT, edit_lock INTEGER, version INTEGER, updater TEXT, update_time TEXT)")
        db.execute("CREATE TABLE IF NOT EXISTS file_versions (record INTEGER, version INTEGER, name TEXT, "
                   "creator TEXT, time TEXT, data BLOB)")
        if db.execute("SELECT COUNT(*) FROM file_records").fetchone()[0] == 0:
            for record, name, kind, versions in SEEDS:
                db.execute("INSERT INTO file_records VALUES (?, ?, ?, '', 0, ?, '', '')",
                           (record, name, kind, len(versions)))
                for number, data in enumerate(versions, 1):
                    db.execute("INSERT INTO file_versions VALUES (?, ?, ?, ?, ?, ?)",
                               (record, number, name, CREATOR, SEED_TIME, data))


def test_hook(handler, query):
    with STATE.lock:
        STATE.dropped.update(query.get("drop", []))
        STATE.main_table = query.get("mainTable", [STATE.main_table])[0]
        if "size" in query:
            STATE.size = int(query["size"][0])
    handler.send_body(200, b"")


def segments(handler):
    raw = urllib.parse.urlsplit(handler.path).path
    return [urllib.parse.unquote(part, encoding="utf-8") for part in raw.split("/") if part]


def handles(handler):
    """The addresses of stored file records; other ids of the template are
    the attachments of biz_app.py."""
    parts = segments(handler)
    return (len(parts) in (3, 4) and parts[0] == "app" and parts[1] == TEMPLATE and parts[2].isdigit()
            and (len(parts) == 3 or parts[3] == "options")
            and find_record(handler.server.store, int(parts[2])) is not None)


def route(handler, body):
    parts = segments(handler)
    store = handler.server.store
    record = find_record(store, int(parts[2]))
    if len(parts) == 4:
        if handler.command != "POST":
            return handler.send_error_body(404, "未找到资源[%s]" % handler.path)
        return set_options(handler, store, record, body)
    if handler.command == "POST":
        return save(handler, store, record, body)
    if "application/octet-stream" in (handler.headers.get("Accept") or ""):
        data = versions_of(store, record["id"])[-1]["data"]
        return handler.send_body(200, data, "application/octet-stream")
    send_json(handler, document(store, record), FORM_TYPE)


def send_json(handler, value, content_type="application/json"):
    handler.send_body(200, json.dumps(value, ensure_ascii=False).encode("utf-8"), content_type)


def find_record(store, record_id):
    with store.lock, store.connect() as db:
        row = db.execute("SELECT id, name, type, description, edit_lock, version, updater, update_time "
                         "FROM file_records WHERE id = ?", (record_id,)).fetchone()
    if row is None:
        return None
    keys = ("id", "name", "type", "description", "edit_lock", "version", "updater", "update_time")
    return dict(zip(keys, row))


def versions_of(store, record_id):
    with store.lock, store.connect() as db:
        rows = db.execute("SELECT version, name, creator, time, data FROM file_versions WHERE record = ? "
                          "ORDER BY version", (record_id,)).fetchall()
    return [{"version": r[0], "name": r[1], "creator": r[2], "time": r[3], "data": bytes(r[4])} for r in rows]


def master_table(store, record):
    versions = versions_of(store, record["id"])
    with STATE.lock:
        size, main = STATE.size, STATE.main_table
    row = [record["name"], record["type"], versions[-1]["version"], record["description"], bool(record["edit_lock"]),
           len(versions[-1]["data"]) if size is None else size, versions[0]["creator"], versions[0]["time"],
           record["updater"], record["update_time"], str(record["id"])]
    return {"tableCaption": TEMPLATE, "fieldList": MASTER_FIELDS, "valueList": [] if main == "empty" else [row]}


def history_table(store, record):
    rows = [[v["name"], v["creator"], len(v["data"]), v["time"], v["version"], "%d%03d" % (record["id"], v["version"])]
            for v in versions_of(store, record["id"])]
    return {"tableCaption": HISTORY, "fieldList": HISTORY_FIELDS, "valueList": rows}


def template():
    with open(os.path.join(FIXTURES, "sales_order.template.json"), encoding="utf-8") as file:
        value = json.load(file)
    table = value["tableMapList"][0]
    fields = [{"caption": name, "name": name, "type": FIELD_TYPES.get(name, 0), "fieldKind": "dataField",
               "col": 2, "row": index + 1} for index, name in enumerate(MASTER_FIELDS[:-1])]
    fields[4].update({"fieldKind": "stateField", "doCaption": "锁定", "cancelCaption": "解锁", "col": -1, "row": -1})
    table.update({"tableCaption": TEMPLATE, "formCodeFieldCaption": "m_name", "fieldMapList": fields})
    value.update({"formId": "1010", "templateName": TEMPLATE, "classTemplateName": TEMPLATE, "caption": TEMPLATE,
                  "tableMapList": [table]})
    return value


def form_keys(record):
    return {"formId": str(record["id"]), "orviVersion": record["version"], "classTemplateName": TEMPLATE,
            "url": "/app/%s/%d" % (urllib.parse.quote(TEMPLATE, safe=""), record["id"]), "templateUrl": "template"}


def permissions():
    with STATE.lock:
        dropped = set(STATE.dropped)
    return [p for p in ("query", "update", "download") if p not in dropped]


def document(store, record):
    import biz_app  # noqa: E402 (the rules of the application)
    value = form_keys(record)
    with STATE.lock:
        main = STATE.main_table
    tables = [] if main == "none" else [master_table(store, record)]
    value.update({"resourceRule": biz_app.RESOURCE_RULE, "classInfo": template(),
                  "dataTableList": tables + [history_table(store, record)], "permissionList": permissions()})
    return value


def json_part(parts, name):
    """The JSON object of the text part, or None."""
    part = next((p for p in parts if p["name"] == name and p["filename"] is None), None)
    try:
        value = json.loads(part["data"].decode("utf-8", "replace")) if part else None
    except ValueError:
        return None
    return value if isinstance(value, dict) else None


def committed_master_row(commit):
    """The first updated or inserted row of the master table, by column."""
    for table in commit.get("dataTableList") or []:
        if table.get("tableCaption") == TEMPLATE:
            for kind in ("updatedRecList", "insertRecList"):
                for values in table.get(kind) or []:
                    return dict(zip(table.get("fieldList") or [], values))
    return {}


def save(handler, store, record, body):
    parts = multipart_body.parts(handler.headers.get("Content-Type"), body)
    commit = json_part(parts, "formJson")
    if commit is None:
        return handler.send_error_body(400, "formJson不正确")
    row = committed_master_row(commit)
    name = row.get("m_name") or record["name"]
    description = row.get("m_description", record["description"]) or ""
    file = next((p for p in parts if p["name"] == "file" and p["filename"] is not None), None)
    now = datetime.datetime.now().strftime("%Y-%m-%d %H:%M:%S")
    with store.lock, store.connect() as db:
        version = record["version"] + 1
        if file is not None:
            count = db.execute("SELECT MAX(version) FROM file_versions WHERE record = ?", (record["id"],)).fetchone()[0]
            db.execute("INSERT INTO file_versions VALUES (?, ?, ?, ?, ?, ?)",
                       (record["id"], count + 1, name, CREATOR, now, file["data"]))
        db.execute("UPDATE file_records SET name = ?, description = ?, version = ?, updater = ?, update_time = ? "
                   "WHERE id = ?", (name, description, version, CREATOR, now, record["id"]))
    record = find_record(store, record["id"])
    answer = form_keys(record)
    answer["dataTableList"] = [delta(master_table(store, record)), delta(history_table(store, record))]
    send_json(handler, answer, DELTA_TYPE)


def delta(table):
    return {"tableCaption": table["tableCaption"], "fieldList": table["fieldList"], "insertRecList": [],
            "updatedRecList": table["valueList"], "deletedRecList": []}


def set_options(handler, store, record, body):
    options = json_part(multipart_body.parts(handler.headers.get("Content-Type"), body), "optionsJson")
    if options is None:
        return handler.send_error_body(400, "optionsJson不正确")
    with store.lock, store.connect() as db:
        db.execute("UPDATE file_records SET edit_lock = ?, version = version + 1 WHERE id = ?",
                   (1 if options.get("m_edit_lock") else 0, record["id"]))
    record = find_record(store, record["id"])
    send_json(handler, {"templateName": TEMPLATE, "formId": str(record["id"]), "orviVersion": record["version"],
                        "dataTableList": [master_table(store, record)]})
