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

With --demo (prepare_demo), 图形订单 shows as a finished page: each value
with its caption beside it, boxes wide enough for a whole date and time, the
picture of the ordered notebook in its own box and the button captioned 审核.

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
import io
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


# The demo's page of 图形订单: caption, field and width of each value, one a line.
DEMO_ROWS = [("订单编号", "f1", 160), ("客户", "f2", 160), ("联系人", "f3", 160), ("下单日期", "f4", 160),
             ("已审核", "g1", 160), ("大数", "g2", 160), ("折扣", "g3", 160), ("时间", "g4", 160),
             ("时间戳", "g5", 200), ("件数", "g7", 160)]
DEMO_FONT = {"name": "微软雅黑", "height": 14}
ROW_TOP, ROW_STEP, ROW_HEIGHT, VALUE_LEFT = 16, 32, 24, 104


def demo_document():
    document = {"version": "1.2.0"}
    for index, (caption, field, width) in enumerate(DEMO_ROWS):
        top = str(ROW_TOP + index * ROW_STEP)
        document["lbl_" + field] = {"className": "OrviLabel", "text": caption + ":", "alignment": "ovRight",
                                    "wordWrap": False, "font": DEMO_FONT, "w": 80, "h": ROW_HEIGHT,
                                    "position": {"left": "16", "top": top}}
        document["edt_" + field] = {"className": "OrviEdit", "fieldName": field, "w": width, "h": ROW_HEIGHT,
                                    "position": {"left": str(VALUE_LEFT), "top": top}}
    below = ROW_TOP + len(DEMO_ROWS) * ROW_STEP
    document.update({
        "lblPhoto": {"className": "OrviLabel", "text": "照片:", "alignment": "ovRight", "wordWrap": False,
                     "font": DEMO_FONT, "w": 60, "h": ROW_HEIGHT, "position": {"left": "330", "top": "16"}},
        "imgPhoto": {"className": "OrviImage", "fieldName": "g6", "style": "isContain", "w": 128, "h": 96,
                     "position": {"left": "398", "top": "16"}},
        "lblLines": {"className": "OrviLabel", "text": "订单明细:", "alignment": "ovLeft", "wordWrap": False,
                     "font": DEMO_FONT, "w": 120, "h": ROW_HEIGHT, "position": {"left": "16", "top": str(below)}},
        "lines": {"className": "OrviListBox", "dataSource": "tableDefine1", "w": 400, "h": 80,
                  "item": {"className": "OrviEdit", "fieldName": "f1", "w": 380, "h": ROW_HEIGHT, "align": "alsTop"},
                  "position": {"left": "16", "top": str(below + 28)}},
        "btnAudit": {"className": "OrviButton", "caption": "审核", "privilege": "p", "w": 80, "h": 28,
                     "font": dict(DEMO_FONT, color="#FFFFFF"), "position": {"left": "16", "top": str(below + 120)}}})
    return json.dumps(document, ensure_ascii=False).encode("utf-8")


def notebook_png():
    """The ordered notebook computer, drawn sharp at the picture box's size."""
    # Only the demo draws it: every other start of the server goes without PIL's import.
    from PIL import Image, ImageDraw
    picture = Image.new("RGB", (128, 96), (0xFF, 0xFF, 0xFF))
    draw = ImageDraw.Draw(picture)
    draw.rectangle([24, 10, 103, 63], fill=(0x37, 0x41, 0x4F))
    draw.rectangle([29, 15, 98, 58], fill=(0x5B, 0x9B, 0xD5))
    draw.polygon([(14, 68), (113, 68), (123, 84), (4, 84)], fill=(0xA0, 0xA7, 0xB0))
    draw.rectangle([50, 72, 77, 76], fill=(0x70, 0x77, 0x80))
    out = io.BytesIO()
    picture.save(out, "PNG")
    return out.getvalue()


def prepare_demo(store):
    """The demo's page and picture in place of the test fixture's."""
    with store.lock, store.connect() as db:
        db.execute("INSERT OR REPLACE INTO biz_styles (template, style_id, data) VALUES (?, ?, ?)",
                   (ORDER, "shape1", demo_document()))
        db.execute("UPDATE app_files SET data = ? WHERE id = ?", (notebook_png(), STATE.picture_id))
