"""The business application's templates, forms, lists, data interfaces and
designer pages under /app/, stored in SQLite. Path segments are read from
the raw address one by one, so an encoded "/" stays inside its segment.
Seeded with testing/fixtures/templates/sales_order.template.json (template
销售订单, id 1001), sales_order.form.json (its form 5001) and
customer_archive.template.json (template 客户档案, id 1004) and
region_sales.form.json (template 区域销售, id 2001, with its cross table
销售矩阵, and its form 6001); cross-table rows, placeholders holding only
headings included, are stored and answered like any other rows. Also
scheduled_task.template.json (template 计划任务, id 3001, the scheduled
task's columns in one master table, whose forms and blank form answer as
application/x-orvi-scheduledtask+json and save as any form) and
process_define.template.json (template 流程定义, id 3002, read by the
custom template designer).

  GET  /app/<tpl>/template    the template's JSON, "formId" its stable id,
                              "orviVersion" its version (application/json)
  GET  /app/<tpl>/new         a blank form of type application/x-orvi-form+json
                              (or the template's own, above):
                              "formId" "0", "classInfo" the template, no tables,
                              "resourceRule" the application's rules,
                              "permissionList" the template's;
                              ?initValueList=J adds the JSON J as "initValueList"
  POST /app/<tpl>/new         a blank form's save (its "url" is empty, so it
                              posts to its own address): as POST .../0 below
  GET  /app/<tpl>/<id>        a stored form (application/x-orvi-form+json or the
                              template's own, above),
                              "resourceRule" the application's rules,
                              "permissionList" the form's own, else the
                              template's, "classInfo" the current template, "url"
                              "/app/<tpl>/<id>", "templateUrl" "template";
                              not a form: the file records of biz_app.py
  POST /app/<tpl>/<id>        save (id "0": a new form): multipart text
                              "formJson" (the commit), optionally a file part
                              "file"; the delta answer (application/x-orvi-
                              form-delta+json) echoes every table of the commit,
                              also one with deletions only (tableCaption,
                              fieldList with "orviId" and, when sent,
                              "orviClientId", insertRecList with the new
                              numeric "orviId"s (a new form's master record:
                              the form's id), the template's auto numbers
                              (the one sent, else, and always for a rule
                              numbering on save, the rule's next) and its
                              text state fields "已保存", updatedRecList (an
                              update stores the columns sent, the others
                              keep their values, and echoes the stored
                              record), deletedRecList; "orviClientId"
                              is echoed, never stored; an unknown deleted id
                              is a no-op), the form's "formId", raised
                              "orviVersion" and "url". A table without
                              "tableCaption" is noted in /_test/log ("notes")
                              and, in strict mode, answered error 3 (HTTP 500).
                              A commit's "actionList" (workflow actions, names
                              or {"actionName"}) is noted too and needs no
                              "dataTableList"; "simpleSign" appends a state to
                              the form's "workflow" ({"stateList",
                              "currentStep"}); action objects ({"name"})
                              are checked and applied by workflow_pages.py. The delta answer carries the
                              form's "workflow" and "permissionList" (the
                              form's own, else the template's); the blocks
                              of the template's "onSave" business formula
                              that SAVE_FORMULAS lists run on the stored
                              form first. A commit with "actionList" to a form
                              (or blank form) whose permissions (the form's,
                              else the template's) lack "update" is refused:
                              error code 2 "没有修改权限", nothing stored
  POST /app/<tpl>/<id>/options  a stored form's state: multipart text
                              "optionsJson" {<master field>: value,
                              "orviVersion"}: each field (a master column by
                              name, made when missing) takes its value, the
                              form's version goes up by one; answers
                              {"templateName", "formId", "options" (read
                              back), "orviVersion" (the new one),
                              "dataTableList": [the master table, its row in
                              "valueList" and "updatedRecList"]}; without
                              "update" error code 2 "没有修改权限"
  DELETE /app/<tpl>/<id>      removes the form, answering {"formId": <id>,
                              "deleted": true}; not a form: biz_app.py (an
                              unknown id is a no-op)
  GET  /app/<tpl>/list        the form list page (application/x-orvi-list-form+
                              json): the template's keys ("caption",
                              "formListConfig", "permissionList",
                              "clientFormula", "catalogId", ...), "resourceRule",
                              "templateName", "templateUrl", "tableMapList" (the
                              template's first table map, its fields side by
                              side as list_table_maps places them),
                              "dataTableList" with
                              the master table of the forms of its first page
                              and "pageInfo" (the list settings' default page
                              size, 50 without, within 5 and 3000; a tree's
                              every row); each address parameter names a master
                              field (name or caption) whose value a listed form
                              must have, compared as text; a name that is no
                              such field: error code 2 "未知字段"
  POST /app/<tpl>/new         saves a new form, as POST /app/<tpl>/0
  POST /app/query             multipart text "queryParams" (JSON with
                              "templateName"): {"queryParams", "dataTableList"}
                              as the list gives it (application/json)
  POST /app/query/<tpl>       a list page: multipart text "queryParams"
                              {"filter", "sortList", "pageInfo"}; answers
                              "templateUrl", "tableMapList" (the template's
                              first table map as a list places it, below),
                              "dataTableList" (the page's
                              rows), "pageInfo" {"pageIndex", "pageCount",
                              "pageSize", "total", "isUseRowIndex"},
                              "permissionList". Rows start at pageIndex x
                              pageSize, or at "rowIndex" with "isUseRowIndex";
                              pageSize 0 or less means all. A filter
                              ([{"filterField", "expressionList":
                              [{"operator", "isAnd", "value"}]}]) keeps the
                              rows whose value meets its expressions:
                              operators 0 equal, 1 not equal, 2 greater, 3
                              greater or equal, 4 less, 5 less or equal (2 to
                              5 compare numbers for the table map's number
                              fields, else texts), 6 begins with, 7 does not,
                              8 ends with, 9 does not, 10 contains, 11 does
                              not, 12 is one of the comma-separated values,
                              13 is empty, 14 is not empty (no operator:
                              equal); texts compare exactly, a null value is
                              the empty text. "sortList" [{"field", "isDesc"}]
                              orders the rows, the first key first (numbers
                              as numbers, empty values lowest; a key on a
                              field the list lacks counts for nothing). A
                              filter on such a field: error code 2 "未知字段"
  GET  /app/<tpl>/design      the designer page (application/x-orvi-design-
                              form+json): the stored template itself with
                              "resourceRule", "url" this address and
                              "templateUrl" the user-template source of
                              design_pages.py; 404 for an unknown template
  POST /app/<tpl>/design      template save: text "formJson" (the template),
                              file "file" (its style file); stores the
                              template without those three keys over the
                              stored one (a new one under a new id) and the
                              style file under its "styleFileId" (made the
                              template's id when it has none) with the
                              "styleFileUrl" "style/<styleFileId>", where
                              forms read it; raises
                              "orviVersion" and answers the template with
                              "url" and "templateUrl"
  GET  /app/<tpl>/style/<id>  the style file saved under that style file id;
                              404 (plain) when there is none
  GET  /app/<tpl>/files/<name>  the template's fixture style file (below) when
                              its "styleFileUrl" is "files/<name>" and no
                              designer save stored a style under its
                              "styleFileId", with ETag
                              (SHA-1 of the body) and max-age 3600, 304 when
                              If-None-Match names the ETag; else 404 (plain)
  GET  /app/testview/<name>?extra=J
                              a page of the test business content type
                              application/x-orvi-testview+json: {"resourceRule",
                              "caption": <name>} with the members of the JSON
                              object J
  /_test/bizforms?saveType=T&postDelayMs=N
                              hooks until the next reset: saves answer as the
                              delta (T "delta", the default), the whole form
                              (T "form") or the delta under the content type T;
                              every POST here waits N ms first
  /_test/bizforms?closeTemplates=1
                              template GETs close the connection without an
                              answer until ...=0 or the next reset
  /_test/bizforms?failTemplates=C
                              template GETs answer error code C with the text
                              "模板服务出错" until ...=0 or the next reset
  /_test/bizforms?holdNext=1  the next list page waits until ...?release=1
  /_test/bizforms?errorNext=M the next list page is error code 1 with text M
  /_test/bizforms?listRows=N   until the next reset, list pages answer N made
                              rows of 20 columns (8 CJK texts, 4 integers,
                              3 floats, 2 dates, a boolean, "orviId",
                              "orviVersion") in place of the stored forms,
                              with a table map of those columns side by side
                              (the first page of GET .../list: all of them)
  /_test/bizforms?slowReadNext=N
                              the next request body is read N bytes every
                              50 ms; ...?bodyState=1 answers {"read": bytes
                              read, "complete", "aborted": the peer went away
                              before the whole body}
  /_test/bizforms?uploadDelayMs=N
                              until the next reset, every file upload
                              (biz_app.py) waits N ms first
  /_test/bizforms?failSave=K  the K-th form save from now answers error code 2
                              "表单保存失败" (HTTP 500)
  /_test/bizforms?denyUpdate=1  until the next reset, state posts and action
                              commits are refused as without "update"
  /_test/bizforms?newRedirects=N
                              until the next reset, a blank form is answered
                              after a chain of N redirects (302): hop k
                              sends to the relative "new?<query>&hop=k"
  /_test/bizforms?newType=T   until the next reset, blank forms are answered
                              with the content type T
  /_test/bizforms?strictCaptions=1
                              until the next reset, a save with a table
                              without caption fails (see above)
  /_test/bizforms?answerWithout=C   until the next reset, save answers leave
                              out the table of caption C
  /_test/bizforms?answerNoClientId=1  ... drop "orviClientId" from every table
  /_test/bizforms?answerMasterNoRows=1  ... answer the master table (the
                              template's table without fill direction)
                              without rows
  /_test/bizforms?styleIdOnly=1
                              until the next reset, every template with a
                              fixture style file is answered as a copy with
                              only "styleFileId" "7" (no "styleFileUrl"), and
                              /app/<tpl>/style/7 answers that style file
  /_test/bizforms?styleFallback=1
                              until the next reset, such templates keep their
                              "styleFileUrl", whose address answers 404, and
                              gain "styleFileId" "7", which answers the file
  /_test/bizforms?styleAnswer=500
                              until the next reset, every style file GET
                              (style/ and files/) answers error code 500
  /_test/bizforms?seedForms=T&values=V1,V2...
                              makes template T (one table T: f1 "工号" text,
                              f2 "照片" picture) unless it exists, and one form
                              per value with f1 the value and its id as the
                              master record's "orviId"; answers {"formIds"}
  /_test/bizforms?seedList=J   the same for the JSON object J {"template",
                              "fields": [{"name", "caption", "type"}], "rows":
                              [[a value per field]], "table": members added to
                              the table map (optional)}: the template's one
                              table has those fields side by side in row 1,
                              one form per row
  /_test/bizforms?delayPicture=F&delayMs=N
                              until the next reset, every download of the file
                              of id F (biz_app.py) waits N ms first
  /_test/bizforms?missingPicture=F
                              until the next reset, downloads of the file of
                              id F answer HTTP 404 (plain)
Fixture style files: the build writes them with testing/tools from
testing/fixtures/templates/<name>.style.json into the folder named by the
environment variable QUILL_BUILT_FIXTURES (sales_order.qgs: 销售订单;
customer_archive.qgs: 客户档案, a space layout of two sheets).
  GET  /app/<tpl>/files/grids.xlsx  sales_order_grids.qgs for any template:
                              the order's tables on the two grids "main" and
                              "plan", for a form whose template a test edits
A filter expression with "isAnd" true joins the one before by "and", else
by "or" (the first expression's flag counts for nothing).
"""
import hashlib
import json
import os
import threading
import time
import urllib.parse

import multipart_body

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "templates")
FIXTURE_STYLES = {"销售订单": "sales_order.qgs", "客户档案": "customer_archive.qgs"}
# Answered by their own name whatever the template says.
NAMED_FIXTURE_STYLES = {"grids.xlsx": "sales_order_grids.qgs"}
ID_ONLY_STYLE = "7"
FORM_TYPE = "application/x-orvi-form+json"
DELTA_TYPE = "application/x-orvi-form-delta+json"
TEST_VIEW_TYPE = "application/x-orvi-testview+json"
# The content types of templates whose forms have a view of their own.
FORM_TYPES = {"计划任务": "application/x-orvi-scheduledtask+json", "审批单": "application/x-orvi-approvalForm+json"}
TEMPLATE_FIXTURES = ("scheduled_task.template.json", "process_define.template.json", "approval_form.template.json",
                     "approval_record.template.json")
ID_COLUMN = "orviId"


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.save_type = "delta"
            self.post_delay_ms = 0
            self.error_next = None
            self.hold_next = False
            self.slow_read_next = 0
            self.upload_delay_ms = 0
            self.fail_save_in = 0
            self.deny_update = False
            self.new_redirects = 0
            self.new_type = None
            self.made_list = None
            self.close_templates = False
            self.fail_templates = 0
            self.strict_captions = False
            self.answer_without = None
            self.answer_no_client_id = False
            self.answer_master_no_rows = False
            self.style_id_only = False
            self.style_fallback = False
            self.style_answer = ""
            self.picture_delays = {}
            self.missing_pictures = set()
            self.notes = []
            self.body_state = {"read": 0, "complete": False, "aborted": False}
        self.released = threading.Event()
        self.released.set()


STATE = State()


def prepare(store):
    with store.lock, store.connect() as db:
        db.execute("CREATE TABLE IF NOT EXISTS biz_templates (id INTEGER PRIMARY KEY, name TEXT UNIQUE, "
                   "version INTEGER, json TEXT)")
        # Form ids count per template, as the addresses /app/<tpl>/<id> do;
        # new forms take ids no form ever had.
        db.execute("CREATE TABLE IF NOT EXISTS biz_forms (id INTEGER, template TEXT, version INTEGER, json TEXT, "
                   "PRIMARY KEY (template, id))")
        db.execute("CREATE TABLE IF NOT EXISTS biz_form_ids (id INTEGER PRIMARY KEY AUTOINCREMENT)")
        db.execute("CREATE TABLE IF NOT EXISTS biz_styles (template TEXT, style_id TEXT, data BLOB, "
                   "PRIMARY KEY (template, style_id))")
        db.execute("CREATE TABLE IF NOT EXISTS biz_row_ids (id INTEGER PRIMARY KEY AUTOINCREMENT)")
        if db.execute("SELECT COUNT(*) FROM biz_templates").fetchone()[0] == 0:
            seed(db)


def seed(db):
    with open(os.path.join(FIXTURES, "sales_order.template.json"), encoding="utf-8") as file:
        template = json.load(file)
    db.execute("INSERT INTO biz_templates (id, name, version, json) VALUES (?, ?, ?, ?)",
               (int(template["formId"]), template["templateName"], template["orviVersion"],
                json.dumps(template, ensure_ascii=False)))
    with open(os.path.join(FIXTURES, "sales_order.form.json"), encoding="utf-8") as file:
        form = json.load(file)
    form.pop("classInfo", None)
    db.execute("INSERT INTO biz_forms (id, template, version, json) VALUES (?, ?, ?, ?)",
               (int(form["formId"]), template["templateName"], form["orviVersion"],
                json.dumps(form, ensure_ascii=False)))
    with open(os.path.join(FIXTURES, "customer_archive.template.json"), encoding="utf-8") as file:
        customers = json.load(file)
    db.execute("INSERT INTO biz_templates (id, name, version, json) VALUES (?, ?, ?, ?)",
               (int(customers["formId"]), customers["templateName"], customers["orviVersion"],
                json.dumps(customers, ensure_ascii=False)))
    seed_cross_table(db)
    for name in TEMPLATE_FIXTURES:
        with open(os.path.join(FIXTURES, name), encoding="utf-8") as file:
            fixture = json.load(file)
        db.execute("INSERT INTO biz_templates (id, name, version, json) VALUES (?, ?, ?, ?)",
                   (int(fixture["formId"]), fixture["templateName"], fixture["orviVersion"],
                    json.dumps(fixture, ensure_ascii=False)))
    db.execute("INSERT INTO biz_form_ids (id) SELECT MAX(id) FROM biz_forms")
    db.execute("INSERT INTO biz_row_ids (id) VALUES (9900)")


def seed_cross_table(db):
    """The template 区域销售 (id 2001) with its cross table 销售矩阵, and its form 6001."""
    with open(os.path.join(FIXTURES, "region_sales.form.json"), encoding="utf-8") as file:
        form = json.load(file)
    template = form.pop("classInfo")
    db.execute("INSERT INTO biz_templates (id, name, version, json) VALUES (?, ?, ?, ?)",
               (int(template["formId"]), template["templateName"], template["orviVersion"],
                json.dumps(template, ensure_ascii=False)))
    db.execute("INSERT INTO biz_forms (id, template, version, json) VALUES (?, ?, ?, ?)",
               (int(form["formId"]), template["templateName"], form["orviVersion"],
                json.dumps(form, ensure_ascii=False)))


def test_hook(handler, query):
    with STATE.lock:
        STATE.save_type = query.get("saveType", [STATE.save_type])[0]
        STATE.post_delay_ms = int(query.get("postDelayMs", [STATE.post_delay_ms])[0])
        STATE.error_next = query.get("errorNext", [STATE.error_next])[0]
        if "holdNext" in query:
            STATE.hold_next = True
            STATE.released.clear()
        if "listRows" in query:
            STATE.made_list = made_list(int(query["listRows"][0]))
        STATE.upload_delay_ms = int(query.get("uploadDelayMs", [STATE.upload_delay_ms])[0])
        STATE.close_templates = query.get("closeTemplates", ["1" if STATE.close_templates else "0"])[0] == "1"
        STATE.fail_templates = int(query.get("failTemplates", [STATE.fail_templates])[0])
        STATE.strict_captions = query.get("strictCaptions", ["1" if STATE.strict_captions else "0"])[0] == "1"
        STATE.answer_without = query.get("answerWithout", [STATE.answer_without])[0]
        STATE.answer_no_client_id = query.get("answerNoClientId",
                                              ["1" if STATE.answer_no_client_id else "0"])[0] == "1"
        STATE.answer_master_no_rows = query.get("answerMasterNoRows",
                                                ["1" if STATE.answer_master_no_rows else "0"])[0] == "1"
        STATE.style_id_only = query.get("styleIdOnly", ["1" if STATE.style_id_only else "0"])[0] == "1"
        STATE.style_fallback = query.get("styleFallback", ["1" if STATE.style_fallback else "0"])[0] == "1"
        STATE.style_answer = query.get("styleAnswer", [STATE.style_answer])[0]
        STATE.deny_update = query.get("denyUpdate", ["1" if STATE.deny_update else "0"])[0] == "1"
        if "failSave" in query:
            STATE.fail_save_in = int(query["failSave"][0])
        STATE.new_redirects = int(query.get("newRedirects", [STATE.new_redirects])[0])
        STATE.new_type = query.get("newType", [STATE.new_type])[0]
        if "slowReadNext" in query:
            STATE.slow_read_next = int(query["slowReadNext"][0])
            STATE.body_state = {"read": 0, "complete": False, "aborted": False}
        if "delayPicture" in query:
            STATE.picture_delays[int(query["delayPicture"][0])] = int(query.get("delayMs", ["0"])[0])
        if "missingPicture" in query:
            STATE.missing_pictures.add(int(query["missingPicture"][0]))
        state = dict(STATE.body_state)
    if "release" in query:
        STATE.released.set()
    if "bodyState" in query:
        return send_json(handler, state)
    if "seedForms" in query:
        fields = [{"name": "f1", "caption": "工号", "type": 0, "col": 2, "row": 1},
                  {"name": "f2", "caption": "照片", "type": 10, "col": 2, "row": 2}]
        rows = [[value, None] for value in query.get("values", [""])[0].split(",")]
        return send_json(handler, {"formIds": seed_forms(handler, query["seedForms"][0], fields, rows)})
    if "seedList" in query:
        try:
            spec = json.loads(query["seedList"][0])
            ids = seed_forms(handler, spec["template"], spec["fields"], spec["rows"], spec.get("table") or {})
        except (ValueError, KeyError, TypeError):
            return handler.send_body(400, b"seedList must be {\"template\", \"fields\", \"rows\"}")
        return send_json(handler, {"formIds": ids})
    handler.send_body(200, b"")


def seed_forms(handler, tpl, fields, rows, table_extra=None):
    """Template tpl with one table of the fields ({"name", "caption", "type"},
    placed at "col" and "row", else side by side in row 1) and the table map
    members table_extra unless it exists, and a form per row of values."""
    store = store_of(handler)
    with open(os.path.join(FIXTURES, "sales_order.template.json"), encoding="utf-8") as file:
        template = json.load(file)
    table = template["tableMapList"][0]
    table.update({"tableCaption": tpl, "formCodeFieldCaption": fields[0]["caption"], "fieldMapList": [
        {"caption": field["caption"], "name": field["name"], "type": field["type"], "fieldKind": "dataField",
         "col": field.get("col", col), "row": field.get("row", 1)} for col, field in enumerate(fields, 1)]})
    table.update(table_extra or {})
    template.update({"templateName": tpl, "classTemplateName": tpl, "caption": tpl, "tableMapList": [table]})
    names = [field["name"] for field in fields]
    ids = []
    with store.lock, store.connect() as db:
        if db.execute("SELECT COUNT(*) FROM biz_templates WHERE name = ?", (tpl,)).fetchone()[0] == 0:
            db.execute("INSERT INTO biz_templates (name, version, json) VALUES (?, 1, ?)",
                       (tpl, json.dumps(template, ensure_ascii=False)))
        for values in rows:
            form_id = new_form_id(db)
            db.execute("INSERT INTO biz_forms (id, template, version, json) VALUES (?, ?, 1, '{}')",
                       (form_id, tpl))
            # A master record's object id is its form's id, as the list answers it.
            form = {"dataTableList": [{"tableCaption": tpl, "fieldList": names + [ID_COLUMN],
                                       "valueList": [list(values) + [str(form_id)]]}]}
            db.execute("UPDATE biz_forms SET json = ? WHERE id = ? AND template = ?",
                       (json.dumps(form, ensure_ascii=False), form_id, tpl))
            ids.append(str(form_id))
    return ids


def picture_hold(file_id):
    """How a download of the file goes: None when missing, else the delay in ms."""
    with STATE.lock:
        if file_id in STATE.missing_pictures:
            return None
        return STATE.picture_delays.get(file_id, 0)


def upload_delay():
    with STATE.lock:
        delay = STATE.upload_delay_ms
    time.sleep(delay / 1000.0)


# The field types of the made list's columns but its object id and version.
MADE_TYPES = [0] * 8 + [1] * 4 + [2] * 3 + [4, 8, 3]


def made_table_map(master):
    """The made list's columns as the fields of a table map, side by side."""
    names = [name for name in master["fieldList"] if name not in (ID_COLUMN, "orviVersion")]
    return {"name": "tableDefine0", "tableCaption": master["tableCaption"], "fillDirection": 0, "version": 1,
            "fieldMapList": [{"name": name, "caption": name, "type": MADE_TYPES[i], "fieldKind": "dataField",
                              "col": i + 1, "row": 1} for i, name in enumerate(names)]}


def made_list(count):
    """A master table of count made rows, for measuring large lists."""
    fields = ["t%d" % i for i in range(8)] + ["i0", "i1", "i2", "i3", "n0", "n1", "n2", "d0", "d1", "b0",
                                               ID_COLUMN, "orviVersion"]
    rows = []
    for row in range(count):
        day = "%02d" % (row % 28 + 1)
        rows.append(["销售订单客户名称%d号" % (row % 997 + i) for i in range(8)]
                    + [row, row * 7, row % 13, -row, row + 0.25, row % 101 + 0.5, (row % 9 + 1) / 10.0,
                       "2024-03-" + day, "2024-04-%s 10:20:30" % day, row % 2 == 1, str(100000 + row), row % 5])
    return {"tableCaption": "销售订单", "fieldList": fields, "valueList": rows}


def read_body(handler, length):
    """The request body, or None when the peer went away while a slow read
    that a hook asked for was under way."""
    with STATE.lock:
        chunk, STATE.slow_read_next = STATE.slow_read_next, 0
    if not chunk:
        return handler.rfile.read(length)
    body = bytearray()
    while len(body) < length:
        try:
            part = handler.rfile.read(min(chunk, length - len(body)))
        except OSError:
            part = b""
        with STATE.lock:
            if not part:
                STATE.body_state["aborted"] = True
                return None
            body += part
            STATE.body_state["read"] = len(body)
        time.sleep(0.05)
    with STATE.lock:
        STATE.body_state["complete"] = True
    return bytes(body)


def segments(handler):
    """The raw path's segments after "/app", each decoded on its own."""
    raw = urllib.parse.urlsplit(handler.path).path
    parts = [urllib.parse.unquote(part, encoding="utf-8") for part in raw.split("/") if part]
    return parts[1:] if parts and parts[0] == "app" else None


def handles(handler):
    parts = segments(handler)
    if not parts:
        return False
    if parts[0] == "query" or parts[0] == "testview":
        return True
    if len(parts) == 2 and parts[1] in ("template", "new", "list", "design"):
        return True
    if len(parts) == 3 and parts[1] in ("style", "files"):
        return True
    if len(parts) == 3 and parts[2] == "options":
        return handler.command == "POST" and find_form(handler, parts[:2]) is not None
    return len(parts) == 2 and (handler.command == "POST" and parts[1].isdigit() or find_form(handler, parts))


def route(handler, query, body, rules):
    parts = segments(handler)
    if handler.command == "POST":
        with STATE.lock:
            delay = STATE.post_delay_ms
        time.sleep(delay / 1000.0)
    if parts[0] == "testview":
        return test_view(handler, parts, query, rules)
    if parts[0] == "query":
        return run_query(handler, parts, body)
    tpl, what = parts[0], parts[1]
    if len(parts) == 3 and parts[2] == "options":
        return set_form_options(handler, tpl, int(what), body)
    if len(parts) == 3:
        with STATE.lock:
            answer = STATE.style_answer
        if answer:
            return handler.send_error_body(int(answer), "样式文件不可用")
    if len(parts) == 3 and what == "files":
        return send_fixture_style(handler, tpl, parts[2])
    if len(parts) == 3:
        return send_style(handler, tpl, parts[2])
    if what == "template":
        with STATE.lock:
            closing = STATE.close_templates
            failing = STATE.fail_templates
        if closing:
            handler.close_connection = True
            return None
        if failing:
            return handler.send_error_body(failing, "模板服务出错")
        return send_template(handler, tpl)
    if what == "new" and handler.command == "POST":
        return save_form(handler, tpl, 0, body)
    if what == "new":
        return send_blank_form(handler, tpl, query, rules)
    if what == "list":
        return send_form_list(handler, tpl, query, rules)
    if what == "design":
        return design(handler, tpl, body, rules)
    if handler.command == "POST":
        return save_form(handler, tpl, int(what), body)
    if handler.command == "DELETE":
        with store_of(handler).lock, store_of(handler).connect() as db:
            db.execute("DELETE FROM biz_forms WHERE id = ? AND template = ?", (int(what), tpl))
        return send_json(handler, {"formId": what, "deleted": True})
    document = form_document(handler, find_form(handler, parts))
    document["resourceRule"] = rules
    return send_json(handler, document, FORM_TYPES.get(tpl, FORM_TYPE))


def store_of(handler):
    return handler.server.store


def send_json(handler, value, content_type="application/json"):
    handler.send_body(200, json.dumps(value, ensure_ascii=False).encode("utf-8"), content_type)


def text_parts(handler, body):
    return {part["name"]: part for part in multipart_body.parts(handler.headers.get("Content-Type"), body)}


def load_template(handler, tpl):
    with store_of(handler).lock, store_of(handler).connect() as db:
        row = db.execute("SELECT id, version, json FROM biz_templates WHERE name = ?", (tpl,)).fetchone()
    if row is None:
        return None
    template = json.loads(row[2])
    template["formId"], template["orviVersion"] = str(row[0]), row[1]
    with STATE.lock:
        id_only, fallback = STATE.style_id_only, STATE.style_fallback
    if (id_only or fallback) and fixture_style(tpl) is not None:
        if id_only:
            template.pop("styleFileUrl", None)
        template["styleFileId"] = ID_ONLY_STYLE
    return template


def send_template(handler, tpl):
    template = load_template(handler, tpl)
    if template is None:
        return handler.send_error_body(404, "模板[%s]不存在" % tpl)
    send_json(handler, template)


def find_form(handler, parts):
    if not parts[1].isdigit():
        return None
    with store_of(handler).lock, store_of(handler).connect() as db:
        row = db.execute("SELECT id, template, version, json FROM biz_forms WHERE id = ? AND template = ?",
                         (int(parts[1]), parts[0])).fetchone()
    return None if row is None else {"id": row[0], "template": row[1], "version": row[2], "json": json.loads(row[3])}


def form_keys(tpl, form_id, version):
    return {"formId": str(form_id), "orviVersion": version, "classTemplateName": tpl,
            "url": "/app/%s/%s" % (urllib.parse.quote(tpl, safe=""), form_id), "templateUrl": "template"}


def form_document(handler, form):
    document = dict(form["json"])
    document.update(form_keys(form["template"], form["id"], form["version"]))
    document["classInfo"] = load_template(handler, form["template"])
    # A form saved new holds no permissions of its own: the template's, as its save answered.
    document["permissionList"] = form["json"].get("permissionList") or (document["classInfo"] or {}).get(
        "permissionList") or []
    return document


def send_blank_form(handler, tpl, query, rules):
    with STATE.lock:
        redirects, content_type = STATE.new_redirects, STATE.new_type
    hop = int(query.get("hop", ["0"])[0])
    if hop < redirects:
        return redirect_blank_form(handler, hop + 1)
    template = load_template(handler, tpl)
    if template is None:
        return handler.send_error_body(404, "模板[%s]不存在" % tpl)
    form = form_keys(tpl, 0, 0)
    form.update({"url": "", "classInfo": template, "dataTableList": [], "resourceRule": rules,
                 "permissionList": template.get("permissionList") or []})
    if "initValueList" in query:
        form["initValueList"] = json.loads(query["initValueList"][0])
    send_json(handler, form, content_type or FORM_TYPES.get(tpl, FORM_TYPE))


def redirect_blank_form(handler, hop):
    """Hop number hop of a redirect chain: the same blank form, relative."""
    raw_query = urllib.parse.urlsplit(handler.path).query
    params = [pair for pair in urllib.parse.parse_qsl(raw_query, keep_blank_values=True) if pair[0] != "hop"]
    target = "new?" + urllib.parse.urlencode(params + [("hop", str(hop))])
    handler.send_body(302, b"", headers=[("Location", target)])


def new_form_id(db):
    return db.execute("INSERT INTO biz_form_ids DEFAULT VALUES").lastrowid


def new_row_id(db):
    return str(db.execute("INSERT INTO biz_row_ids DEFAULT VALUES").lastrowid)


CLIENT_ID = "orviClientId"


def notes():
    """What the save route noticed since the last reset, for /_test/log."""
    with STATE.lock:
        return list(STATE.notes)


# The auto numbers of the data interfaces (data_interfaces.py), installed by
# the server: (template, data spec) to the next number of its rule.
AUTO_CODE = None


BOOLEAN_TYPE = 3


def made_on_save(template, caption):
    """({auto-number field name: its data spec}, text state field names) of
    the template table."""
    table = next((t for t in (template or {}).get("tableMapList") or [] if t.get("tableCaption") == caption), {})
    codes, states = {}, []
    for field in table.get("fieldMapList") or []:
        if field.get("fieldKind") == "stateField" and field.get("type") != BOOLEAN_TYPE:
            states.append(field["name"])
        elif (field.get("dataSpec") or {}).get("functionType") == 1:
            codes[field["name"]] = field["dataSpec"]
    return codes, states


def master_caption(template):
    """The caption of the template's master table (the one without fill direction)."""
    return next((t.get("tableCaption") for t in (template or {}).get("tableMapList") or []
                 if not t.get("fillDirection")), None)


def number_new_row(row, codes, template):
    """A new record's auto numbers: the number the client showed (its rule
    ran when the form opened) stays; a rule that numbers on save, or an
    empty number, takes the rule's next one."""
    for name, spec in codes.items():
        if (spec.get("isCreateOnSave") or not row.get(name)) and AUTO_CODE:
            row[name] = AUTO_CODE(template, spec)


def apply_table(db, stored_tables, commit, template, master_id=None):
    """Merges one commit table into the stored tables; the echo of it. An
    inserted master record takes master_id (a new form's id) as its object
    id, as the list opens the form by it. An update changes only the columns
    it sends: the record's number and other values stay."""
    sent = list(commit.get("fieldList") or [])
    codes, states = made_on_save(template, commit.get("tableCaption"))
    fields = sent + [name for name in [ID_COLUMN] + list(codes) + states if name not in sent]
    stored = next((t for t in stored_tables if t.get("tableCaption") == commit.get("tableCaption")), None)
    if stored is None:
        stored = {"tableCaption": commit.get("tableCaption"), "fieldList": [f for f in fields if f != CLIENT_ID],
                  "valueList": []}
        stored_tables.append(stored)
    columns = stored["fieldList"]
    deleted = [str(value) for value in commit.get("deletedRecList") or []]
    stored["valueList"] = [row for row in stored["valueList"] if str(row[columns.index(ID_COLUMN)]) not in deleted]
    echo = {"tableCaption": commit.get("tableCaption"), "fieldList": fields, "insertRecList": [],
            "updatedRecList": [], "deletedRecList": deleted}
    is_master = commit.get("tableCaption") == master_caption(template)
    for kind in ("insertRecList", "updatedRecList"):
        for values in commit.get(kind) or []:
            row = dict(zip(sent, values))
            if kind == "insertRecList" or not row.get(ID_COLUMN):
                row[ID_COLUMN] = str(master_id) if is_master and master_id is not None else new_row_id(db)
                number_new_row(row, codes, template)
                row.update({name: "已保存" for name in states})
            kept = store_row(stored, row)
            echo[kind].append([kept.get(field, row.get(field)) for field in fields])
    return echo


def shape_answer(echoes, template):
    """The answer hooks: a table left out, no client ids, a master without rows."""
    with STATE.lock:
        without, no_client_id, master_no_rows = (STATE.answer_without, STATE.answer_no_client_id,
                                                 STATE.answer_master_no_rows)
    master = master_caption(template)
    shaped = []
    for echo in echoes:
        if echo["tableCaption"] == without:
            continue
        if no_client_id and CLIENT_ID in echo["fieldList"]:
            index = echo["fieldList"].index(CLIENT_ID)
            echo["fieldList"] = echo["fieldList"][:index] + echo["fieldList"][index + 1:]
            for kind in ("insertRecList", "updatedRecList"):
                echo[kind] = [row[:index] + row[index + 1:] for row in echo[kind]]
        if master_no_rows and echo["tableCaption"] == master:
            echo["insertRecList"], echo["updatedRecList"] = [], []
        shaped.append(echo)
    return shaped


def uncaptioned(commit):
    """Notes every commit table without a caption; whether there was one."""
    missing = [table for table in commit.get("dataTableList") or [] if not table.get("tableCaption")]
    with STATE.lock:
        STATE.notes.extend("数据表缺少tableCaption: %s" % json.dumps(table, ensure_ascii=False) for table in missing)
        return bool(missing) and STATE.strict_captions


def store_row(stored, row):
    """Stores a record; an update keeps the stored values of the columns the
    commit lacks. The stored record, by column."""
    columns = stored["fieldList"]
    for column in row:
        if column not in columns and column != CLIENT_ID:
            columns.append(column)
            for existing in stored["valueList"]:
                existing.append(None)
    index = columns.index(ID_COLUMN)
    target = next((existing for existing in stored["valueList"] if str(existing[index]) == str(row[ID_COLUMN])), None)
    if target is None:
        target = [None] * len(columns)
        stored["valueList"].append(target)
    for i, column in enumerate(columns):
        if column in row:
            target[i] = row[column]
    return dict(zip(columns, target))


def action_name(action):
    return action if isinstance(action, str) else (action or {}).get("actionName") or ""


# The workflow engine of workflow_pages.py, installed by the server: it
# refuses and applies a commit's action objects ({"name"}).
WORKFLOW = None


def run_actions(form, actions):
    """Notes the workflow actions of a commit and records the signs."""
    with STATE.lock:
        STATE.notes.append("actionList: %s" % json.dumps(actions, ensure_ascii=False))
    if WORKFLOW:
        WORKFLOW.apply(form, actions)
    workflow = form.setdefault("workflow", {"stateList": [], "currentStep": 0})
    states = workflow.setdefault("stateList", [])
    for action in actions:
        is_object = isinstance(action, dict) and "name" in action
        if not is_object and action_name(action) == "simpleSign":
            step = len(states) + 1
            states.append({"id": step, "step": step, "actionType": "review", "status": "已签核",
                           "operatorAccount": "admin", "operatorName": "管理员", "comment": ""})
            workflow["currentStep"] = step


# The business formulas the server runs on save, by code block caption: a
# block of an "onSave" business formula whose caption is listed here runs
# on the database (inside the save), the stored form, its echoed tables and
# the template. The demo (demo_pages.py) lists its own.
SAVE_FORMULAS = {}


def run_save_formulas(db, form, echoes, template):
    for formula in (template or {}).get("bizFormula") or []:
        if formula.get("triggerEvent") != "onSave":
            continue
        for block in formula.get("codeBlockList") or []:
            run = SAVE_FORMULAS.get((block or {}).get("caption"))
            if run:
                run(db, form, echoes, template)


def failing_save():
    with STATE.lock:
        if STATE.fail_save_in <= 0:
            return False
        STATE.fail_save_in -= 1
        return STATE.fail_save_in == 0


def save_form(handler, tpl, form_id, body):
    if failing_save():
        return handler.send_error_body(2, "表单保存失败")
    parts = text_parts(handler, body)
    try:
        commit = json.loads(parts["formJson"]["data"].decode("utf-8"))
    except (KeyError, ValueError):
        return handler.send_error_body(400, "formJson不正确")
    if uncaptioned(commit):
        return handler.send_error_body(3, "数据表缺少tableCaption")
    template = load_template(handler, tpl)
    store = store_of(handler)
    with store.lock, store.connect() as db:
        row = db.execute("SELECT version, json FROM biz_forms WHERE id = ? AND template = ?",
                         (form_id, tpl)).fetchone()
        new_id = None
        if row is None:
            form_id = new_id = new_form_id(db)
            db.execute("INSERT INTO biz_forms (id, template, version, json) VALUES (?, ?, 0, ?)",
                       (form_id, tpl, json.dumps({"dataTableList": []})))
            version, form = 0, {"dataTableList": []}
        else:
            version, form = row[0], json.loads(row[1])
        if isinstance(commit.get("actionList"), list) and "update" not in permissions_of(form, template):
            db.rollback()
            return handler.send_error_body(2, NO_UPDATE)
        refused = WORKFLOW.refusal(form, commit) if WORKFLOW else None
        if refused:
            db.rollback()
            return handler.send_error_body(2, refused)
        tables = form.setdefault("dataTableList", [])
        echoes = [apply_table(db, tables, table, template, new_id) for table in commit.get("dataTableList") or []]
        if isinstance(commit.get("actionList"), list):
            run_actions(form, commit["actionList"])
        run_save_formulas(db, form, echoes, template)
        version += 1
        db.execute("UPDATE biz_forms SET version = ?, json = ? WHERE id = ? AND template = ?",
                   (version, json.dumps(form, ensure_ascii=False), form_id, tpl))
    answer = form_keys(tpl, form_id, version)
    answer["dataTableList"] = shape_answer(echoes, template)
    answer["workflow"] = form.get("workflow") or {}
    answer["permissionList"] = form.get("permissionList") or (template or {}).get("permissionList") or []
    with STATE.lock:
        save_type = STATE.save_type
    if save_type == "form":
        return send_json(handler, form_document(handler, find_form(handler, [tpl, str(form_id)])), FORM_TYPE)
    send_json(handler, answer, DELTA_TYPE if save_type == "delta" else save_type)


NO_UPDATE = "没有修改权限"


def permissions_of(form, template):
    """The form's own permissions, else the template's; none while a hook
    denies updates."""
    with STATE.lock:
        if STATE.deny_update:
            return []
    return form.get("permissionList") or (template or {}).get("permissionList") or []


def set_form_options(handler, tpl, form_id, body):
    """A stored form's state fields and lock set from "optionsJson"."""
    try:
        options = json.loads(text_parts(handler, body)["optionsJson"]["data"].decode("utf-8"))
    except (KeyError, ValueError):
        return handler.send_error_body(400, "optionsJson不正确")
    if not isinstance(options, dict):
        return handler.send_error_body(400, "optionsJson不正确")
    template = load_template(handler, tpl)
    caption = master_caption(template) or tpl
    store = store_of(handler)
    with store.lock, store.connect() as db:
        version, form = db.execute("SELECT version, json FROM biz_forms WHERE id = ? AND template = ?",
                                   (form_id, tpl)).fetchone()
        form = json.loads(form)
        if "update" not in permissions_of(form, template):
            return handler.send_error_body(2, NO_UPDATE)
        master = stored_master(form, caption)
        for name, value in options.items():
            if name != "orviVersion":
                set_master_value(master, name, value)
        version += 1
        db.execute("UPDATE biz_forms SET version = ?, json = ? WHERE id = ? AND template = ?",
                   (version, json.dumps(form, ensure_ascii=False), form_id, tpl))
    rows = master["valueList"][:1]
    send_json(handler, {"templateName": tpl, "formId": str(form_id), "options": options, "orviVersion": version,
                        "dataTableList": [{"tableCaption": caption, "fieldList": master["fieldList"],
                                           "valueList": rows, "updatedRecList": rows}]})


def stored_master(form, caption):
    tables = form.setdefault("dataTableList", [])
    master = next((t for t in tables if t.get("tableCaption") == caption), None)
    if master is None:
        master = {"tableCaption": caption, "fieldList": [ID_COLUMN], "valueList": []}
        tables.insert(0, master)
    if not master["valueList"]:
        master["valueList"].append([None] * len(master["fieldList"]))
    return master


def set_master_value(master, name, value):
    """The master record's column, made when missing."""
    if name not in master["fieldList"]:
        master["fieldList"].append(name)
        for row in master["valueList"]:
            row.append(None)
    master["valueList"][0][master["fieldList"].index(name)] = value


def master_rows(handler, tpl):
    """Each stored form's master table, its rows carrying the form's version."""
    with store_of(handler).lock, store_of(handler).connect() as db:
        rows = db.execute("SELECT json, version FROM biz_forms WHERE template = ? ORDER BY id", (tpl,)).fetchall()
    tables = []
    for text, version in rows:
        table = (json.loads(text).get("dataTableList") or [None])[0]
        if table:
            table["fieldList"] = table["fieldList"] + ["orviVersion"]
            table["valueList"] = [values + [version] for values in table.get("valueList", [])]
            tables.append(table)
    return tables


def form_list(handler, tpl, rules):
    """The master rows of every stored form under the columns of them all,
    in the order the forms name them."""
    tables = master_rows(handler, tpl)
    fields = []
    for table in tables:
        fields += [name for name in table["fieldList"] if name not in fields]
    values = [[dict(zip(table["fieldList"], row)).get(name) for name in fields]
              for table in tables for row in table.get("valueList", [])]
    master = {"tableCaption": tables[0]["tableCaption"] if tables else tpl, "fieldList": fields,
              "valueList": values}
    return {"resourceRule": rules, "templateName": tpl, "dataTableList": [master]}


def master_field_names(template):
    """The master table's field names, by name and by caption."""
    table = ((template or {}).get("tableMapList") or [{}])[0]
    names = {}
    for field in table.get("fieldMapList") or []:
        names[field.get("caption")] = field.get("name")
        names[field.get("name")] = field.get("name")
    return names


def send_form_list(handler, tpl, query, rules):
    """The form list page: the template's keys with its first table map, the
    rows narrowed by the address parameters (each names a master field, by
    name or caption, whose value must equal the parameter's), and the first
    page of them (with the list hook: all made rows)."""
    template = load_template(handler, tpl)
    master, tables = list_master(handler, tpl, template)
    names = master_field_names(template)
    if any(key not in names for key in query):
        return handler.send_error_body(2, "未知字段")
    fields = master["fieldList"]
    wanted = [(names[key], values[-1]) for key, values in query.items()]
    rows = [row for row in master["valueList"]
            if all(name in fields and str(row[fields.index(name)]) == value for name, value in wanted)]
    with STATE.lock:
        made = STATE.made_list is not None
    rows, page = page_of(rows, {"pageSize": 0 if made else first_page_size(template)})
    answer = {key: value for key, value in (template or {}).items() if key not in ("dataTableList", "classInfo")}
    answer.update({"resourceRule": rules, "templateName": tpl, "templateUrl": "/app/%s/template" % urllib.parse.quote(tpl), "tableMapList": tables,
                   "dataTableList": [dict(master, valueList=rows)], "pageInfo": page})
    send_json(handler, answer, "application/x-orvi-list-form+json")


def list_master(handler, tpl, template):
    """The list's master rows and table maps: the made list and its columns
    while the list hook is on, else the stored forms' and the template's."""
    with STATE.lock:
        made = STATE.made_list
    if made is not None:
        return made, [made_table_map(made)]
    return form_list(handler, tpl, [])["dataTableList"][0], list_table_maps(template)


def list_table_maps(template):
    """The template's first table map as a list shows it: the fields placed
    on the sheet (column above 0) side by side from column 1, in the order of
    their columns and then rows; the others keep their columns."""
    tables = ((template or {}).get("tableMapList") or [])[:1]
    if not tables:
        return []
    table = dict(tables[0])
    fields = [dict(field) for field in table.get("fieldMapList") or []]
    placed = sorted((field for field in fields if (field.get("col") or 0) > 0),
                    key=lambda field: (field.get("col"), field.get("row") or 0))
    for col, field in enumerate(placed, 1):
        field["col"] = col
    table["fieldMapList"] = fields
    return [table]


def first_page_size(template):
    """The page size a list of the template starts with: its list settings'
    default page size (50 without one, within 5 to 3000), every row for a
    tree."""
    table = ((template or {}).get("tableMapList") or [{}])[0]
    if table.get("treeKeyField") and table.get("treeParentKeyField"):
        return 0
    config = ((template or {}).get("formListConfig") or {}).get("pageConfig") or {}
    try:
        size = int(config.get("defaultPageSize") or 50)
    except (TypeError, ValueError):
        size = 50
    return min(max(size, 5), 3000)


def page_of(rows, page):
    """The rows of the page asked for and the page info of the answer."""
    size = int(page.get("pageSize") or 0)
    total = len(rows)
    if size <= 0:
        return rows, {"pageIndex": 0, "pageCount": 1, "pageSize": size, "total": total, "isUseRowIndex": False}
    use_row = bool(page.get("isUseRowIndex"))
    start = int(page.get("rowIndex") or 0) if use_row else int(page.get("pageIndex") or 0) * size
    start = max(start, 0)
    count = max((total + size - 1) // size, 1)
    return rows[start:start + size], {"pageIndex": start // size, "pageCount": count, "pageSize": size,
                                      "total": total, "isUseRowIndex": use_row}


NUMBER_TYPES = (1, 2, 5, 6)


def field_types(template):
    """Field name to field type of the template's first table map."""
    tables = (template or {}).get("tableMapList") or [{}]
    return {field.get("name"): field.get("type") for field in tables[0].get("fieldMapList") or []}


def text_of(value):
    return "" if value is None else str(value)


def ordered(value, is_number):
    """A value as the comparisons of its field's type see it."""
    if is_number:
        try:
            return float(value)
        except (TypeError, ValueError):
            return float("-inf")
    return text_of(value)


OPERATORS = {
    0: lambda text, value: text == value,
    1: lambda text, value: text != value,
    6: lambda text, value: text.startswith(value),
    7: lambda text, value: not text.startswith(value),
    8: lambda text, value: text.endswith(value),
    9: lambda text, value: not text.endswith(value),
    10: lambda text, value: value in text,
    11: lambda text, value: value not in text,
    12: lambda text, value: text in value.split(","),
    13: lambda text, value: text == "",
    14: lambda text, value: text != "",
}
COMPARISONS = {2: lambda a, b: a > b, 3: lambda a, b: a >= b, 4: lambda a, b: a < b, 5: lambda a, b: a <= b}


def matches(value, expression, is_number):
    try:
        operator = int(expression.get("operator") or 0)
    except (TypeError, ValueError):
        operator = 0
    compared = text_of(expression.get("value"))
    if operator in COMPARISONS:
        return COMPARISONS[operator](ordered(value, is_number), ordered(compared, is_number))
    return OPERATORS.get(operator, OPERATORS[0])(text_of(value), compared)


def filtered(fields, rows, items, types):
    """Rows that meet every filter item."""
    for item in items:
        name = item.get("filterField")
        index = fields.index(name)
        expressions = item.get("expressionList") or []
        is_number = types.get(name) in NUMBER_TYPES
        rows = [row for row in rows if index < len(row) and meets(row[index], expressions, is_number)]
    return rows


def meets(value, expressions, is_number):
    """The expressions joined by their "isAnd"."""
    result = None
    for expression in expressions:
        match = matches(value, expression, is_number)
        if result is None:
            result = match
        elif expression.get("isAnd"):
            result = result and match
        else:
            result = result or match
    return bool(result)


def sorted_rows(fields, rows, keys, types):
    """Rows in the order of the sort keys, the first key first."""
    for key in reversed([key for key in keys if key.get("field") in fields]):
        name = key.get("field")
        index = fields.index(name)
        is_number = types.get(name) in NUMBER_TYPES

        def sort_key(row, index=index, is_number=is_number):
            value = row[index] if index < len(row) else None
            return (text_of(value) != "", ordered(value, is_number))
        rows = sorted(rows, key=sort_key, reverse=bool(key.get("isDesc")))
    return rows


def list_page(handler, tpl, params):
    with STATE.lock:
        error, hold = STATE.error_next, STATE.hold_next
        STATE.error_next, STATE.hold_next = None, False
    if hold:
        STATE.released.wait(30)
    if error:
        return handler.send_error_body(1, error)
    template = load_template(handler, tpl)
    if template is None:
        return handler.send_error_body(404, "未找到资源[%s]" % handler.path)
    master, tables = list_master(handler, tpl, template)
    fields = master["fieldList"]
    items = params.get("filter") or []
    keys = params.get("sortList") or []
    if not all(isinstance(part, list) and all(isinstance(entry, dict) for entry in part) for part in (items, keys)):
        return handler.send_error_body(400, "queryParams不正确")
    if any(item.get("filterField") not in fields for item in items):
        return handler.send_error_body(2, "未知字段")
    types = field_types(template)
    rows = sorted_rows(fields, filtered(fields, master["valueList"], items, types), keys, types)
    rows, page = page_of(rows, params.get("pageInfo") or {})
    send_json(handler, {"templateUrl": "/app/%s/template" % urllib.parse.quote(tpl),
                        "tableMapList": tables,
                        "dataTableList": [{"tableCaption": master["tableCaption"], "fieldList": fields,
                                           "valueList": rows}],
                        "pageInfo": page, "permissionList": template.get("permissionList") or []})


def run_query(handler, parts, body):
    try:
        params = json.loads(text_parts(handler, body)["queryParams"]["data"].decode("utf-8"))
    except (KeyError, ValueError):
        return handler.send_error_body(400, "queryParams不正确")
    if len(parts) == 2 and isinstance(params, dict):
        return list_page(handler, parts[1], params)
    if len(parts) != 1:
        return handler.send_error_body(404, "未找到资源[%s]" % handler.path)
    listed = form_list(handler, str(params.get("templateName", "")) if isinstance(params, dict) else "", [])
    send_json(handler, {"queryParams": params, "dataTableList": listed["dataTableList"]})


# The keys of a designer page that are no part of the template.
DESIGN_PAGE_KEYS = ("resourceRule", "url", "templateUrl")


def design_page(tpl, template):
    import design_pages  # it imports this module
    page = dict(template)
    page.update({"url": "/app/%s/design" % urllib.parse.quote(tpl),
                 "templateUrl": design_pages.source_binding({})["templateUrl"]})
    return page


# Templates designed by another designer than the sheet one: name to the
# design page's content type. Their style file is read by its id.
DESIGN_TYPES = {}


def design(handler, tpl, body, rules):
    if handler.command != "POST":
        template = load_template(handler, tpl)
        if template is None:
            return handler.send_error_body(404, "模板[%s]不存在" % tpl)
        page = design_page(tpl, template)
        page["resourceRule"] = rules
        if tpl in DESIGN_TYPES and page.get("styleFileId") and not page.get("styleFileUrl"):
            page["styleFileUrl"] = "style/" + str(page["styleFileId"])
        return send_json(handler, page, DESIGN_TYPES.get(tpl, "application/x-orvi-design-form+json"))
    parts = text_parts(handler, body)
    try:
        template = json.loads(parts["formJson"]["data"].decode("utf-8"))
    except (KeyError, ValueError):
        return handler.send_error_body(400, "formJson不正确")
    if not isinstance(template, dict):
        return handler.send_error_body(400, "formJson不正确")
    for key in DESIGN_PAGE_KEYS:
        template.pop(key, None)
    store = store_of(handler)
    with store.lock, store.connect() as db:
        row = db.execute("SELECT id, version, json FROM biz_templates WHERE name = ?", (tpl,)).fetchone()
        template_id, version = (row[0], row[1] + 1) if row else (None, 1)
        # What the platform keeps of its own (the allowed layouts, the style
        # file's place) stays when the post leaves it out.
        template = dict(json.loads(row[2]), **template) if row else template
        template_id = db.execute("INSERT OR REPLACE INTO biz_templates (id, name, version, json) VALUES (?, ?, ?, ?)",
                                 (template_id, tpl, version, json.dumps(template, ensure_ascii=False))).lastrowid
        if "file" in parts:
            if not template.get("styleFileId") or str(template["styleFileId"]) == "0":
                template["styleFileId"] = str(template_id)
            # Forms then read the saved file, never a cached fixture of the old address.
            template["styleFileUrl"] = "style/" + str(template["styleFileId"])
            db.execute("UPDATE biz_templates SET json = ? WHERE id = ?",
                       (json.dumps(template, ensure_ascii=False), template_id))
            db.execute("INSERT OR REPLACE INTO biz_styles (template, style_id, data) VALUES (?, ?, ?)",
                       (tpl, str(template["styleFileId"]), parts["file"]["data"]))
    send_json(handler, design_page(tpl, load_template(handler, tpl)))


def fixture_style(tpl):
    """The bytes of the template's style file that the build made, or None."""
    return built_fixture(FIXTURE_STYLES.get(tpl))


def built_fixture(name):
    """The bytes of a style file that the build made, or None."""
    folder = os.environ.get("QUILL_BUILT_FIXTURES", "")
    if not name or not folder:
        return None
    try:
        with open(os.path.join(folder, name), "rb") as file:
            return file.read()
    except OSError:
        return None


def saved_style(handler, tpl, style_id):
    """The style file a designer save stored under the id, or None."""
    with store_of(handler).lock, store_of(handler).connect() as db:
        row = db.execute("SELECT data FROM biz_styles WHERE template = ? AND style_id = ?",
                         (tpl, str(style_id))).fetchone()
    return None if row is None else bytes(row[0])


def send_fixture_style(handler, tpl, name):
    if name in NAMED_FIXTURE_STYLES:
        data = built_fixture(NAMED_FIXTURE_STYLES[name])
        if data is None:
            return handler.send_body(404, b"Not Found")
        return handler.send_body(200, data, "application/octet-stream")
    template = load_template(handler, tpl)
    data = fixture_style(tpl)
    with STATE.lock:
        fallback = STATE.style_fallback
    # A designer save keeps its style by id only: the fixture no longer answers.
    if (data is None or template is None or template.get("styleFileUrl") != "files/" + name or fallback
            or saved_style(handler, tpl, template.get("styleFileId")) is not None):
        return handler.send_body(404, b"Not Found")
    etag = '"%s"' % hashlib.sha1(data).hexdigest()
    headers = [("ETag", etag), ("Cache-Control", "max-age=3600")]
    if handler.headers.get("If-None-Match") == etag:
        return handler.send_body(304, b"", None, headers)
    handler.send_body(200, data, "application/octet-stream", headers)


def send_style(handler, tpl, style_id):
    with STATE.lock:
        by_id = STATE.style_id_only or STATE.style_fallback
    data = fixture_style(tpl) if by_id and style_id == ID_ONLY_STYLE else saved_style(handler, tpl, style_id)
    if data is None:
        return handler.send_body(404, b"Not Found")
    handler.send_body(200, data, "application/octet-stream")


def test_view(handler, parts, query, rules):
    page = {"resourceRule": rules, "caption": "/".join(parts[1:])}
    try:
        extra = json.loads(query.get("extra", ["{}"])[0])
    except ValueError:
        return handler.send_body(400, b"extra must be a JSON object")
    if isinstance(extra, dict):
        page.update(extra)
    send_json(handler, page, TEST_VIEW_TYPE)
