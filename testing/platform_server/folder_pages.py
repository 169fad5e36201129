"""The folder page of the business application: the catalogue of
catalog_tree.py as the folder view shows it, with the folder class template
and the deletion of folders and entries.

  GET    /app/folders        the folder page (application/x-orvi-list-folder
                             +json): {"treeDataList": the top folder, whole,
                             "resourceRule": the application's rules, whose
                             "query" is /app/folderquery/{templateName}}; each
                             folder in it is a record of the class template
                             "folder" at the address "/app/folders#<id>",
                             each entry one of "template" unless it names its
                             own, and a node without permissions of its own
                             has ["query", "update", "delete"]
  POST   /app/folderquery/folder
                             the folder query of catalog_tree.py answered
                             from the same folders: {"treeDataList": the
                             folder <id>, whole} (application/json), error
                             code 404 "未找到目录节点[<id>]" for another
  DELETE /app/folder/<id>    removes an empty catalogue folder; a folder with
                             contents answers error code 2 "文件夹下面有文件,
                             不允许删除"
  DELETE /app/template/<id>  removes the entry from the catalogue
                             Either answers {} and an unknown node error code
                             404 "未找到目录节点[<id>]"; the request log keeps
                             each deletion.
  The class template "folder" (GET /app/folder/template, biz_forms.py) holds
  "permissionList" ["query", "create", "update", "delete"] and the
  "commandConfig" of one "newForm" command "新建文件夹" (file name "folder",
  its "m_parentId" bound to "orviId"); its forms are application/x-orvi-
  folderform+json (a folder's record: catalog_tree.py). Its tables: the
  master "folder" (tree key "m_id", tree parent key "m_parentId", and the
  fields of FOLDER_FIELDS) and the access list 访问控制列表 ("m_user",
  "m_description", "m_user_field_type", "m_privilege", "m_role",
  "m_account"), whose "m_privilege" binds the list select of privilege
  definitions "privilege_defs" ("m_name", "m_caption": read 查看, write
  编辑, delete 删除), "m_role" the roles "role_list" and "m_account" the
  accounts "account_list"; "privilege_none" has the privilege columns and
  no rows; the tree select "folder_tree" lists the catalogue's folders.
  /_test/folderpage?tiles=N  hook until the next reset: the top folder holds
                             the folder 批量 (id "9000") and N - 1 entries,
                             批量 N entries
  /_test/folderpage?folderClass=T
                             hook until the next reset: the folders are
                             records of the class template T
  /_test/folderpage?failDelete=1
                             hook until the next reset: deletions answer
                             error code 2 "删除目录节点失败"

With --demo (prepare_demo) the folder 销售 has the default template 销售订单,
the picture DEMO_PICTURE and a tile a little darker than the skin's green (so
that pictures of the page still find it as a tile), and the top folder holds the
empty folder 草稿 (id "14").
"""
import json
import threading

import biz_app
import biz_forms
import catalog_tree
import multipart_body

PAGE_PATH = "/app/folders"
PAGE_TYPE = "application/x-orvi-list-folder+json"
FOLDER_CLASS = "folder"
ENTRY_CLASS = "template"
FOLDER_FORM_TYPE = "application/x-orvi-folderform+json"
NODE_PERMISSIONS = ["query", "update", "delete"]
BATCH_ID = "9000"
DRAFTS_ID = "14"
DEMO_PICTURE = 12
# The folder record's fields (name, caption, field type: 0 text, 1 integer, 3 boolean).
FOLDER_FIELDS = [("m_id", "编号", 0), ("m_parentId", "上级目录", 0), ("m_caption", "名称", 0),
                 ("m_shortcutKey", "快捷键", 0), ("m_image_index", "图片", 1),
                 ("m_only_developer_visible", "仅设计者可见", 3), ("m_seq", "序号", 1),
                 ("m_style_file_data", "样式", 0), ("m_icon_info", "图标", 0),
                 ("m_dont_show_in_catalog", "不在导航中显示", 3), ("m_catalog_href", "导航链接", 0),
                 ("m_app_config", "手机端配置", 0), ("m_parent_caption", "上级目录名称", 0),
                 ("m_creator_account", "创建者", 0), ("m_owner", "拥有者", 0)]
FOLDER_TEMPLATE = {
    "templateName": FOLDER_CLASS, "classTemplateName": FOLDER_CLASS, "caption": "文件夹",
    "permissionList": ["query", "create", "update", "delete"],
    "commandConfig": {"commandList": [{"caption": "新建文件夹", "imageIndex": 0, "operation": "newForm",
                                       "fileName": FOLDER_CLASS,
                                       "paramBindList": [{"param": "m_parentId", "value": "orviId"}]}]},
    "tableMapList": [
        {"name": "tableDefine0", "tableCaption": FOLDER_CLASS, "fillDirection": 0, "version": 1,
         "treeKeyField": "m_id", "treeParentKeyField": "m_parentId",
         "fieldMapList": [{"caption": caption, "name": name, "type": kind, "fieldKind": "dataField"}
                          for name, caption, kind in FOLDER_FIELDS]},
        {"name": "tableDefine1", "tableCaption": "访问控制列表", "fillDirection": 1, "version": 1,
         "fieldMapList": [{"caption": "用户", "name": "m_user", "type": 0, "fieldKind": "dataField"},
                          {"caption": "描述", "name": "m_description", "type": 0, "fieldKind": "dataField"},
                          {"caption": "用户类型", "name": "m_user_field_type", "type": 0, "fieldKind": "dataField"},
                          {"caption": "权限", "name": "m_privilege", "type": 0, "fieldKind": "dataField",
                           "dataSpec": {"type": "templateFunction", "templateId": "self",
                                        "templateName": FOLDER_CLASS, "functionName": "privilege_defs",
                                        "functionCaption": "权限定义", "functionType": 3, "version": 2}},
                          {"caption": "角色", "name": "m_role", "type": 0, "fieldKind": "dataField",
                           "dataSpec": {"type": "templateFunction", "templateId": "self",
                                        "templateName": FOLDER_CLASS, "functionName": "role_list",
                                        "functionCaption": "角色列表", "functionType": 3, "version": 2}},
                          {"caption": "账号", "name": "m_account", "type": 0, "fieldKind": "dataField",
                           "dataSpec": {"type": "templateFunction", "templateId": "self",
                                        "templateName": FOLDER_CLASS, "functionName": "account_list",
                                        "functionCaption": "账号列表", "functionType": 3, "version": 2}}]}],
    "functions": {"nameSeed": 1, "itemList": [
        {"type": 3, "name": "privilege_defs", "caption": "权限定义", "ownerId": "self", "ownerName": FOLDER_CLASS,
         "fieldList": [{"name": "m_name", "caption": "名称"}, {"name": "m_caption", "caption": "标题"}],
         "rowList": [["read", "查看"], ["write", "编辑"], ["delete", "删除"]]},
        {"type": 3, "name": "privilege_none", "caption": "无权限定义", "ownerId": "self", "ownerName": FOLDER_CLASS,
         "fieldList": [{"name": "m_name", "caption": "名称"}, {"name": "m_caption", "caption": "标题"}],
         "rowList": []},
        {"type": 3, "name": "role_list", "caption": "角色列表", "ownerId": "self", "ownerName": FOLDER_CLASS,
         "fieldList": [{"name": "name", "caption": "名称"}, {"name": "orviId", "caption": "编号"},
                       {"name": "desc", "caption": "描述"}],
         "rowList": [["经理", "r1", "部门经理"], ["职员", "r2", "普通职员"]]},
        {"type": 4, "name": "folder_tree", "caption": "目录树", "ownerId": "self", "ownerName": FOLDER_CLASS,
         "treeNodes": [["1", "根目录", [["11", "A", [["111", "B", []]]], ["12", "C", []]]]]},
        {"type": 3, "name": "account_list", "caption": "账号列表", "ownerId": "self", "ownerName": FOLDER_CLASS,
         "fieldList": [{"name": "account", "caption": "账号"}, {"name": "name", "caption": "姓名"}],
         "rowList": [["admin", "管理员"], ["li", "李明"]]}]}}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.tiles = 0
            self.folder_class = FOLDER_CLASS
            self.fail_delete = False


STATE = State()


def prepare(store):
    """The class template "folder", once per data folder."""
    biz_forms.FORM_TYPES[FOLDER_CLASS] = FOLDER_FORM_TYPE
    with store.lock, store.connect() as db:
        if not db.execute("SELECT COUNT(*) FROM biz_templates WHERE name = ?", (FOLDER_CLASS,)).fetchone()[0]:
            db.execute("INSERT INTO biz_templates (name, version, json) VALUES (?, 1, ?)",
                       (FOLDER_CLASS, json.dumps(FOLDER_TEMPLATE, ensure_ascii=False)))


def prepare_demo(store):
    with store.lock, store.connect() as db:
        row = db.execute("SELECT json FROM catalog_nodes WHERE id = '13'").fetchone()
        keys = json.loads(row[0])
        keys["defaultTemplateName"] = "销售订单"
        keys["imageIndex"] = DEMO_PICTURE
        keys["iconInfo"] = json.dumps({"notActive": {"background-color": "#FF2E9E66", "useParentColor": False}})
        db.execute("UPDATE catalog_nodes SET json = ? WHERE id = '13'", (json.dumps(keys, ensure_ascii=False),))
        if not db.execute("SELECT COUNT(*) FROM catalog_nodes WHERE id = ?", (DRAFTS_ID,)).fetchone()[0]:
            position = db.execute("SELECT MAX(position) FROM catalog_nodes").fetchone()[0] + 1
            db.execute("INSERT INTO catalog_nodes VALUES (?, ?, ?, 1, ?)",
                       (DRAFTS_ID, catalog_tree.TOP_ID, position, json.dumps({"caption": "草稿"}, ensure_ascii=False)))


def test_hook(handler, query):
    with STATE.lock:
        STATE.tiles = int(query.get("tiles", [STATE.tiles])[0])
        STATE.folder_class = query.get("folderClass", [STATE.folder_class])[0]
        STATE.fail_delete = query.get("failDelete", ["1" if STATE.fail_delete else "0"])[0] == "1"
    handler.send_body(200, b"")


# The application's rules, its folder queries sent here.
PAGE_RULES = [dict(rule, url="/app/folderquery/{templateName}") if rule["name"] == "query" else rule
              for rule in biz_app.RESOURCE_RULE]


def handles(handler):
    parts = biz_forms.segments(handler)
    if handler.command == "GET":
        return parts == ["folders"]
    if handler.command == "POST":
        return parts == ["folderquery", FOLDER_CLASS]
    return handler.command == "DELETE" and parts is not None and len(parts) == 2 and parts[0] in (FOLDER_CLASS,
                                                                                                ENTRY_CLASS)


def route(handler, body):
    if handler.command == "DELETE":
        return delete_node(handler, biz_forms.segments(handler))
    if handler.command == "POST":
        return query_folder(handler, body)
    with STATE.lock:
        tiles = STATE.tiles
    top = batch_folder(tiles) if tiles else catalog_tree.folder_object(handler, catalog_tree.TOP_ID)
    catalog_tree.send_json(handler, {"treeDataList": page_folder(top), "resourceRule": PAGE_RULES}, PAGE_TYPE)


def query_folder(handler, body):
    try:
        texts = {part["name"]: part["data"].decode("utf-8") for part in
                 multipart_body.parts(handler.headers.get("Content-Type"), body) if part["filename"] is None}
        folder_id = catalog_tree.filtered_parent(json.loads(texts["queryParams"]))
    except (KeyError, ValueError, TypeError, AttributeError):
        return handler.send_error_body(400, "目录查询的queryParams不正确")
    folder = catalog_tree.folder_object(handler, folder_id)
    if folder is None:
        return handler.send_error_body(404, "未找到目录节点[%s]" % folder_id)
    catalog_tree.send_json(handler, {"treeDataList": page_folder(folder)})


def page_folder(folder):
    """The folder, its entries and its folders as records of their class templates."""
    with STATE.lock:
        folder_class = STATE.folder_class
    folder.setdefault("classTemplateName", folder_class)
    folder.setdefault("href", "%s#%s" % (PAGE_PATH, folder["orviId"]))
    folder.setdefault("permissionList", NODE_PERMISSIONS)
    for entry in folder["templateList"]:
        entry.setdefault("classTemplateName", ENTRY_CLASS)
        entry.setdefault("permissionList", NODE_PERMISSIONS)
    for child in folder["subCatalogList"]:
        page_folder(child)
    return folder


def batch_entries(parent_id, count, first_id):
    return [{"orviId": str(first_id + i), "parentId": parent_id, "caption": "表单%d" % i,
             "templateName": "表单%d" % i, "imageIndex": i % 91, "href": "/app/表单%d/list" % i}
            for i in range(count)]


def batch_folder(tiles):
    batch = {"orviId": BATCH_ID, "parentId": catalog_tree.TOP_ID, "caption": "批量", "subCatalogList": [],
             "templateList": batch_entries(BATCH_ID, tiles, 200000)}
    return {"orviId": catalog_tree.TOP_ID, "parentId": "0", "caption": "根目录", "subCatalogList": [batch],
            "templateList": batch_entries(catalog_tree.TOP_ID, tiles - 1, 100000)}


def delete_node(handler, parts):
    with STATE.lock:
        failing = STATE.fail_delete
    if failing:
        return handler.send_error_body(2, "删除目录节点失败")
    kind, node_id = parts
    store = handler.server.store
    with store.lock, store.connect() as db:
        row = db.execute("SELECT is_folder FROM catalog_nodes WHERE id = ?", (node_id,)).fetchone()
        if row is None or bool(row[0]) != (kind == FOLDER_CLASS):
            return handler.send_error_body(404, "未找到目录节点[%s]" % node_id)
        if db.execute("SELECT COUNT(*) FROM catalog_nodes WHERE parent_id = ?", (node_id,)).fetchone()[0]:
            return handler.send_error_body(2, "文件夹下面有文件,不允许删除")
        db.execute("DELETE FROM catalog_nodes WHERE id = ?", (node_id,))
    catalog_tree.send_json(handler, {})
