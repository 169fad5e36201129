"""Shape-form templates under /app/: forms whose page is drawn from a shape
document (application/x-orvi-shapeform+json). The templates, forms and
style files live in the tables of biz_forms.py, the picture in those of
biz_app.py. Seeded:

  图形订单  the sales order template (tableMapList of
            sales_order.template.json) with more master fields: g1 "已审核"
            Boolean, g2 "大数" big integer, g3 "折扣" double, g4 "时间"
            time, g5 "时间戳" timestamp, g6 "照片" picture, g7 "件数"
            integer; style file "shape1" naming those
            fields, an unknown field "nosuch", a button with privilege
            "p" and a list box on the data source "tableDefine1" (the
            detail set's class) with a row edit of f1: the fixture
            sales_order.shapeform.json; its client formula (AUDIT_FORMULA)
            runs, on a click on "btnAudit", a block "审核" whose step
            shows the information "审核通过" captioned "审核". Form 1 of
            the returned ids holds a picture (SHAPE_PICTURE, a small PNG
            stored as an attachment), form 2 names a picture that is gone.
  about     a template without style file, one form
  图形空白  a template without style file, one form

  GET  /app/<tpl>/<id>[?permissions=a,b]
            a stored form of these templates, as biz_forms.py answers it
            but of type application/x-orvi-shapeform+json with the
            application's "resourceRule" (biz_app.py); permissions
            (comma separated, "" for none) replace its "permissionList"
  GET  /app/<tpl>/design            the template's designer page (biz_forms.py) as the shape
                                    form designer's (application/x-orvi-design-shapeform+json)
  GET  /_test/shapeforms            {"forms": {template: [ids]}, "pictureId"}
  GET  /_test/shapeforms?failUpload=M
            until the next reset, an upload to these templates' "fileList"
            answers error code 500 with message M
"""
import json
import os
import threading

import biz_app
import biz_forms

SHAPE_TYPE = "application/x-orvi-shapeform+json"
ORDER = "图形订单"
TEMPLATES = (ORDER, "about", "图形空白")
biz_forms.DESIGN_TYPES.update({tpl: "application/x-orvi-design-shapeform+json" for tpl in TEMPLATES})
SHAPE_PICTURE = biz_app.png(4, 4, bytes([0, 255, 0, 255]))

AUDIT_FORMULA = {
    "version": 1,
    "codeBlockList": [{"codeTemplateType": "conditionBlock", "caption": "审核", "executeList": [
        {"condition": "", "name": "execute1",
         "procedure": {"name": "promptView", "caption": "提示", "msg": "\"审核通过\"", "viewCaption": "\"审核\"",
                       "isContinue": True, "promptType": "information"}}]}],
    "eventList": [{"triggerEvent": "onClick",
                   "triggerObjList": [{"name": "btnAudit", "id": "btnAudit", "className": "OrviButton"}],
                   "codeBlockList": ["审核"]}]}

EXTRA_FIELDS = [("g1", "已审核", 3), ("g2", "大数", 6), ("g3", "折扣", 5), ("g4", "时间", 7),
                ("g5", "时间戳", 8), ("g6", "照片", 10), ("g7", "件数", 1)]


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.forms = {}
        self.picture_id = 0
        self.reset()

    def reset(self):
        with self.lock:
            self.fail_upload = None


STATE = State()


def load_fixture(name):
    with open(os.path.join(biz_forms.FIXTURES, name), encoding="utf-8") as file:
        return json.load(file)


def shape_document():
    with open(os.path.join(biz_forms.FIXTURES, "sales_order.shapeform.json"), "rb") as file:
        return file.read()


def shape_template():
    """The sales order template without its template functions, which stay
    the sales order's own in the server's function catalogues."""
    template = load_fixture("sales_order.template.json")
    template.pop("functions", None)
    for table in template["tableMapList"]:
        for field in table["fieldMapList"]:
            field.pop("dataSpec", None)
    return template


def order_template():
    template = shape_template()
    template.update({"templateName": ORDER, "classTemplateName": ORDER, "caption": ORDER,
                     "styleFileId": "shape1", "styleFileUrl": "", "styleFileType": "shapestyle",
                     "formViewClassId": "shapeFormView", "clientFormula": AUDIT_FORMULA})
    master = template["tableMapList"][0]
    master["tableCaption"] = ORDER
    for column, (name, caption, kind) in enumerate(EXTRA_FIELDS):
        master["fieldMapList"].append({"caption": caption, "name": name, "type": kind, "fieldKind": "dataField",
                                       "col": column + 1, "row": 3})
    return template


def plain_template(name, caption):
    template = shape_template()
    template.update({"templateName": name, "classTemplateName": name, "caption": caption,
                     "styleFileId": "", "styleFileUrl": "", "formViewClassId": "shapeFormView",
                     "tableMapList": template["tableMapList"][:1]})
    template["tableMapList"][0]["tableCaption"] = name
    return template


def order_form(picture):
    names = ["f1", "f2", "f3", "f4"] + [name for name, _, _ in EXTRA_FIELDS] + ["orviId", "recOrder"]
    master = ["SO0100", "华为", "张三", 45413, True, 3000000000, 0.25, 0.5, 45413.5,
              json.dumps({"fileId": picture}), 7, "7001", 1]
    detail = {"tableCaption": "订单明细", "fieldList": ["f1", "f2", "f3", "f4", "orviId", "recOrder"],
              "valueList": [["笔记本", 2, 500, 1000, "7101", 1], ["鼠标", 4, 50, 200, "7102", 2]]}
    return {"dataTableList": [{"tableCaption": ORDER, "fieldList": names, "valueList": [master]}, detail,
                              {"tableCaption": "收款计划", "fieldList": ["f1", "f2"], "valueList": []}],
            "permissionList": ["create", "update", "p"]}


def plain_form(name):
    return {"dataTableList": [{"tableCaption": name, "fieldList": ["f1"], "valueList": [["A1"]]}],
            "permissionList": ["update"]}


def add_form(db, tpl, form):
    form_id = biz_forms.new_form_id(db)
    db.execute("INSERT INTO biz_forms (id, template, version, json) VALUES (?, ?, 1, ?)",
               (form_id, tpl, json.dumps(form, ensure_ascii=False)))
    return form_id


def prepare(store):
    with store.lock, store.connect() as db:
        for tpl in TEMPLATES:
            db.execute("DELETE FROM biz_templates WHERE name = ?", (tpl,))
            db.execute("DELETE FROM biz_forms WHERE template = ?", (tpl,))
        insert = "INSERT INTO biz_templates (name, version, json) VALUES (?, 1, ?)"
        db.execute(insert, (ORDER, json.dumps(order_template(), ensure_ascii=False)))
        db.execute(insert, ("about", json.dumps(plain_template("about", ""), ensure_ascii=False)))
        db.execute(insert, ("图形空白", json.dumps(plain_template("图形空白", "空白图形表单"), ensure_ascii=False)))
        db.execute("INSERT OR REPLACE INTO biz_styles (template, style_id, data) VALUES (?, ?, ?)",
                   (ORDER, "shape1", shape_document()))
        picture = db.execute("INSERT INTO app_files (template, name, type, data) VALUES (?, ?, ?, ?)",
                             (ORDER, "photo.png", "image/png", SHAPE_PICTURE)).lastrowid
        forms = {ORDER: [add_form(db, ORDER, order_form(picture)), add_form(db, ORDER, order_form(picture + 100000))]}
        for tpl in TEMPLATES[1:]:
            forms[tpl] = [add_form(db, tpl, plain_form(tpl))]
    with STATE.lock:
        STATE.forms = {tpl: [str(form_id) for form_id in ids] for tpl, ids in forms.items()}
        STATE.picture_id = picture


def order_id():
    """The id of the first 图形订单 form."""
    with STATE.lock:
        return STATE.forms[ORDER][0]


def handles(handler):
    parts = biz_forms.segments(handler)
    if not parts or parts[0] not in TEMPLATES or len(parts) != 2:
        return False
    if handler.command == "GET" and parts[1].isdigit():
        return True
    with STATE.lock:
        failing = STATE.fail_upload is not None
    return handler.command == "POST" and parts[1] == "file" and failing


def route(handler, query):
    parts = biz_forms.segments(handler)
    if parts[1] == "file":
        with STATE.lock:
            message = STATE.fail_upload
        return handler.send_error_body(500, message)
    form = biz_forms.find_form(handler, parts)
    if form is None:
        return handler.send_error_body(404, "表单不存在")
    document = biz_forms.form_document(handler, form)
    document["resourceRule"] = biz_app.RESOURCE_RULE
    if "permissions" in query:
        document["permissionList"] = [word for word in query["permissions"][0].split(",") if word]
    biz_forms.send_json(handler, document, SHAPE_TYPE)


def test_hook(handler, query):
    with STATE.lock:
        if "failUpload" in query:
            STATE.fail_upload = query["failUpload"][0]
        answer = {"forms": STATE.forms, "pictureId": STATE.picture_id}
    biz_forms.send_json(handler, answer)
