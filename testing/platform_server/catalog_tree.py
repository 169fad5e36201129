"""The business application's catalogue: folders holding folders and
template entries, in SQLite (one row per node, its own JSON keys, in the
order of its position under its parent). Seeded:

  1   根目录            folder (the top)
    11  A               folder, supposeHasChildren, permissionList
      111 B             folder
      2001 采购订单      entry
    12  C               folder
    1001 销售订单        entry (seq 2)
    1002 收款单          entry (seq 1)
    1003 开发工具        entry of type "DEV"

A folder object is its keys plus "subCatalogList" (its folders, each one
whole) and "templateList" (its entries).

  POST /app/query/folder    multipart text "queryParams", the folder query
                            {"templateName": "folder", "filter": [{
                            "filterField": "m_parentId", "expressionList":
                            [{"value": <id>, ...}]}]}: {"treeDataList": the
                            folder <id> as one object} for a known id,
                            {"treeDataList": []} otherwise (application/json)
  POST /app/query/目录树     the same folder query for the catalogue class
  GET  /app/catalog[/<app>][?rootpath=P]
                            the navigation page (of any <app> alike) (application/x-orvi-catalog
                            +json): {"classInfo": the class "folder" (or the
                            catalogue class of the hook below),
                            "treeDataList": the top folder, "resourceRule":
                            the application's rules}; the page shows the part
                            under P itself, so P changes nothing here
  GET  /app/folder/<id>     a known folder's record (application/x-orvi-
                            folderform+json): "classInfo" the class template
                            "folder", its master table "folder" (the
                            columns of RECORD_COLUMNS from the folder's keys,
                            "m_parent_caption" the parent's caption,
                            "orviId") and its access list
                            访问控制列表 ("m_user", "m_description",
                            "m_user_field_type", "m_privilege", "orviId")
  POST /app/folder/<id>     a known folder's record saved (the rename of a
                            folder, its style, its access list): multipart
                            text "formJson", the commit; an updated record's
                            columns become the folder's keys (below);
                            the access list's inserted, updated and deleted
                            rows are stored. Answers the delta
                            (application/x-orvi-form-delta+json): "formId",
                            the raised "orviVersion", "url" and the commit's
                            tables echoed; /_test/bizforms?failSave=N fails
                            it as it fails the form saves
  /_test/folders?answer=A
                            hook until the next reset: a folder query
                            answers the folder's children as an array (A
                            "array") or text that is no JSON (A "text")
  /_test/folders?shallow=1
                            hook until the next reset: folders inside an
                            answer announce "supposeHasChildren" and carry
                            no lists, so that each is asked for in turn
  /_test/folders?customers=1
                            hook until the next reset: the top folder also
                            lists the template 客户档案 (1004)
  /_test/folders?styleFolder=ID&style=S
                            hook until the next reset: folder ID's
                            "styleFileData" holds a left-bar skin
                            {"leftBar": ...}: S "green" (body #2E8B57,
                            padding [4, 6, 8, 10]), "picture" (the same with
                            a background picture, a small PNG) or
                            "missingPicture" (its picture answers 404)
  /_test/folders?recordRights=W&recordClass=T&recordVariant=V
                            hook until the next reset: folder records carry
                            the permission words W (comma-separated, none
                            for ""; else "query", "update", "delete",
                            "createACL"), are records of the class template
                            T (the folder template renamed, "fileBoxTree"
                            for the file box's), and V "noCaption" drops
                            the template's "m_caption", "treeSpec" binds
                            its "m_parentId" to the tree select
                            "folder_tree", "noTreeKey" and
                            "noTreeParentKey" its tree key or tree parent
                            key, "noRow" the record's row
  GET  /app/folder/new[?m_parentId=P]
                            a new folder record whose "initValueList" holds
                            the address's parameters and, for a known P,
                            "m_parent_caption"; POST /app/folder/new stores
                            it as a new folder (an id of its own) under its
                            "m_parentId"; a saved record's columns become
                            the folder's keys (caption, seq, imageIndex,
                            iconInfo, shortcutKey, styleFileData,
                            dontShowInCatalog, catalogHref,
                            onlyDeveloperVisible, appConfig), a new
                            "m_parentId" moves it to the end of that folder
  /_test/folders?setKeys=ID&keys=J
                            the JSON object J's members become keys of the
                            node ID (stored, so also after a reset)
  /_test/folders?catalogClass=C
                            hook until the next reset: the page's class is
                            the catalogue class template 目录树 (stored with
                            the hook, uuid per C), whose master field "过滤"
                            binds (C "list") the list-select interface
                            nav_search of columns 名称, ImageIndex, URL and
                            Target, (C "listNoTarget") the same without
                            Target, (C "dropList") the drop list nav_drop;
                            C "plain" has no field "过滤" (the demo's class);
                            C "none": the page has no "classInfo"

The demo (prepare_demo) makes "plain" the class that a reset returns to.
"""
import json
import threading
import urllib.parse

import biz_app
import biz_forms
import multipart_body

CATALOG_TYPE = "application/x-orvi-catalog+json"
CLASS_INFO = {"name": "folder", "version": "1", "uuid": "5b0c7d1e-3f0a-4c1e-9a57-2c6f3c0e8d11"}
CATALOG_CLASS = "目录树"
TOP_ID = "1"
# The words a folder record grants.
RECORD_PERMISSIONS = ["query", "update", "delete", "createACL"]
DEFAULT_CLASS = [""]

# The catalogue class's search interfaces: (field list, rows).
SEARCH_FIELDS = [("名称", "名称"), ("ImageIndex", "ImageIndex"), ("URL", "URL"), ("Target", "Target")]
SEARCH_ROWS = [["abc订单", 3, "/app/销售订单/list", "_blank"], ["abc客户", 5, "/app/客户档案/list", ""]]
SKIN_PICTURE = "/app/barcode/file/barcode/qr?msg=bg"

SEED = [
    ("1", "0", True, {"caption": "根目录", "formViewClassId": "folderView"}),
    ("11", "1", True, {"caption": "A", "supposeHasChildren": True, "permissionList": ["query", "create"],
                       "defaultTemplateName": "销售订单"}),
    ("111", "11", True, {"caption": "B", "formViewClassId": "floderView"}),
    ("2001", "11", False, {"caption": "采购订单", "templateName": "采购订单", "isShowInCatalog": True}),
    ("12", "1", True, {"caption": "C", "formViewClassId": "listFolderView", "seq": 3}),
    ("1001", "1", False, {"caption": "销售订单", "templateName": "销售订单", "classTemplateName": "template",
                          "isShowInCatalog": True, "seq": 2, "href": "/app/销售订单/list", "target": "_blank"}),
    ("1002", "1", False, {"templateName": "收款单", "classTemplateName": "template", "isShowInCatalog": True,
                          "seq": 1}),
    ("1003", "1", False, {"caption": "开发工具", "type": "DEV", "isShowInCatalog": True}),
]


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.answer = "object"
            self.shallow = False
            self.customers = False
            self.styles = {}
            self.catalog_class = DEFAULT_CLASS[0]
            self.record_rights = RECORD_PERMISSIONS
            self.record_class = "folder"
            self.record_variant = ""


STATE = State()


def prepare(store):
    with store.lock, store.connect() as db:
        db.execute("CREATE TABLE IF NOT EXISTS catalog_nodes (id TEXT PRIMARY KEY, parent_id TEXT, "
                   "position INTEGER, is_folder INTEGER, json TEXT)")
        if db.execute("SELECT COUNT(*) FROM catalog_nodes").fetchone()[0] == 0:
            for position, (node_id, parent_id, is_folder, keys) in enumerate(SEED):
                db.execute("INSERT INTO catalog_nodes VALUES (?, ?, ?, ?, ?)",
                           (node_id, parent_id, position, int(is_folder), json.dumps(keys, ensure_ascii=False)))


def test_hook(handler, query):
    with STATE.lock:
        STATE.answer = query.get("answer", [STATE.answer])[0]
        STATE.shallow = query.get("shallow", ["1" if STATE.shallow else "0"])[0] == "1"
        STATE.customers = query.get("customers", ["1" if STATE.customers else "0"])[0] == "1"
        if "styleFolder" in query:
            STATE.styles[query["styleFolder"][0]] = query.get("style", ["green"])[0]
        catalog_class = query.get("catalogClass", [""])[0]
        if catalog_class:
            STATE.catalog_class = catalog_class
        if "recordRights" in query:
            STATE.record_rights = [word for word in query["recordRights"][0].split(",") if word]
        STATE.record_class = query.get("recordClass", [STATE.record_class])[0]
        STATE.record_variant = query.get("recordVariant", [STATE.record_variant])[0]
    if catalog_class and catalog_class != "none":
        store_catalog_class(handler.server.store, catalog_class)
    if "setKeys" in query:
        merge_node_keys(handler.server.store, query["setKeys"][0], json.loads(query.get("keys", ["{}"])[0]))
    handler.send_body(200, b"")


def merge_node_keys(store, node_id, keys):
    with store.lock, store.connect() as db:
        row = db.execute("SELECT json FROM catalog_nodes WHERE id = ?", (node_id,)).fetchone()
        merged = dict(json.loads(row[0]), **keys)
        db.execute("UPDATE catalog_nodes SET json = ? WHERE id = ?", (json.dumps(merged, ensure_ascii=False), node_id))


def prepare_demo(store):
    """The catalogue class 目录树 without a search field, from now on."""
    DEFAULT_CLASS[0] = "plain"
    STATE.reset()
    store_catalog_class(store, "plain")


def left_bar_skin(kind):
    body = {"background-color": "#2E8B57", "color": "#FFFFFF", "padding": [4, 6, 8, 10]}
    if kind == "picture":
        body["background-image"] = SKIN_PICTURE
    elif kind == "missingPicture":
        body["background-image"] = "/_test/status?code=404"
    return {"leftBar": {"tree": {"body": body, "active": {"background-color": "#3CB371"}}}}


def page_class_info():
    with STATE.lock:
        catalog_class = STATE.catalog_class
    if not catalog_class:
        return CLASS_INFO
    if catalog_class == "none":
        return None
    return {"name": CATALOG_CLASS, "version": "1", "uuid": "7c1d2e3f-0a4b-4c5d-8e6f-%012d" %
            ["plain", "list", "listNoTarget", "dropList"].index(catalog_class)}


def search_spec(name, kind):
    return {"type": "templateFunction", "templateId": "self", "templateName": CATALOG_CLASS, "functionName": name,
            "functionCaption": name, "functionType": kind, "version": 2}


def catalog_template(catalog_class):
    """The catalogue class template: a master table whose field "过滤" binds the class's search."""
    fields = SEARCH_FIELDS if catalog_class != "listNoTarget" else SEARCH_FIELDS[:3]
    interfaces = [
        {"type": 3, "name": "nav_search", "caption": "导航搜索", "ownerId": "self", "ownerName": CATALOG_CLASS,
         "fieldList": [{"name": name, "caption": caption} for name, caption in fields],
         "rowList": [row[:len(fields)] for row in SEARCH_ROWS]},
        {"type": 2, "name": "nav_drop", "caption": "导航下拉", "ownerId": "self", "ownerName": CATALOG_CLASS,
         "fixedValueList": {"keyList": ["a"], "valueList": ["a"]}}]
    field = {"caption": "过滤", "name": "f1", "type": 0, "fieldKind": "dataField", "col": 1, "row": 1}
    if catalog_class in ("list", "listNoTarget"):
        field["dataSpec"] = search_spec("nav_search", 3)
    elif catalog_class == "dropList":
        field["dataSpec"] = search_spec("nav_drop", 2)
    else:
        field["caption"] = "名称"
    table = {"name": "tableDefine0", "tableCaption": CATALOG_CLASS, "fillDirection": 0, "version": 1,
             "fieldMapList": [field]}
    return {"templateName": CATALOG_CLASS, "classTemplateName": CATALOG_CLASS, "caption": CATALOG_CLASS,
            "tableMapList": [table], "functions": {"nameSeed": 2, "itemList": interfaces}}


def store_catalog_class(store, catalog_class):
    with store.lock, store.connect() as db:
        db.execute("INSERT OR REPLACE INTO biz_templates (name, version, json) VALUES (?, 1, ?)",
                   (CATALOG_CLASS, json.dumps(catalog_template(catalog_class), ensure_ascii=False)))


def handles(handler):
    parts = biz_forms.segments(handler)
    return (parts in (["query", "folder"], ["query", CATALOG_CLASS]) or is_catalog_page(parts)
            or is_folder_record(handler, parts) or is_new_folder(handler, parts))


def is_catalog_page(parts):
    return parts is not None and 1 <= len(parts) <= 2 and parts[0] == "catalog"


def is_folder_save(handler, parts):
    return handler.command == "POST" and is_folder_record(handler, parts)


def is_folder_record(handler, parts):
    return (handler.command in ("GET", "POST") and parts is not None and len(parts) == 2 and parts[0] == "folder"
            and folder_object(handler, parts[1]) is not None)


def route(handler, body):
    parts = biz_forms.segments(handler)
    if is_new_folder(handler, parts):
        return save_folder(handler, NEW_FOLDER, body) if handler.command == "POST" else send_new_folder(handler)
    if is_folder_save(handler, parts):
        return save_folder(handler, parts[1], body)
    if is_folder_record(handler, parts):
        return send_folder_record(handler, parts[1])
    if is_catalog_page(parts):
        page = {"classInfo": page_class_info(), "treeDataList": folder_object(handler, TOP_ID),
                "resourceRule": biz_app.RESOURCE_RULE}
        if page["classInfo"] is None:
            del page["classInfo"]
        return send_json(handler, page, CATALOG_TYPE)
    try:
        texts = {part["name"]: part["data"].decode("utf-8") for part in
                 multipart_body.parts(handler.headers.get("Content-Type"), body) if part["filename"] is None}
        parent_id = filtered_parent(json.loads(texts["queryParams"]))
    except (KeyError, ValueError, TypeError, AttributeError):
        return handler.send_error_body(400, "目录查询的queryParams不正确")
    with STATE.lock:
        answer, shallow = STATE.answer, STATE.shallow
    if answer == "text":
        return handler.send_body(200, "目录不是JSON".encode("utf-8"), "application/json")
    as_array = answer == "array"
    folder = folder_object(handler, parent_id)
    if folder is None:
        return send_json(handler, {"treeDataList": []})
    if shallow:
        folder["subCatalogList"] = [announced_folder(child) for child in folder["subCatalogList"]]
    send_json(handler, {"treeDataList": folder["subCatalogList"] if as_array else folder})


def filtered_parent(params):
    for item in params["filter"]:
        if item["filterField"] == "m_parentId":
            return str(item["expressionList"][0]["value"])
    raise KeyError("m_parentId")


def send_json(handler, value, content_type="application/json"):
    handler.send_body(200, json.dumps(value, ensure_ascii=False).encode("utf-8"), content_type)


def folder_object(handler, folder_id):
    """The folder with its whole subtree, or None for an unknown folder."""
    store = handler.server.store
    with store.lock, store.connect() as db:
        rows = db.execute("SELECT id, parent_id, is_folder, json FROM catalog_nodes ORDER BY position").fetchall()
    nodes = {row[0]: row for row in rows}
    if folder_id not in nodes or not nodes[folder_id][2]:
        return None
    folder = build_folder(nodes[folder_id], rows)
    with STATE.lock:
        if STATE.customers and folder_id == TOP_ID:
            folder["templateList"].append({"orviId": "1004", "parentId": TOP_ID, "caption": "客户档案",
                                           "templateName": "客户档案", "classTemplateName": "template",
                                           "isShowInCatalog": True})
    return folder


def node_keys(row):
    keys = {"orviId": row[0], "parentId": row[1]}
    keys.update(json.loads(row[3]))
    with STATE.lock:
        style = STATE.styles.get(row[0])
    if style:
        keys["styleFileData"] = json.dumps(left_bar_skin(style), ensure_ascii=False)
    return keys


def announced_folder(folder):
    """The folder's own keys: its contents are left to a query of their own."""
    keys = {key: value for key, value in folder.items() if key not in ("subCatalogList", "templateList")}
    keys["supposeHasChildren"] = True
    return keys


def build_folder(row, rows):
    folder = node_keys(row)
    children = [child for child in rows if child[1] == row[0]]
    folder["subCatalogList"] = [build_folder(child, rows) for child in children if child[2]]
    folder["templateList"] = [node_keys(child) for child in children if not child[2]]
    return folder


FOLDER_RECORD_TYPE = "application/x-orvi-folderform+json"
MASTER_TABLE = "folder"
ACL_TABLE = "访问控制列表"
ACL_FIELDS = ["m_user", "m_description", "m_user_field_type", "m_privilege", "orviId"]
NEW_FOLDER = "new"
# The folder record's columns and the catalogue node key each one stands for
# (None: made from the node itself), with the value of a node without it.
RECORD_COLUMNS = [
    ("m_id", None, None), ("m_parentId", None, None), ("m_caption", "caption", ""),
    ("m_shortcutKey", "shortcutKey", None), ("m_image_index", "imageIndex", 0),
    ("m_only_developer_visible", "onlyDeveloperVisible", False), ("m_seq", "seq", None),
    ("m_style_file_data", "styleFileData", ""), ("m_icon_info", "iconInfo", ""),
    ("m_dont_show_in_catalog", "dontShowInCatalog", False), ("m_catalog_href", "catalogHref", ""),
    ("m_app_config", "appConfig", None), ("m_parent_caption", None, None),
    ("m_creator_account", None, None), ("m_owner", None, None), ("orviId", None, None)]
MASTER_FIELDS = [column for column, _key, _default in RECORD_COLUMNS]
NODE_KEYS = {column: key for column, key, _default in RECORD_COLUMNS if key}


def is_new_folder(handler, parts):
    return (handler.command in ("GET", "POST") and parts is not None and parts[:2] == ["folder", NEW_FOLDER]
            and len(parts) == 2)


def node_caption(db, node_id):
    row = db.execute("SELECT json FROM catalog_nodes WHERE id = ?", (node_id,)).fetchone()
    return json.loads(row[0]).get("caption", "") if row else ""


def record_row(handler, folder_id, parent_id, keys):
    """The folder record's one row, in MASTER_FIELDS order."""
    with handler.server.store.lock, handler.server.store.connect() as db:
        parent_caption = node_caption(db, parent_id)
    own = {"m_id": folder_id, "m_parentId": parent_id, "m_parent_caption": parent_caption,
           "m_creator_account": "admin", "m_owner": "admin", "orviId": folder_id}
    return [own[column] if key is None else keys.get(key, default) for column, key, default in RECORD_COLUMNS]


def record_template(handler, record_class, variant):
    """The folder class template, renamed to the record's class; "noCaption" drops "m_caption"."""
    template = biz_forms.load_template(handler, "folder")
    template["templateName"] = template["classTemplateName"] = record_class
    master = template["tableMapList"][0]
    master["tableCaption"] = record_class
    if variant == "noCaption":
        master["fieldMapList"] = [field for field in master["fieldMapList"] if field["name"] != "m_caption"]
    elif variant == "treeSpec":
        parent = next(field for field in master["fieldMapList"] if field["name"] == "m_parentId")
        parent["dataSpec"] = {"type": "templateFunction", "templateId": "self", "templateName": "folder",
                              "functionName": "folder_tree", "functionCaption": "目录树", "functionType": 4,
                              "version": 2}
    elif variant in ("noTreeKey", "noTreeParentKey"):
        del master["treeKeyField" if variant == "noTreeKey" else "treeParentKeyField"]
    return template


def send_record(handler, form_id, tables, extra=None):
    with STATE.lock:
        rights, record_class, variant = STATE.record_rights, STATE.record_class, STATE.record_variant
    for table in tables:
        if table["tableCaption"] == MASTER_TABLE:
            table["tableCaption"] = record_class
            if variant == "noRow":
                table["valueList"] = []
    record = {"formId": form_id, "orviVersion": 0, "classTemplateName": record_class,
              "url": "/app/folder/%s" % form_id if form_id != "0" else "", "templateUrl": "template",
              "classInfo": record_template(handler, record_class, variant), "dataTableList": tables,
              "permissionList": rights, "resourceRule": biz_app.RESOURCE_RULE}
    record.update(extra or {})
    send_json(handler, record, FOLDER_RECORD_TYPE)


def send_folder_record(handler, folder_id):
    store = handler.server.store
    with store.lock, store.connect() as db:
        row = db.execute("SELECT parent_id, json FROM catalog_nodes WHERE id = ?", (folder_id,)).fetchone()
    keys = node_keys((folder_id, row[0], True, row[1]))
    master = {"tableCaption": MASTER_TABLE, "fieldList": MASTER_FIELDS,
              "valueList": [record_row(handler, folder_id, row[0], keys)]}
    acl = {"tableCaption": ACL_TABLE, "fieldList": ACL_FIELDS,
           "valueList": [[entry.get(name) for name in ACL_FIELDS] for entry in keys.get("acl") or []]}
    send_record(handler, folder_id, [master, acl], {"orviVersion": int(keys.get("orviVersion") or 0)})


def send_new_folder(handler):
    """A new record: its "initValueList" the address's parameters and the parent's caption."""
    query = urllib.parse.parse_qs(urllib.parse.urlsplit(handler.path).query)
    values = {name: items[0] for name, items in query.items()}
    if "m_parentId" in values:
        with handler.server.store.lock, handler.server.store.connect() as db:
            caption = node_caption(db, values["m_parentId"])
        if caption:
            values["m_parent_caption"] = caption
    send_record(handler, "0", [], {"initValueList": values})


def apply_folder_table(db, keys, table):
    """Merges one commit table into the folder's keys; answers the rows inserted (echoed)."""
    fields = table.get("fieldList") or []
    if table.get("tableCaption") == ACL_TABLE:
        records = [dict(zip(fields, values)) for values in table.get("updatedRecList") or []
                   if isinstance(values, list)]
        return apply_acl(db, keys, table, fields, records)
    records = [dict(zip(fields, values)) for values in (table.get("updatedRecList") or []) +
               (table.get("insertRecList") or []) if isinstance(values, list)]
    for record in records:
        for column, key in NODE_KEYS.items():
            if column in record and record[column] is not None:
                keys[key] = record[column]
        if "m_parentId" in record and record["m_parentId"]:
            keys["parentId"] = str(record["m_parentId"])
    return [[keys.get("orviId") if name in ("m_id", "orviId") else record.get(name) for name in fields]
            for record in records[len(table.get("updatedRecList") or []):]]


def apply_acl(db, keys, table, fields, updated):
    """The access list's rows: deleted ids go, updated ones change, new ones get ids (echoed)."""
    deleted = {str(item) for item in table.get("deletedRecList") or []}
    acl = [entry for entry in keys.get("acl") or [] if str(entry.get("orviId")) not in deleted]
    by_id = {str(entry.get("orviId")): entry for entry in acl}
    for record in updated:
        if str(record.get("orviId")) in by_id:
            by_id[str(record["orviId"])].update({name: record.get(name) for name in ACL_FIELDS if name in record})
    inserted = []
    for values in table.get("insertRecList") or []:
        if isinstance(values, list):
            entry = dict(zip(fields, values))
            entry["orviId"] = biz_forms.new_row_id(db)
            acl.append(entry)
            inserted.append([entry.get(name) for name in fields])
    keys["acl"] = acl
    return inserted


def save_folder(handler, folder_id, body):
    if biz_forms.failing_save():
        return handler.send_error_body(2, "表单保存失败")
    try:
        commit = json.loads(biz_forms.text_parts(handler, body)["formJson"]["data"].decode("utf-8"))
        tables = [table for table in commit["dataTableList"] if isinstance(table, dict)]
    except (KeyError, ValueError, TypeError):
        return handler.send_error_body(400, "formJson不正确")
    store = handler.server.store
    with store.lock, store.connect() as db:
        if folder_id == NEW_FOLDER:
            folder_id = new_folder_node(db)
        row = db.execute("SELECT parent_id, json FROM catalog_nodes WHERE id = ?", (folder_id,)).fetchone()
        keys = json.loads(row[1])
        keys["orviId"], keys["parentId"] = folder_id, row[0]
        inserted = [apply_folder_table(db, keys, table) for table in tables]
        keys["orviVersion"] = int(keys.get("orviVersion") or 0) + 1
        move_folder(db, folder_id, row[0], keys.pop("parentId"))
        del keys["orviId"]
        db.execute("UPDATE catalog_nodes SET json = ? WHERE id = ?", (json.dumps(keys, ensure_ascii=False), folder_id))
    answer = {"formId": folder_id, "orviVersion": keys["orviVersion"], "url": "/app/folder/%s" % folder_id,
              "dataTableList": [dict({key: table.get(key) for key in ("tableCaption", "fieldList",
                                                                       "updatedRecList", "deletedRecList")},
                                     insertRecList=rows) for table, rows in zip(tables, inserted)]}
    send_json(handler, answer, biz_forms.DELTA_TYPE)


def new_folder_node(db):
    """An empty folder at the end of the top folder, until its record says where it goes."""
    folder_id = biz_forms.new_row_id(db)
    position = db.execute("SELECT MAX(position) FROM catalog_nodes").fetchone()[0] + 1
    db.execute("INSERT INTO catalog_nodes VALUES (?, ?, ?, 1, ?)", (folder_id, TOP_ID, position, "{}"))
    return folder_id


def move_folder(db, folder_id, old_parent, new_parent):
    """A folder given another parent goes to the end of its new parent's nodes."""
    if new_parent == old_parent or new_parent == folder_id:
        return
    position = db.execute("SELECT MAX(position) FROM catalog_nodes").fetchone()[0] + 1
    db.execute("UPDATE catalog_nodes SET parent_id = ?, position = ? WHERE id = ?", (new_parent, position, folder_id))
