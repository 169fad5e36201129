"""Query statistics: templates of type "statics" whose rows the server
computes from the source tables of their forms.

  GET  /app/<statistics>/list   application/x-orvi-list-querystat+json: the
                                list answer of the first query ("resourceRule",
                                "templateName",
                                "templateUrl", "tableMapList" (the template's),
                                "dataTableList", "pageInfo", "permissionList");
                                the address's parameters are equality
                                filters on fields named or captioned so
  POST /app/query/<statistics>  multipart text "queryParams" {"paramList"
                                [{"param", "value"}], "filter", "sortList",
                                "pageInfo"}: the rows whose fields equal the
                                parameters' non-empty values, then those
                                the filter items keep ("filterField" a field
                                name or caption), sorted by "sortList"
                                ({"field"} a name or caption), the page that
                                "pageInfo" asks for (all rows without one)
  GET  /app/查询统计/<formId>    the designer page of the statistics of that id
                                (its "设计模板" address: /design/<statistics>
                                of design_pages.py), POST its save
  /_test/querystat?rows=N&fail=F&pageSize=S&paged=P&defaultView=V&rowFormula=R&rowStyles=2
                                the demo statistics' rows become N made
                                rows (区域 华东, 华南, 华北, 西南, 东北 by i mod 5,
                                客户 "客户%04d" of i mod 5000, 商品 "商品%03d"
                                of i mod 300, 数量 i mod 9 + 1, 单价 i mod 50 +
                                0.5, 金额 their product), until the next reset
                                (rows=0 goes back to the forms); fail=1: the
                                next query answers error 1; pageSize and
                                paged (0 or 1) change the stored demo
                                template's page size and "turnOver" mode,
                                defaultView its "defaultView", rowFormula
                                its row style's sheet formula in place of
                                the expression, rowStyles=2 a second style
                                (数量 > 5, font only) tried first

The demo statistics 销售统计 (--demo: seeded, in the catalogue folder 销售
and on the home page): each 订单明细 row of the stored 销售订单 forms with its
order's 订单号 and 客户; columns 订单号, 客户, 商品, 数量, 单价, 金额; the
parameter 客户; 数量 and 金额 summed, 商品 counted, 单价 without a total; 20 rows
a page; the row style 金额 > 500; markers keyed by 订单号 and 商品; the pivot
view "按客户" (客户 by the sum of 金额).
"""
import json
import threading
import urllib.parse

import biz_app
import biz_forms
import design_pages

TEMPLATE = "销售统计"
# The class of the statistics: "设计模板" opens /app/<class>/<formId>, which
# leads to the designer page; FORM_ID is the id of the designer's copy of a
# statistics not stored.
FORM_ID = "1006"
CLASS_TEMPLATE = "查询统计"
DESIGN_TYPE = "application/x-orvi-design-querystat+json"
SOURCE = "销售订单"
CONTENT_TYPE = "application/x-orvi-list-querystat+json"
# (name, caption, type, aggregate) of the statistics' fields.
# A unit price has no total: its column shows nothing in the footer row
# "合计" (the made rows' statistics keep their maximum).
FIELDS = [("f1", "订单号", 0, "none"), ("f2", "客户", 0, "none"), ("f3", "商品", 0, "count"),
          ("f4", "数量", 1, "sum"), ("f5", "单价", 2, "none"), ("f6", "金额", 2, "sum")]
MADE_FIELDS = [("f1", "区域", 0, "none"), ("f2", "客户", 0, "none"), ("f3", "商品", 0, "count"),
               ("f4", "数量", 1, "sum"), ("f5", "单价", 2, "max"), ("f6", "金额", 2, "sum")]
REGIONS = ["华东", "华南", "华北", "西南", "东北"]


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        self.made_rows = 0
        self.fail_next = False


STATE = State()


def table_map(fields):
    return {"tableName": "dataList", "tableCaption": TEMPLATE, "fillDirection": 1, "isAllowExtendData": False,
            "gridRange": "1,1,%d,2" % len(fields),
            "fieldMapList": [{"caption": caption, "name": name, "type": kind, "col": col, "row": 1,
                              "visible": True, "width": 100}
                             for col, (name, caption, kind, _) in enumerate(fields, 1)]}


def template_json(fields):
    return {
        "type": "statics", "formId": FORM_ID, "orviVersion": 1, "classTemplateName": CLASS_TEMPLATE,
        "templateName": TEMPLATE, "templateCode": "XSTJ", "caption": TEMPLATE, "catalogCaption": "销售",
        "catalogId": "13", "formListViewClassId": "queryStatFormView", "barBtnIndex": -1, "allowManualLock": True,
        "fieldList": [{"name": name, "caption": caption, "type": kind, "aggFunc": agg, "width": 100}
                      for name, caption, kind, agg in fields],
        "fieldNameSeed": len(fields),
        "paramList": [{"name": "客户", "caption": "客户", "type": 0}],
        "srcTableList": {"version": 3, "tableList": [{"table": SOURCE}]},
        "tableMapList": [table_map(fields)],
        "pageConfig": {"defaultPageSize": 20, "incRowCount": 100, "pageMode": "turnOver"},
        "rowStyleList": [{"rowFormula": "", "fontColor": 255, "bgColor": 14745599, "isApplyBgColor": True,
                          "expression": "本表单.金额>500"}],
        "customMarkerConfig": {"enable": True, "tableMarkerConfig": {"table": "", "keyFieldList": ["订单号", "商品"]}},
        "pivotTableConfig": {"viewList": [{"name": "byCustomer", "caption": "按客户",
                                           "indexList": [{"name": "l1", "fieldName": "f2"}],
                                           "valueList": [{"name": "l2", "fieldName": "f6", "aggFunc": "sum"}]}],
                             "defaultView": "byCustomer"},
        "permissionList": [],
        "clientFormula": {"version": 1, "codeBlockList": [], "eventList": []},
    }


def seed_demo(store):
    """销售统计 and its catalogue entry, once per data folder."""
    with store.lock, store.connect() as db:
        if db.execute("SELECT COUNT(*) FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()[0]:
            return
        # The demo's user may edit the statistics ("设计模板").
        template = dict(template_json(FIELDS), permissionList=["query", "templateEdit"])
        db.execute("INSERT INTO biz_templates (name, version, json) VALUES (?, 1, ?)",
                   (TEMPLATE, json.dumps(template, ensure_ascii=False)))
        position = db.execute("SELECT MAX(position) FROM catalog_nodes").fetchone()[0] + 1
        db.execute("INSERT INTO catalog_nodes VALUES ('1006', '13', ?, 0, ?)",
                   (position, json.dumps({"caption": TEMPLATE, "templateName": TEMPLATE,
                                          "classTemplateName": "template", "isShowInCatalog": True,
                                          "imageIndex": 3, "href": "/app/销售统计/list", "target": "_blank"}, ensure_ascii=False)))


def set_template_options(handler, query):
    if not any(key in query for key in ("pageSize", "paged", "defaultView", "rowFormula", "rowStyles")):
        return
    store = biz_forms.store_of(handler)
    with store.lock, store.connect() as db:
        row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
        if row is None:
            return
        template = json.loads(row[0])
        config = template.setdefault("pageConfig", {})
        if "pageSize" in query:
            config["defaultPageSize"] = int(query["pageSize"][0])
        if "paged" in query:
            config["pageMode"] = "turnOver" if query["paged"][0] == "1" else "addMore"
        if "defaultView" in query:
            template["defaultView"] = query["defaultView"][0]
        if query.get("rowStyles", [""])[0] == "2":
            template["rowStyleList"][1:] = []
            template["rowStyleList"].insert(0, {"rowFormula": "", "fontColor": 16711680, "bgColor": 0,
                                                "isApplyBgColor": False, "expression": "本表单.数量>5"})
        if "rowFormula" in query:
            template["rowStyleList"][0].update(rowFormula=query["rowFormula"][0], expression="")
        db.execute("UPDATE biz_templates SET json = ?, version = version + 1 WHERE name = ?",
                   (json.dumps(template, ensure_ascii=False), TEMPLATE))


def designer_page(handler, form_id, body):
    """The statistics of that id as the designer page of design_pages.py, which also takes its save."""
    with biz_forms.store_of(handler).lock, biz_forms.store_of(handler).connect() as db:
        row = db.execute("SELECT name FROM biz_templates WHERE id = ?", (form_id,)).fetchone()
    if row is None or statistics_template(handler, row[0]) is None:
        return handler.send_error_body(404, "查询统计[%d]不存在" % form_id)
    if handler.command == "POST":
        return design_pages.save_template(handler, body)
    return design_pages.send_design_page(handler, row[0], {"type": [DESIGN_TYPE]})


def statistics_template(handler, tpl):
    template = biz_forms.load_template(handler, tpl)
    return template if template and template.get("type") == "statics" else None


def handles(handler):
    if urllib.parse.urlsplit(handler.path).path == "/_test/querystat":
        return True
    parts = biz_forms.segments(handler)
    if not parts or len(parts) != 2:
        return False
    if parts[0] == CLASS_TEMPLATE and parts[1].isdigit():
        return True
    if parts[1] == "list":
        return statistics_template(handler, parts[0]) is not None
    return parts[0] == "query" and statistics_template(handler, parts[1]) is not None


def route(handler, query, body):
    if urllib.parse.urlsplit(handler.path).path == "/_test/querystat":
        with STATE.lock:
            if "rows" in query:
                STATE.made_rows = int(query["rows"][0] or 0)
            STATE.fail_next = query.get("fail", [""])[0] == "1"
        set_template_options(handler, query)
        return biz_forms.send_json(handler, {"rows": STATE.made_rows})
    parts = biz_forms.segments(handler)
    if parts[0] == CLASS_TEMPLATE:
        return designer_page(handler, int(parts[1]), body)
    if parts[1] == "list":
        filters = [{"filterField": name, "expressionList": [{"operator": 0, "value": values[0]}]}
                   for name, values in query.items()]
        template = statistics_template(handler, parts[0])
        config = template.get("pageConfig") or {}
        paged = config.get("pageMode") == "turnOver"
        page = {"pageIndex": 0, "pageSize": int(config.get("defaultPageSize") or 50)} if paged else {}
        return answer(handler, parts[0], {"filter": filters, "pageInfo": page}, CONTENT_TYPE)
    with STATE.lock:
        failing, STATE.fail_next = STATE.fail_next, False
    if failing:
        return handler.send_error_body(1, "统计查询失败")
    try:
        params = json.loads(biz_forms.text_parts(handler, body)["queryParams"]["data"].decode("utf-8"))
    except (KeyError, ValueError):
        return handler.send_error_body(400, "queryParams不正确")
    return answer(handler, parts[1], params, "application/json")


def source_rows(handler):
    """Each 订单明细 row of the stored orders with its order's 订单号 and 客户."""
    with STATE.lock:
        made = STATE.made_rows
    if made:
        return [[REGIONS[i % 5], "客户%04d" % (i % 5000), "商品%03d" % (i % 300), i % 9 + 1, i % 50 + 0.5,
                 (i % 9 + 1) * (i % 50 + 0.5)] for i in range(made)]
    with biz_forms.store_of(handler).lock, biz_forms.store_of(handler).connect() as db:
        forms = db.execute("SELECT json FROM biz_forms WHERE template = ? ORDER BY id", (SOURCE,)).fetchall()
    rows = []
    for (text,) in forms:
        tables = {table.get("tableCaption"): table for table in json.loads(text).get("dataTableList") or []}
        master = tables.get(SOURCE, {}).get("valueList") or [[None, None]]
        for detail in tables.get("订单明细", {}).get("valueList") or []:
            rows.append([master[0][0], master[0][1]] + list(detail[:4]))
    return rows


def field_name(fields, key):
    """The field a name or caption gives; None for neither."""
    for name, caption, _, _ in fields:
        if key in (name, caption):
            return name
    return None


def answer(handler, tpl, params, content_type):
    if not isinstance(params, dict):
        return handler.send_error_body(400, "queryParams不正确")
    with STATE.lock:
        fields = MADE_FIELDS if STATE.made_rows else FIELDS
    names = [name for name, _, _, _ in fields]
    types = {name: kind for name, _, kind, _ in fields}
    items = [dict(item, filterField=field_name(fields, item.get("filterField")))
             for item in params.get("filter") or [] if isinstance(item, dict)]
    items += [{"filterField": field_name(fields, param.get("param")),
               "expressionList": [{"operator": 0, "value": param.get("value")}]}
              for param in params.get("paramList") or [] if isinstance(param, dict) and param.get("value") not in
              (None, "")]
    if any(item["filterField"] is None for item in items):
        return handler.send_error_body(2, "未知字段")
    keys = [dict(key, field=field_name(fields, key.get("field")) or key.get("field"))
            for key in params.get("sortList") or [] if isinstance(key, dict)]
    rows = biz_forms.sorted_rows(names, biz_forms.filtered(names, source_rows(handler), items, types), keys, types)
    rows, page = biz_forms.page_of(rows, params.get("pageInfo") or {})
    template = statistics_template(handler, tpl)
    extra = {"resourceRule": biz_app.RESOURCE_RULE} if content_type == CONTENT_TYPE else {}
    biz_forms.send_json(handler, dict(extra, **{"templateName": tpl, "templateUrl": "/app/%s/template" % urllib.parse.quote(tpl),
                                  "tableMapList": [table_map(fields)],
                                  "dataTableList": [{"tableCaption": TEMPLATE, "fieldList": names,
                                                     "valueList": rows}],
                                  "pageInfo": page, "permissionList": template.get("permissionList") or []}),
                        content_type)
