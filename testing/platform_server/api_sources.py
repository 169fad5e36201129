"""The remote templates of the registered API data sources, which proxy
templates copy; kept in code, their hook until the next reset.

  GET  /app/<source>/<template>/template
                              remote template <template> of API source
                              <source> through the "template" rule
                              ("<source>/<template>", each part a path
                              segment): ERP's 客户 has the master 客户 (编号
                              key, 名称 required, 信用额度, 状态 a state
                              field), the detail 联系人 (姓名, 电话), two
                              data specs and the remote access type "GET";
                              CRM云's 线索 only a master 线索 (标题, 来源) and
                              no access type; an unknown one answers 404

  GET  /admin/apisource/<name>
                              the registration dialog of API source <name>
                              (design_pages.py's designer page under
                              application/x-orvi-apisourceregister+json on
                              the source template API数据源); POST saves it as
                              design_pages.py does. The designer pages hold
                              the registration ERP (demo_templates).

  POST /app/query/<source>    the remote templates of API source <source>
                              (queryParams as a form list sends them): table
                              map "远程模板" with the field "模板名"
                              ("templateName"), at most the page size asked
                              for (ERP: 客户, 供应商; CRM云: 线索; only ERP's
                              客户 loads)
  GET  /design/src/代理模板?without=外部数据源
                              the API designer's source template (id
                              SOURCE_ID), as foreign_sources.py's, whose
                              "外部数据源"."名称" lists the API sources
  GET  /admin/apitemplate/<tpl>
                              the API template designer's page of <tpl>
                              (design_pages.py's designer page under
                              application/x-orvi-design-apisourceform+json on
                              SOURCE_NAME); a template not saved yet is a new
                              one over ERP's 客户 in the catalogue 系统管理;
                              POST saves it as design_pages.py does

  /_test/apisources?failNext=N
                              the next N remote loads answer 500
                              "远程服务不可用"
"""
import json
import threading
import urllib.parse

import biz_forms


def field(name, caption, kind="dataField", key=False, required=False, ftype=0):
    return {"name": name, "caption": caption, "type": ftype, "fieldKind": kind, "isPrimaryKey": key,
            "mustFill": required, "col": -1, "row": -1}


def remote_customer():
    master = {"name": "tableDefine0", "tableCaption": "客户", "fillDirection": 0, "version": 1,
              "fieldMapList": [field("code", "编号", key=True), field("title", "名称", required=True),
                               field("credit", "信用额度", ftype=5), field("state", "状态", kind="stateField")]}
    detail = {"name": "tableDefine1", "tableCaption": "联系人", "fillDirection": 1, "version": 1,
              "fieldMapList": [field("person", "姓名"), field("phone", "电话")]}
    specs = [{"type": 2, "name": "level", "caption": "客户等级", "ownerId": "self", "ownerName": "客户",
              "fixedValueList": {"keyList": ["A", "B"], "valueList": ["重要", "普通"]}},
             {"type": 2, "name": "region", "caption": "区域", "ownerId": "self", "ownerName": "客户",
              "fixedValueList": {"keyList": ["E", "W"], "valueList": ["华东", "华西"]}}]
    return {"formId": "0", "templateName": "客户", "classTemplateName": "客户", "caption": "客户",
            "remoteAccessType": "GET", "tableMapList": [master, detail],
            "functions": {"nameSeed": 3, "itemList": specs}}


def remote_lead():
    """A remote template without remote access type."""
    master = {"name": "tableDefine0", "tableCaption": "线索", "fillDirection": 0, "version": 1,
              "fieldMapList": [field("title", "标题", required=True), field("source", "来源")]}
    return {"formId": "0", "templateName": "线索", "classTemplateName": "线索", "caption": "线索",
            "tableMapList": [master]}


REMOTE_TEMPLATES = {("ERP", "客户"): remote_customer, ("CRM云", "线索"): remote_lead}
REGISTER_TYPE = "application/x-orvi-apisourceregister+json"
REGISTER_SOURCE = "API数据源"
DESIGN_TYPE = "application/x-orvi-design-apisourceform+json"
SOURCE_ID = "921"
SOURCE_NAME = "代理模板"
# Each API source: its description and its remote templates' names.
SOURCES = {"ERP": {"desc": "企业资源计划", "templates": ["客户", "供应商"]},
           "CRM云": {"desc": "客户关系管理", "templates": ["线索"]}}
NEW_TEMPLATE = {"templateCode": "KH", "initValueList": {"catalogCaption": "系统管理", "catalogId": "12", "dataSourceName": "ERP",
                                  "bindTemplate": "客户"}}


def demo_templates():
    erp = {"formId": "7201", "orviVersion": 1, "templateName": "ERP", "caption": "ERP", "type": "apiProxy",
           "catalogCaption": "系统管理", "catalogId": "12", "seq": 1, "isNonpersistent": True,
           "classInfo": {"version": 1, "name": REGISTER_SOURCE},
           "apiSourceConfig": {"account": "erp_proxy", "password": "0C7B3F9E2A61D4", "appKey": "erp-key-2026",
                               "appName": "企业资源计划", "apiSourceName": "erp.open",
                               "apiSourceParamInfo": {"region": "华东", "timeout": "30"}},
           "tableMapList": []}
    return {"ERP": erp}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.fail_next = 0


STATE = State()


def source_interfaces():
    import foreign_sources  # it imports design_pages, which imports this module
    return foreign_sources.source_interfaces(SOURCES)


def segments(handler):
    raw = urllib.parse.urlsplit(handler.path).path
    return [urllib.parse.unquote(part, encoding="utf-8") for part in raw.split("/") if part]


def remote_parts(handler):
    raw = [part for part in urllib.parse.urlsplit(handler.path).path.split("/") if part]
    if len(raw) != 4 or raw[0] != "app" or raw[3] != "template":
        return None
    return tuple(urllib.parse.unquote(part, encoding="utf-8") for part in raw[1:3])


# The pages of /admin/<kind>/<name>: content type and source template.
PAGES = {"apisource": (REGISTER_TYPE, REGISTER_SOURCE), "apitemplate": (DESIGN_TYPE, SOURCE_NAME)}


def page(handler):
    parts = segments(handler)
    if len(parts) != 3 or parts[0] != "admin" or parts[1] not in PAGES:
        return None
    return parts[1], parts[2]


def handles(handler):
    parts = segments(handler)
    return remote_parts(handler) is not None or page(handler) is not None or \
        parts[:3] == ["design", "src", SOURCE_NAME] or (len(parts) == 3 and parts[:2] == ["app", "query"]
                                                         and parts[2] in SOURCES)


def send_page(handler, kind, name, query, body):
    import design_pages  # it imports this module
    if handler.command == "POST":
        return design_pages.save_template(handler, body)
    content_type, source = PAGES[kind]
    page_query = dict(query, type=[content_type], src=[source])
    with design_pages.STATE.lock:
        stored = name in design_pages.STATE.templates
    if kind == "apitemplate" and not stored and "extra" not in query:
        page_query["extra"] = [json.dumps(NEW_TEMPLATE, ensure_ascii=False)]
    return design_pages.send_design_page(handler, name, page_query)


def template_list(handler, source, body):
    import foreign_sources  # it imports design_pages, which imports this module
    foreign_sources.send_item_list(handler, body, source, "远程模板", ("模板名", "templateName"),
                                   lambda size: SOURCES[source]["templates"][:size])


def route(handler, query, body):
    found = page(handler)
    if found is not None:
        return send_page(handler, found[0], found[1], query, body)
    parts = segments(handler)
    if parts[0] == "design":
        import foreign_sources  # it imports design_pages, which imports this module
        without = [table for table in query.get("without", [""])[0].split(",") if table]
        return biz_forms.send_json(handler, foreign_sources.source_template(without, SOURCE_ID, SOURCE_NAME))
    if parts[1] == "query":
        return template_list(handler, parts[2], body)
    parts = remote_parts(handler)
    with STATE.lock:
        failing = STATE.fail_next > 0
        STATE.fail_next -= 1 if failing else 0
    if failing:
        return handler.send_error_body(500, "远程服务不可用")
    make = REMOTE_TEMPLATES.get(parts)
    if make is None:
        return handler.send_error_body(404, "远程模板[%s/%s]不存在" % parts)
    return biz_forms.send_json(handler, make())


def test_hook(handler, query):
    with STATE.lock:
        STATE.fail_next = int(query.get("failNext", [STATE.fail_next])[0])
    biz_forms.send_json(handler, {})
