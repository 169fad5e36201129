"""The registered external databases that external database templates show,
and the source template of their designer; kept in code, their hook until
the next reset.

  GET  /design/src/外部表单?without=外部数据源
                              the designers' source template 外部表单 (id
                              SOURCE_ID): the tables of design_pages.py and
                              "外部数据源", whose "名称" picks a source through
                              the list select "dataSourceList" (columns
                              "name", "desc"; run at
                              /app/query/t/SOURCE_ID/dataSourceList)
  POST /app/query/<source>    a source's list of tables (queryParams as a
                              form list sends them): table map "数据表" with
                              the field "表名" ("tableName"), one row per table,
                              at most the page size asked for
  GET  /app/<source>/<table>  the table's structure as a form: its template
                              has the table "表结构" (fields "name", "type")
                              and its data table one row per column ("type"
                              the field type's ordinal); the table 坏表 of ERPDB
                              answers a template without "表结构"

  GET  /admin/dbsource/<tpl>  the external database designer's page of
                              template <tpl> (design_pages.py's designer page
                              under application/x-orvi-design-dbsourceform+
                              json on the source template 外部表单); POST
                              saves it as design_pages.py does
  GET  /admin/pinboard/<tpl>  the same for the DudeDodod dashboard designer
                              (application/x-orvi-design-dudedododPinboard+
                              json); a new one ?new=1 has "formId" "0"
  GET  /admin/dbregister/<n>  the same for the registration of database
                              source <n> (application/x-orvi-dbsourceregister
                              +json on the source template 数据库数据源)
The designer pages hold three saved templates (demo_templates): the external
template 订单表 (ERPDB's 订单表, fields 订单号, 客户, 金额, key orderNo), the
dashboard 销售看板 and the database source 销售库 (MySql, port 3306).

  /_test/foreignsources?sourceWithout=C&listCaption=T
                              until the next reset the source list has no
                              column C, and the lists of tables caption
                              their field T instead of "表名"
"""
import json
import threading
import urllib.parse

import biz_forms

SOURCE_ID = "920"
SOURCE_NAME = "外部表单"
SOURCE_TABLE = "外部数据源"
STRUCT_TABLE = "表结构"
BROKEN_TABLE = "坏表"
# Each source: its tables, each a list of columns (name, field type ordinal).
SOURCES = {
    "ERPDB": {"desc": "企业资源计划",
            "tables": {"订单表": [("orderNo", 0), ("customer", 0), ("amount", 5), ("orderDate", 4), ("memo", 9)],
                       "客户表": [("customerNo", 0), ("customerName", 0), ("creditLine", 5)],
                       "订单/明细": [("orderNo", 0), ("product", 0), ("quantity", 1)]}},
    "CRM": {"desc": "客户关系管理",
            "tables": {"联系人表": [("contactId", 1), ("contactName", 0), ("phone", 0)]}},
}
SOURCE_COLUMNS = [("name", "名称"), ("desc", "说明")]


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.source_without = ""
            self.list_caption = "表名"


STATE = State()


def segments(handler):
    raw = urllib.parse.urlsplit(handler.path).path
    return [urllib.parse.unquote(part, encoding="utf-8") for part in raw.split("/") if part]


DESIGNERS = {"dbsource": ("application/x-orvi-design-dbsourceform+json", SOURCE_NAME),
             "pinboard": ("application/x-orvi-design-dudedododPinboard+json", ""),
             "dbregister": ("application/x-orvi-dbsourceregister+json", "数据库数据源")}


def demo_templates():
    catalogue = {"orviVersion": 1, "catalogCaption": "系统管理", "catalogId": "12", "seq": 1}
    order = dict(catalogue, formId="7101", templateName="订单表", caption="订单表", templateCode="DD",
                 type="foreignForm", isNonpersistent=True, formListViewClassId="formListGridView",
                 dataSourceName="ERPDB", classInfo={"version": 1, "name": SOURCE_NAME},
                 tableMapList=[{"name": "订单表", "tableName": "订单表", "tableCaption": "订单表",
                                "objectIdFieldName": "orderNo",
                                "fieldMapList": [{"name": "orderNo", "caption": "订单号", "type": 0, "col": 1, "row": 1},
                                                 {"name": "customer", "caption": "客户", "type": 0, "col": 2, "row": 1},
                                                 {"name": "amount", "caption": "金额", "type": 5, "col": 3,
                                                  "row": 1}]}])
    board = dict(catalogue, formId="7102", templateName="销售看板", caption="销售看板", templateCode="KB",
                 type="dudedododDashboardForm", isNonpersistent=True, isSingle=True,
                 creatorViewClassId="dudedododDesignView", classInfo={"version": 1, "name": "用户模板"},
                 tableMapList=[])
    sales = dict(catalogue, formId="7103", templateName="销售库", caption="销售库", type="dBSource",
                 classInfo={"version": 1, "name": "数据库数据源"}, tableMapList=[],
                 dataSourceConfig={"type": "MySql", "dataBaseName": "sales", "anonymous": False,
                                   "host": "db.example.local", "port": "3306", "user": "report",
                                   "password": "demo-only"})
    return {"订单表": order, "销售看板": board, "销售库": sales}


def handles(handler):
    parts = segments(handler)
    if len(parts) == 3 and parts[0] == "admin" and parts[1] in DESIGNERS:
        return True
    if parts[:3] == ["design", "src", SOURCE_NAME]:
        return True
    if len(parts) == 3 and parts[:2] == ["app", "query"]:
        return parts[2] in SOURCES
    return len(parts) == 3 and parts[0] == "app" and parts[1] in SOURCES


def route(handler, query, body):
    import design_pages  # it imports this module
    parts = segments(handler)
    if parts[0] == "admin":
        if handler.command == "POST":
            return design_pages.save_template(handler, body)
        content_type, source = DESIGNERS[parts[1]]
        page_query = dict(query, type=[content_type])
        if source:
            page_query["src"] = [source]
        return design_pages.send_design_page(handler, parts[2], page_query)
    if parts[0] == "design":
        without = [table for table in query.get("without", [""])[0].split(",") if table]
        return biz_forms.send_json(handler, source_template(without))
    if parts[1] == "query":
        return table_list(handler, parts[2], body)
    return table_structure(handler, parts[1], parts[2])


def test_hook(handler, query):
    with STATE.lock:
        STATE.source_without = query.get("sourceWithout", [STATE.source_without])[0]
        STATE.list_caption = query.get("listCaption", [STATE.list_caption])[0]
    biz_forms.send_json(handler, {})


def source_template(without=(), source_id=SOURCE_ID, source_name=SOURCE_NAME):
    """A designer's source template whose "外部数据源"."名称" picks one of its sources."""
    import design_pages  # it imports data_interfaces, which imports this module
    tables = [{"name": source_name, "tableCaption": source_name, "fieldMapList": []}]
    tables += [design_pages.source_table(table) for table in design_pages.SOURCE_TABLES]
    if SOURCE_TABLE not in without:
        spec = {"type": "templateFunction", "templateId": source_id, "templateName": source_name,
                "functionName": "dataSourceList", "functionCaption": "数据源列表", "functionType": 3, "version": 2}
        tables.append({"name": "dataSource", "tableCaption": SOURCE_TABLE, "fillDirection": 1,
                       "fieldMapList": [{"caption": "名称", "name": "name", "type": 0, "fieldKind": "dataField",
                                         "dataSpec": spec}]})
    return {"formId": source_id, "orviVersion": 1, "templateName": source_name, "caption": source_name,
            "tableMapList": tables, "privilegeMap": design_pages.PRIVILEGE_MAP}


def source_interfaces(sources=None):
    """A source template's data interfaces: the list select of its sources (name -> {"desc"})."""
    with STATE.lock:
        columns = [column for column in SOURCE_COLUMNS if column[0] != STATE.source_without]
    rows = [[{"name": name, "desc": source["desc"]}[column] for column, _ in columns]
            for name, source in (SOURCES if sources is None else sources).items()]
    return [{"type": 3, "name": "dataSourceList", "caption": "数据源列表", "isAllowInput": False,
             "fieldList": [{"name": column, "caption": title, "isSupportFuzzySearch": column == "name"}
                           for column, title in columns], "rowList": rows}]


def send_item_list(handler, body, source, table_caption, field, names):
    """A source's list form page: the table map table_caption with the field
    (caption, name) and one row per name of names(page size asked for)."""
    try:
        params = json.loads(biz_forms.text_parts(handler, body)["queryParams"]["data"].decode("utf-8"))
        size = int((params.get("pageInfo") or {}).get("pageSize") or 1000)
    except (KeyError, ValueError, AttributeError, TypeError):
        return handler.send_error_body(400, "queryParams不正确")
    rows = names(size)
    caption, name = field
    table_map = {"name": "items", "tableCaption": table_caption,
                 "fieldMapList": [{"caption": caption, "name": name, "type": 0}]}
    biz_forms.send_json(handler, {"templateUrl": "/app/%s/template" % urllib.parse.quote(source),
                                  "tableMapList": [table_map],
                                  "dataTableList": [{"tableCaption": table_caption, "fieldList": [name],
                                                     "valueList": [[row] for row in rows]}],
                                  "pageInfo": {"pageIndex": 0, "pageSize": size, "recordCount": len(rows)}})


def table_list(handler, source, body):
    def names(size):
        tables = list(SOURCES[source]["tables"])[:size]
        return tables + [BROKEN_TABLE] if source == "ERPDB" else tables
    with STATE.lock:
        caption = STATE.list_caption
    send_item_list(handler, body, source, "数据表", (caption, "tableName"), names)


def table_structure(handler, source, table):
    columns = SOURCES[source]["tables"].get(table)
    if columns is None and table != BROKEN_TABLE:
        return handler.send_error_body(404, "数据表[%s]不存在" % table)
    caption = "其他" if columns is None else STRUCT_TABLE
    template = {"formId": "0", "templateName": source, "caption": source,
                "tableMapList": [{"name": "struct", "tableCaption": caption, "fillDirection": 1,
                                  "fieldMapList": [{"caption": "名称", "name": "name", "type": 0},
                                                   {"caption": "类型", "name": "type", "type": 1}]}]}
    document = {"formId": table, "orviVersion": 1, "templateName": source, "classTemplateName": source,
                "classInfo": template,
                "dataTableList": [{"tableCaption": caption, "fieldList": ["orviId", "name", "type"],
                                   "valueList": [[index + 1, name, kind]
                                                 for index, (name, kind) in enumerate(columns or [])]}]}
    biz_forms.send_json(handler, document, "application/x-orvi-form+json")
