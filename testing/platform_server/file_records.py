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

The document store's folders (template "文件夹"), each holding folders and
file records:

  GET  /app/文件夹/<id>/files  the folder's list page (application/x-orvi-
                               list-file+json), whole as the template of the
                               list too: "templateName" 文件, "tableMapList"
                               (the list's table 文件: m_name 名称, m_size
                               大小, m_type 类型, m_permissionlist,
                               m_templateName, m_href, m_edit_lock (a state
                               field 锁定/解锁 of manual trigger), orviId,
                               orviVersion, orviLocked), "formListConfig"
                               ({"pageConfig": the default page size, 12
                               unless the hook says, and the increment 10}),
                               "permissionList" (the folder's), "pageInfo",
                               "resourceRule" and "dataTableList": [the page's
                               rows, the folders first, then the files, each
                               by name; the current folder "文件夹": m_id,
                               m_parentId, m_caption, m_parent_href ("" at
                               the top)]. A folder row's m_type is "文件夹",
                               its m_templateName 文件夹, its m_href its list
                               page, its m_permissionlist its own words
                               (joined by ","); a file row's m_templateName
                               文件 and m_href "/app/文件/<id>"
  POST /app/文件夹/<id>/files  the same for multipart text "queryParams"
                               {"pageInfo": {"pageIndex", "pageSize",
                               "rowIndex", "isUseRowIndex"}}: rows from
                               rowIndex with isUseRowIndex, else from
                               pageIndex x pageSize; pageSize 0 or less: all
  POST /app/文件夹/<id>         the folder's record saved (its rename):
                               multipart text "formJson", an updated row's
                               "m_caption" becomes its caption; answers the
                               delta with the raised "orviVersion"
  DELETE /app/文件夹/<id>, DELETE /app/文件/<id>
                               removes the folder (with what it holds) or the
                               file record; answers {}
  POST /app/文件/new           multipart text "formJson" (a commit-new form
                               of 文件: the first inserted row of its table
                               文件, columns by name: m_folder_id, m_name,
                               m_type...) and the file part "file": a new
                               record in that folder, its first version the
                               file; answers the delta (application/x-orvi-
                               form-delta+json): "formId" the new id,
                               "orviVersion" 1, "dataTableList": [文件 with
                               the commit's columns, the row as saved
                               (m_size the file's bytes, m_file_version 1,
                               orviId the id) in "insertRecList"]
  POST /app/fileBox/new        the same for the file system "fileBox" (its
                               table is fileBox); the new record is kept
                               among the document store's records
Seeds: folder 800 "文档" at the top (permissions query, update, create,
delete, download, createACL) holding folder 801 "项目" (no permissions of
its own), which holds folder 804 "2024", folder 802 "共享" (query), folder
803 "批量" with the 30 files 批量01.txt ... 批量30.txt, and the records 7001
and 7003; records 7001 and 7003 also stay reachable by their own address.

  /_test/files?pageSize=N     folder lists default to pages of N rows
  /_test/files?lock=ID        the record of that id is locked (orviLocked)
  /_test/files?failUpload=K&message=M
                              the K-th new file from now answers error code 2
                              with the text M
  /_test/files?newAnswer=empty
                              new files answer their table without rows
  /_test/files?listWithout=F  folder lists leave the field F out of their
                              table map and rows
  /_test/files?href=ID&to=U   the file row of that id links to U
  /_test/files?button=N&caption=C
                              folder lists carry a client formula with the
                              list tool bar button N captioned C (visible,
                              enabled, no tool bar of its own, no code)
"""
import datetime
import json
import os
import threading
import urllib.parse

import multipart_body

TEMPLATE = "文件"
HISTORY = "文件版本信息"
FOLDER_TEMPLATE = "文件夹"
# The file systems whose new records the document store keeps.
FILE_SYSTEMS = (TEMPLATE, "fileBox")
FORM_TYPE = "application/x-orvi-fileform+json"
LIST_TYPE = "application/x-orvi-list-file+json"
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
ALL_WORDS = ["query", "update", "create", "delete", "download", "createACL"]
# (id, parent, caption, permission words) of the folders, and (record, folder).
SEED_FOLDERS = [(800, 0, "文档", ALL_WORDS), (801, 800, "项目", []), (804, 801, "2024", []),
                (802, 800, "共享", ["query"]), (803, 800, "批量", ALL_WORDS)]
SEED_PLACES = [(7001, 800), (7003, 800)]
BATCH_FOLDER = 803
BATCH_FILES = 30
LIST_FIELDS = ["m_name", "m_size", "m_type", "m_permissionlist", "m_templateName", "m_href", "m_edit_lock",
               "orviId", "orviVersion", "orviLocked"]
LIST_CAPTIONS = {"m_name": "名称", "m_size": "大小", "m_type": "类型", "m_edit_lock": "锁定"}
LIST_WIDTHS = {"m_name": 280, "m_size": 90, "m_type": 80, "m_edit_lock": 60}
HIDDEN_LIST_FIELDS = ("m_permissionlist", "m_templateName", "m_href")
FOLDER_FIELDS = ["m_id", "m_parentId", "m_caption", "m_parent_href"]
NEW_FILE_FIELDS = ["orviId", "m_folder_id", "m_folder_path", "m_name", "m_url", "m_type", "m_size",
                   "m_file_version"]


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.dropped = set()
            self.main_table = "ok"
            self.size = None
            self.page_size = 12
            self.locked = set()
            self.fail_upload_in = 0
            self.fail_message = ""
            self.new_answer = "ok"
            self.list_without = set()
            self.hrefs = {}
            self.buttons = []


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
        db.execute("CREATE TABLE IF NOT EXISTS file_folders (id INTEGER PRIMARY KEY, parent INTEGER, caption TEXT, "
                   "permissions TEXT, version INTEGER)")
        db.execute("CREATE TABLE IF NOT EXISTS file_places (record INTEGER PRIMARY KEY, folder INTEGER)")
        if db.execute("SELECT COUNT(*) FROM file_folders").fetchone()[0] == 0:
            seed_folders(db, SEED_FOLDERS, SEED_PLACES)
            for number in range(1, BATCH_FILES + 1):
                add_record(db, BATCH_FOLDER, "批量%02d.txt" % number, "txt", b"x" * number)


def seed_folders(db, folders, places):
    for folder_id, parent, caption, words in folders:
        db.execute("INSERT INTO file_folders VALUES (?, ?, ?, ?, 1)", (folder_id, parent, caption, json.dumps(words)))
    for record, folder_id in places:
        db.execute("INSERT INTO file_places VALUES (?, ?)", (record, folder_id))


def add_record(db, folder_id, name, kind, data):
    """A new record of one version in the folder; its id."""
    now = datetime.datetime.now().strftime("%Y-%m-%d %H:%M:%S")
    record = db.execute("INSERT INTO file_records (name, type, description, edit_lock, version, updater, update_time) "
                        "VALUES (?, ?, '', 0, 1, '', '')", (name, kind)).lastrowid
    db.execute("INSERT INTO file_versions VALUES (?, 1, ?, ?, ?, ?)", (record, name, CREATOR, now, data))
    db.execute("INSERT INTO file_places VALUES (?, ?)", (record, folder_id))
    return record


def test_hook(handler, query):
    with STATE.lock:
        STATE.dropped.update(query.get("drop", []))
        STATE.main_table = query.get("mainTable", [STATE.main_table])[0]
        if "size" in query:
            STATE.size = int(query["size"][0])
        STATE.page_size = int(query.get("pageSize", [STATE.page_size])[0])
        STATE.locked.update(int(record) for record in query.get("lock", []))
        if "failUpload" in query:
            STATE.fail_upload_in = int(query["failUpload"][0])
            STATE.fail_message = query.get("message", [""])[0]
        STATE.new_answer = query.get("newAnswer", [STATE.new_answer])[0]
        STATE.list_without.update(query.get("listWithout", []))
        if "href" in query:
            STATE.hrefs[int(query["href"][0])] = query.get("to", [""])[0]
        if "button" in query:
            STATE.buttons.append((query["button"][0], query.get("caption", [""])[0]))
    handler.send_body(200, b"")


def segments(handler):
    raw = urllib.parse.urlsplit(handler.path).path
    return [urllib.parse.unquote(part, encoding="utf-8") for part in raw.split("/") if part]


def handles(handler):
    """The addresses of stored file records and folders, and new files;
    other ids of the template are the attachments of biz_app.py."""
    parts = segments(handler)
    if len(parts) not in (3, 4) or parts[0] != "app" or not parts[2].isdigit() and parts[2] != "new":
        return False
    store = handler.server.store
    if parts[1] == FOLDER_TEMPLATE:
        return (parts[2].isdigit() and (len(parts) == 3 or parts[3] == "files")
                and find_folder(store, int(parts[2])) is not None)
    if parts[2] == "new":
        return parts[1] in FILE_SYSTEMS and len(parts) == 3 and handler.command == "POST"
    if parts[1] != TEMPLATE:
        return False
    return (len(parts) == 3 or parts[3] == "options") and find_record(store, int(parts[2])) is not None


def route(handler, body):
    parts = segments(handler)
    store = handler.server.store
    if parts[1] == FOLDER_TEMPLATE:
        return route_folder(handler, store, parts, body)
    if parts[2] == "new":
        return new_file(handler, store, parts[1], body)
    record = find_record(store, int(parts[2]))
    if handler.command == "DELETE":
        return delete_record(handler, store, record["id"])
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


# The document store's folders.

def find_folder(store, folder_id):
    with store.lock, store.connect() as db:
        row = db.execute("SELECT id, parent, caption, permissions, version FROM file_folders WHERE id = ?",
                         (folder_id,)).fetchone()
    if row is None:
        return None
    return {"id": row[0], "parent": row[1], "caption": row[2], "permissions": json.loads(row[3]), "version": row[4]}


def folder_href(folder_id):
    return "/app/%s/%d/files" % (urllib.parse.quote(FOLDER_TEMPLATE, safe=""), folder_id)


def record_href(record_id):
    return "/app/%s/%d" % (urllib.parse.quote(TEMPLATE, safe=""), record_id)


def route_folder(handler, store, parts, body):
    folder = find_folder(store, int(parts[2]))
    if handler.command == "DELETE" and len(parts) == 3:
        return delete_folder(handler, store, folder["id"])
    if len(parts) == 3:
        if handler.command != "POST":
            return handler.send_error_body(404, "未找到资源[%s]" % handler.path)
        return rename_folder(handler, store, folder, body)
    page = {}
    if handler.command == "POST":
        query = json_part(multipart_body.parts(handler.headers.get("Content-Type"), body), "queryParams")
        if query is None:
            return handler.send_error_body(400, "queryParams不正确")
        page = query.get("pageInfo") or {}
    send_json(handler, folder_list(store, folder, page), LIST_TYPE)


def folder_rows(store, folder):
    """The folder's folders, then its files, each by name."""
    with store.lock, store.connect() as db:
        folders = db.execute("SELECT id, caption, permissions, version FROM file_folders WHERE parent = ? "
                             "ORDER BY caption", (folder["id"],)).fetchall()
        records = [row[0] for row in db.execute("SELECT r.id FROM file_records r JOIN file_places p ON p.record = r.id "
                                                "WHERE p.folder = ? ORDER BY r.name", (folder["id"],))]
    rows = [[caption, None, FOLDER_TEMPLATE, ",".join(json.loads(words)), FOLDER_TEMPLATE, folder_href(folder_id),
             False, str(folder_id), version, False] for folder_id, caption, words, version in folders]
    with STATE.lock:
        locked, hrefs = set(STATE.locked), dict(STATE.hrefs)
    for record_id in records:
        record = find_record(store, record_id)
        size = len(versions_of(store, record_id)[-1]["data"])
        rows.append([record["name"], size, record["type"], "query,update,delete,download", TEMPLATE,
                     hrefs.get(record_id, record_href(record_id)), bool(record["edit_lock"]), str(record_id),
                     record["version"], record_id in locked])
    return rows


def page_of(rows, page, default_size):
    """The rows the page info asks for, and the page info answered."""
    size = int(page.get("pageSize", default_size))
    if page.get("isUseRowIndex"):
        start = int(page.get("rowIndex", 0))
    else:
        start = int(page.get("pageIndex", 0)) * max(size, 0)
    chosen = rows[start:] if size <= 0 else rows[start:start + size]
    count = 1 if size <= 0 else max(1, (len(rows) + size - 1) // size)
    return chosen, {"pageIndex": int(page.get("pageIndex", 0)), "pageCount": count, "pageSize": size,
                    "total": len(rows), "isUseRowIndex": bool(page.get("isUseRowIndex", True))}


def list_table_map():
    fields = []
    for index, name in enumerate(LIST_FIELDS[:7]):
        field = {"caption": LIST_CAPTIONS.get(name, name), "name": name, "type": 1 if name == "m_size" else 0,
                 "fieldKind": "dataField", "col": index + 1, "row": 1, "width": LIST_WIDTHS.get(name, 50)}
        if name in HIDDEN_LIST_FIELDS:
            field["visible"] = False
        fields.append(field)
    fields[6].update({"type": 3, "fieldKind": "stateField", "doCaption": "锁定", "cancelCaption": "解锁",
                      "triggerType": "byManual", "col": -1, "row": -1})
    return {"name": "tableDefine0", "tableCaption": TEMPLATE, "fillDirection": 0, "version": 1,
            "formCodeFieldCaption": "名称", "fieldMapList": fields}


def folder_list(store, folder, page):
    import biz_app  # noqa: E402 (the rules of the application)
    with STATE.lock:
        default_size = STATE.page_size
    rows, page_info = page_of(folder_rows(store, folder), page, default_size)
    parent = folder_href(folder["parent"]) if find_folder(store, folder["parent"]) else ""
    with STATE.lock:
        without = set(STATE.list_without)
    kept = [index for index, name in enumerate(LIST_FIELDS) if name not in without]
    rows = [[row[index] for index in kept] for row in rows]
    table_map = list_table_map()
    table_map["fieldMapList"] = [field for field in table_map["fieldMapList"] if field["name"] not in without]
    current = {"tableCaption": FOLDER_TEMPLATE, "fieldList": FOLDER_FIELDS,
               "valueList": [[str(folder["id"]), str(folder["parent"]), folder["caption"], parent]]}
    with STATE.lock:
        buttons = list(STATE.buttons)
    extra = {"clientFormula": {"version": 1, "eventList": [
        {"triggerEvent": "onFormListToolBarBtnClick",
         "triggerObjList": {"name": name, "caption": caption, "visible": True, "enabled": True},
         "codeBlockList": []} for name, caption in buttons]}} if buttons else {}
    return {**extra, "templateName": TEMPLATE, "classTemplateName": TEMPLATE, "caption": TEMPLATE, "formId": "1010",
            "orviVersion": 1, "templateUrl": "template", "resourceRule": biz_app.RESOURCE_RULE,
            "tableMapList": [table_map],
            "formListConfig": {"pageConfig": {"defaultPageSize": default_size, "incRowCount": 10,
                                              "pageMode": "addMore"}},
            "permissionList": folder["permissions"], "pageInfo": page_info,
            "dataTableList": [{"tableCaption": TEMPLATE, "fieldList": [LIST_FIELDS[index] for index in kept],
                               "valueList": rows}, current]}


def rename_folder(handler, store, folder, body):
    commit = json_part(multipart_body.parts(handler.headers.get("Content-Type"), body), "formJson")
    if commit is None:
        return handler.send_error_body(400, "formJson不正确")
    caption = ""
    for table in commit.get("dataTableList") or []:
        for values in table.get("updatedRecList") or []:
            caption = dict(zip(table.get("fieldList") or [], values)).get("m_caption") or caption
    if not caption:
        return handler.send_error_body(400, "文件夹名称为空")
    with store.lock, store.connect() as db:
        db.execute("UPDATE file_folders SET caption = ?, version = version + 1 WHERE id = ?", (caption, folder["id"]))
    folder = find_folder(store, folder["id"])
    send_json(handler, {"formId": str(folder["id"]), "orviVersion": folder["version"],
                        "url": "/app/%s/%d" % (urllib.parse.quote(FOLDER_TEMPLATE, safe=""), folder["id"]),
                        "dataTableList": commit.get("dataTableList") or []}, DELTA_TYPE)


def delete_folder(handler, store, folder_id):
    with store.lock, store.connect() as db:
        pending = [folder_id]
        while pending:
            current = pending.pop()
            pending += [row[0] for row in db.execute("SELECT id FROM file_folders WHERE parent = ?", (current,))]
            for (record,) in db.execute("SELECT record FROM file_places WHERE folder = ?", (current,)).fetchall():
                remove_record(db, record)
            db.execute("DELETE FROM file_folders WHERE id = ?", (current,))
    send_json(handler, {})


def remove_record(db, record_id):
    db.execute("DELETE FROM file_versions WHERE record = ?", (record_id,))
    db.execute("DELETE FROM file_places WHERE record = ?", (record_id,))
    db.execute("DELETE FROM file_records WHERE id = ?", (record_id,))


def delete_record(handler, store, record_id):
    with store.lock, store.connect() as db:
        remove_record(db, record_id)
    send_json(handler, {})


def failing_upload():
    with STATE.lock:
        if STATE.fail_upload_in <= 0:
            return None
        STATE.fail_upload_in -= 1
        return STATE.fail_message if STATE.fail_upload_in == 0 else None


def new_file(handler, store, file_system, body):
    parts = multipart_body.parts(handler.headers.get("Content-Type"), body)
    commit = json_part(parts, "formJson")
    file = next((p for p in parts if p["name"] == "file" and p["filename"] is not None), None)
    if commit is None or file is None:
        return handler.send_error_body(400, "formJson或file不正确")
    message = failing_upload()
    if message is not None:
        return handler.send_error_body(2, message)
    table = next((t for t in commit.get("dataTableList") or [] if t.get("tableCaption") == file_system), {})
    inserted = table.get("insertRecList") or [[]]
    row = dict(zip(table.get("fieldList") or [], inserted[0]))
    # A folder chosen from a data interface's tree may have any key.
    folder = str(row.get("m_folder_id") or 0)
    folder_id = int(folder) if folder.isdigit() else folder
    with store.lock, store.connect() as db:
        record = add_record(db, folder_id, row.get("m_name") or file["filename"], row.get("m_type") or "", file["data"])
    row.update({"orviId": str(record), "m_size": str(len(file["data"])), "m_file_version": "1"})
    with STATE.lock:
        empty = STATE.new_answer == "empty"
    fields = table.get("fieldList") or NEW_FILE_FIELDS
    saved = [] if empty else [[row.get(name, "") for name in fields]]
    send_json(handler, {"formId": str(record), "orviVersion": 1, "url": record_href(record),
                        "dataTableList": [{"tableCaption": file_system, "fieldList": fields, "insertRecList": saved,
                                           "updatedRecList": [], "deletedRecList": []}]}, DELTA_TYPE)


# The demo run's document centre.

DEMO_FOLDER = 900
DEMO_FOLDERS = [(DEMO_FOLDER, 0, "合同", ALL_WORDS), (901, DEMO_FOLDER, "2024", ALL_WORDS)]
DEMO_FILES = [("报价单.xlsx", "xlsx", "报价单: 服务器 3 台".encode("utf-8")),
              ("合同.docx", "docx", "采购合同正文".encode("utf-8"))]
DEMO_LINK = """<h2>文档</h2>
<p><a href="quillgrid://127.0.0.1:{port}{href}">文档中心</a></p>
"""


def prepare_demo(store):
    """The folder 合同 with 报价单.xlsx, 合同.docx and the folder 2024, once
    per data folder."""
    if find_folder(store, DEMO_FOLDER) is not None:
        return
    with store.lock, store.connect() as db:
        seed_folders(db, DEMO_FOLDERS, [])
        for name, kind, data in DEMO_FILES:
            add_record(db, DEMO_FOLDER, name, kind, data)


def demo_links(port):
    return DEMO_LINK.format(port=port, href=folder_href(DEMO_FOLDER))
