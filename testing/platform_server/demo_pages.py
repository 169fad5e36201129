"""The demo application of `make run`: an HTML-only home page that links to
the client's own scheme, a greeting page and a missing one.

  /         "栖格演示平台", links to quillgrid://127.0.0.1:<port>/hello and
            .../missing (with --demo also "销售订单 SO0001", .../app/销售订单/1,
            "销售订单 SO0002" and "销售订单 SO0003", .../2 and .../3,
            "SO0002 的进度", its progress page .../2/progress,
            "数据接口 合同编号", the designer page .../app/dataspec/func_code1,
            "数据接口 付款方式" and "数据接口 地区", .../app/dataspec/func_singlelist1
            and .../app/dataspec/func_tree1,
            "数据接口 商品列表", the list select designer .../app/dataspec/func_list1,
            "新建销售订单", the blank form .../app/销售订单/new,
            "销售订单列表", .../app/销售订单/list, "销售统计",
            .../app/销售统计/list (query_stats.py),
            "客户档案 C0001", .../app/客户档案/1, "客户档案列表", its list
            .../app/客户档案/list, "呼叫中心工具栏",
            .../app/callcenter/toolbar, "计划任务 每日销售汇总",
            .../app/计划任务/1, "图形订单 SO0100", the first shape
            form of shape_forms.py, whose button 审核 runs its handler,
            "应用导航", .../app/catalog, "设计 销售订单", the template
            designer on .../app/销售订单/design (its "填表公式(n)" opens the
            client formula editor on the order's formula), "设计 客户档案", the
            space layout designer on .../app/客户档案/design, "数据接口目录",
            the same template designer, whose "数据接口(3)" opens the
            catalogue of the data interfaces (the global ones, the
            template's own, and those of every other template owning
            some, data_interfaces.py), "流程定义 销售订单审批", the
            process designer on .../design/销售订单审批 (process_rules.py),
            under "系统管理" "邮件设置",
            .../admin/service/mail, "EDI设置", .../admin/edi/1,
            "验证码服务", .../admin/service/verificode, "应用超时配置",
            .../admin/service/apptimeout, and "呼叫中心服务",
            .../admin/service/ivr, "外部表单 订单表" and "看板 销售看板",
            the designers of foreign_sources.py, "API数据源 ERP", the
            registration of api_sources.py, "数据库数据源 销售库", that
            of foreign_sources.py, "代理模板 客户", the proxy template
            designer of api_sources.py, and
            under "文档" "文档中心", the folder 合同 of file_records.py);
            406 unless the Accept header takes text/html
  /hello    "你好", linking "quillgrid://home"
  /missing  404 text/plain
  /help/video, /help/document, /help/question
            the help pages "视频教程", "帮助文档", "我要提问" that the demo
            settings (scripts/demo-settings.sh) give the designers

With --demo the application's login /app/login (app_login.py) is the
demo's: its form logs in as u1 without inputs and goes on to /, and the
session names the user 王五 (DEMO_LOGIN).

With --demo (prepare) the server also holds the sales application: the
template 销售订单 as its fixture has it, whose client formula adds the
toolbar button "s_save" ("保存") and the shortcut "Ctrl+S", each running one
"saveForm" step, the buttons "s_exportExcel" ("导出Excel", one "exportToExcel"
step), "b_saveFile" ("保存到文件", "saveFormToFile") and "b_loadFile"
("加载表单文件", "loadFormFromFile"), the files chosen in their dialogs, and whose 联系人, filled from 客户's list, can be typed too
(the fill does not lock it); 客户's list select "客户列表" takes typing and
the dialog and answers the customers 华为, ACME and 中兴 with their 联系人,
searched by both, a choice filling 客户 and 联系人; its forms 1 to 3 in place of the fixture's 5001, form 1
holding the fixture's data (the master record's object id is the form's);
the catalogue folder 销售 (id "13", a green left-bar skin) holding the
entries 销售订单 (its list) and 新建销售订单 (a blank form, /app/销售订单/new),
the navigation page's class the catalogue class 目录树 (catalog_tree.py);
and the conversation "demo1" (销售部) with three messages.

It also holds the template 客户档案 as its fixture has it, with the order's
"保存" button and Ctrl+S, the form code field 客户编号, the template number
"KH", the catalogue 销售 (its entry "1004" in the folder) and the style
file customer_archive.qgs (files/, the space layout "treeSpace": the unit
view 客户信息 of sheet1, the master fields, docked at the top, and 联系人 of
sheet2, the detail table, in the client panel); its forms 1 (C0001 华为,
two contacts), 2 (C0002 中兴, one) and 3 (C0003 ACME, one), the customers
of the three sales orders.

销售订单's master table also has the state field 已发货 (f7, set by hand,
"发货"/"取消发货"), added to a data folder that lacks it.

The list page of 销售订单 (/app/销售订单/list, "销售订单列表" on the home page)
shows the selected order's detail tables and links the list of its
customer: 客户档案 whose 客户名称 (f2) is the order's 客户; a double click on
an order or its button "编辑" opens it, "刷新" reloads the list; "快捷修改"
edits cells in place, "多选" shows the check column, "删除" deletes the
selected orders, "批量导入" opens the batch save dialog, and "发货" sets
已发货 (added to a data folder that lacks them). Beside it the category tree
"客户" (the template's tree interface func_tree_customer: 华为, ACME and 中兴
under the client's 全部) filters the orders by 客户.

On save the order's business formula "汇总金额" runs as the platform runs
it: 金额合计 becomes the sum of the details' 金额, stored and echoed.

The order has a task workflow (部门经理审批, 财务审批, 总经理审批, the
state in 状态; workflow_pages.py applies its actions); SO0002 waits at
部门经理审批. The order's toolbar button "审批" opens the approval dialog
审批单 for task T1 as a dialog, which stores the approval and hands its
record back; the order then commits an 审批记录 (订单编号, 审批结果, 审批意见,
退回任务) from it, whose save (its business formula "签核订单") signs the
order's workflow as 王五 (u1) with the server's time: 通过 "yes", 不通过 "no",
the waiting step's state, or without one a new step.

And the scheduled task 1 of 计划任务, "每日销售汇总": daily, every day from
2024-05-15 08:00:00, repeated every hour for 12 hours, without expiry,
enabled, running the job of 销售订单 (the columns a daily task leaves
unset are null).

And the mail service's account and the EDI channel 1 of admin_services.py.

And the document centre of file_records.py: the folder 合同 holding 报价单.xlsx,
合同.docx and the folder 2024.
And the home page's link "栖格应用" to the folder page .../app/folders of
folder_pages.py, where 销售 opens with its default template 销售订单 and the
top folder also holds the empty folder 草稿.
And the link "文件夹设置 销售" to the record of the folder 销售 (.../app/folder/13),
which opens as the folder property dialog.

And the console's application list /console/applist ("应用列表", the
client's quillgrid://applist), where the member login goes on success
when the client names no home of its own: an HTML page linking each
application of the server (APPS) by its name to its login, which logs in
as 王五 and goes on to the home page; 406 unless the Accept header takes
text/html.

  /_test/demo?detailRows=N  form 1's 订单明细 becomes N made rows (商品 "商品<i>",
                            数量 i % 9 + 1, 单价 i % 50 + 0.5, 金额 their
                            product, object ids from "20000"); {"rows": N}
"""
import json
import os

import app_login
import admin_services
import biz_forms
import catalog_tree
import data_interfaces
import file_records
import design_pages
import folder_pages
import process_rules
import query_stats
import shape_forms
import workflow_pages

HOME = """<html><head><meta charset="utf-8"><title>栖格演示平台</title></head><body>
<h1>栖格演示平台</h1>
<p><a href="quillgrid://127.0.0.1:{port}/hello">你好</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/missing">缺失的页面</a></p>
{demo}</body></html>"""

DEMO_LINK = """<p><a href="quillgrid://127.0.0.1:{port}/app/销售订单/1">销售订单 SO0001</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/销售订单/2">销售订单 SO0002</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/销售订单/3">销售订单 SO0003</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/销售订单/2/progress">SO0002 的进度</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/销售订单/new">新建销售订单</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/销售订单/list">销售订单列表</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/销售统计/list">销售统计</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/客户档案/1">客户档案 C0001</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/客户档案/list">客户档案列表</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/callcenter/toolbar">呼叫中心工具栏</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/计划任务/1">计划任务 每日销售汇总</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/图形订单/{shape_order}">图形订单 SO0100</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/图形订单/design">设计页面 图形订单</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/catalog">应用导航</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/folders">栖格应用</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/folder/13">文件夹设置 销售</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/销售订单/design">设计 销售订单</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/客户档案/design">设计 客户档案</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/销售订单/design">数据接口目录</a>(设计 销售订单, 工具栏 模板 › 数据接口)</p>
<p><a href="quillgrid://127.0.0.1:{port}/app/dataspec/func_code1">数据接口 合同编号</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/design/销售订单审批?type=application%2Fx-orvi-processrule">流程定义 销售订单审批</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/dataspec/func_singlelist1">数据接口 付款方式</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/dataspec/func_tree1">数据接口 地区</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/app/dataspec/func_list1">数据接口 商品列表</a></p>
<h2>系统管理</h2>
<p><a href="quillgrid://127.0.0.1:{port}/admin/service/mail">邮件设置</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/edi/1">EDI设置</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/service/verificode">验证码服务</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/service/apptimeout">应用超时配置</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/service/ivr">呼叫中心服务</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/userpassword">修改密码</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/role/1">角色 销售员</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/privilege/销售">模块权限 销售</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/dbsource/订单表">外部表单 订单表</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/pinboard/销售看板">看板 销售看板</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/organization">组织机构</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/account/new">新建用户</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/account/101">用户 张三</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/apisource/ERP">API数据源 ERP</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/dbregister/销售库">数据库数据源 销售库</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/admin/apitemplate/客户">代理模板 客户</a></p>
"""

# The applications of the console's list: (name, login path, what it holds).
APPS = [("栖格演示平台", "/app/login", "销售订单、客户档案、审批与系统管理")]

APP_LIST = """<html><head><meta charset="utf-8"><title>应用列表</title></head><body>
<h1>应用列表</h1>
<ul>
{apps}</ul>
</body></html>"""

APP_ITEM = """<li><a href="quillgrid://127.0.0.1:{port}{path}">{name}</a> {about}</li>
"""

HELLO = """<html><head><meta charset="utf-8"><title>你好</title></head><body>
<h1>你好</h1>
<p><a href="quillgrid://home">返回首页</a></p>
</body></html>"""

TEMPLATE = "销售订单"
SAVE_BLOCK = "保存"
CUSTOMERS = "客户档案"
TASKS = "计划任务"
TASK_COLUMNS = ["m_name", "m_enabled", "m_start_date_time", "m_expiration_time", "m_task_interval",
                "m_task_duration", "m_type", "m_interval", "m_months_of_year", "m_days_of_month",
                "m_include_last_day", "m_weeks_of_month", "m_days_of_week", "m_template"]
DAILY_SALES_TASK = ["每日销售汇总", True, "2024-05-15 08:00:00", "", 60, 720, "Day", 1, None, None, None, None, None,
                    "销售订单"]

# (form id, master values f1, f2, contact rows (姓名, 电话, object id))
CUSTOMER_FORMS = [
    (1, ["C0001", "华为"], [("张伟", "0755-28780001", "9301"), ("李娜", "0755-28780002", "9302")]),
    (2, ["C0002", "中兴"], [("王强", "0755-26770001", "9401")]),
    (3, ["C0003", "ACME"], [("Alice", "+1-555-0100", "9501")]),
]

# (form id, master values f1..f5, detail rows (商品, 数量, 单价, 金额, object id))
OTHER_FORMS = [
    (2, ["SO0002", "ACME", "Alice", 45414, 300.0], [("显示器", 1, 300, 300, "9101")]),
    (3, ["SO0003", "中兴", "李雷", 45415, 150.0], [("耳机", 3, 30, 90, "9201"), ("网线", 6, 10, 60, "9202")]),
]


# The help pages of the demo settings' [Help] entries.
HELP_PAGES = {"/help/video": "视频教程", "/help/document": "帮助文档", "/help/question": "我要提问"}


def handles(path):
    return path in ("/", "/hello", "/missing", "/console/applist") or path in HELP_PAGES


def route(handler, path):
    if path == "/missing":
        return handler.send_body(404, b"Not Found", "text/plain")
    if path in HELP_PAGES:
        page = "<html><head><title>{0}</title></head><body><h1>{0}</h1></body></html>".format(HELP_PAGES[path])
        return handler.send_body(200, page.encode("utf-8"), "text/html; charset=utf-8")
    if "text/html" not in (handler.headers.get("Accept") or ""):
        return handler.send_body(406, b"Not Acceptable", "text/plain")
    port = handler.server.server_address[1]
    if path == "/console/applist":
        apps = "".join(APP_ITEM.format(port=port, path=app_path, name=name, about=about)
                       for name, app_path, about in APPS)
        return handler.send_body(200, APP_LIST.format(apps=apps).encode("utf-8"), "text/html; charset=utf-8")
    demo = DEMO_LINK.format(port=port, shape_order=shape_forms.order_id()) if handler.server.demo else ""
    if handler.server.demo:
        demo += file_records.demo_links(port)
    page = HOME.format(port=port, demo=demo) if path == "/" else HELLO
    handler.send_body(200, page.encode("utf-8"), "text/html; charset=utf-8")


def prepare(server):
    """Seeds the sales application into a store the other modules seeded,
    once per data folder; the messages at every start, as the message
    service forgets them."""
    server.demo = True
    process_rules.DEMO = True
    design_pages.STATE.reset()
    biz_forms.SAVE_FORMULAS[SUM_BLOCK] = sum_amounts
    biz_forms.SAVE_FORMULAS[SIGN_BLOCK] = sign_order
    store = server.store
    with store.lock, store.connect() as db:
        if not db.execute("SELECT COUNT(*) FROM biz_forms WHERE template = ? AND id = 1", (TEMPLATE,)).fetchone()[0]:
            add_save_steps(db)
            add_file_steps(db)
            add_style_print_blocks(db)
            unlock_contact(db)
            key_order_number(db)
            show_order_list(db)
            add_approval(db)
            seed_forms(db)
            seed_catalog(db)
        if not db.execute("SELECT COUNT(*) FROM biz_forms WHERE template = ?", (CUSTOMERS,)).fetchone()[0]:
            seed_customers(db)
            add_save_steps(db, CUSTOMERS)
        add_shipped_state(db)
        add_list_actions(db)
        add_customer_list(db)
        add_file_blocks(db)
        add_record_sign(db)
        if not db.execute("SELECT COUNT(*) FROM biz_forms WHERE template = ?", (TASKS,)).fetchone()[0]:
            seed_tasks(db)
    reserve_order_numbers(store)
    shape_forms.prepare_demo(store)
    catalog_tree.prepare_demo(store)
    query_stats.seed_demo(store)
    folder_pages.prepare_demo(store)
    seed_messages(server.msg)
    app_login.DEMO.update(DEMO_LOGIN)
    admin_services.seed_demo(store)
    file_records.prepare_demo(store)


SHIPPED_FIELD = {"caption": "已发货", "name": "f7", "type": 3, "fieldKind": "stateField",
                 "doCaption": "发货", "cancelCaption": "取消发货", "triggerType ": "byManual"}


def add_shipped_state(db):
    """The order's state field 已发货, set by hand on the form or from the
    list, unless the template has it already."""
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
    template = json.loads(row[0])
    fields = template["tableMapList"][0]["fieldMapList"]
    if any(field.get("name") == SHIPPED_FIELD["name"] for field in fields):
        return
    fields.append(dict(SHIPPED_FIELD))
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))


# The list's row actions: quick edit, the multi-check column, deleting the
# selected orders and the batch save dialog, by their system blocks, with
# the image indexes of their commands (-1: none).
LIST_ACTION_BUTTONS = [("s_quickEdit", "快捷修改", "quickEdit", 41),
                       ("s_toggleFormListMultiCheck", "多选", "toggleCheckFlagColVisible", -1),
                       ("s_delete", "删除", "delFormlistForm", 36), ("s_batchImport", "批量导入", "batchImport", 6)]


def add_list_actions(db):
    """The list's row-action buttons, unless the template has them already."""
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
    template = json.loads(row[0])
    events = template.setdefault("clientFormula", {"version": 1}).setdefault("eventList", [])
    if any((event.get("triggerObjList") or {}).get("name") == "s_quickEdit" for event in events):
        return
    events.extend({"triggerEvent": "onFormListToolBarBtnClick",
                   "triggerObjList": {"name": name, "caption": caption, "visible": True, "enabled": True,
                                      "imageIndex": image},
                   "codeBlockList": [block]} for name, caption, block, image in LIST_ACTION_BUTTONS)
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))


def add_save_steps(db, name=TEMPLATE):
    """The template's "保存" button and Ctrl+S, each saving the form."""
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (name,)).fetchone()
    template = json.loads(row[0])
    formula = template.setdefault("clientFormula", {"version": 1})
    formula.setdefault("codeBlockList", []).append(
        {"codeTemplateType": "singleProcedureBlock", "caption": SAVE_BLOCK,
         "procedure": {"name": "saveForm", "caption": "保存"}})
    formula.setdefault("eventList", []).extend([
        {"triggerEvent": "onToolBarBtnClick",
         "triggerObjList": {"name": "s_save", "caption": "保存", "visible": True, "enabled": True, "imageIndex": 0},
         "codeBlockList": [SAVE_BLOCK]},
        {"triggerEvent": "onFormShortCut", "triggerObjList": {"name": "k_save", "shortCut": "Ctrl+S"},
         "codeBlockList": [SAVE_BLOCK]}])
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False), name))


# (button name, caption, block caption, procedure, image index) of the file
# toolbar buttons; the pictures of 导出Excel and 批量导入 suit saving to and
# loading from a file.
FILE_BUTTONS = [
    ("s_exportExcel", "导出Excel", "导出Excel", {"name": "exportToExcel", "caption": "导出Excel"}, 7),
    ("b_saveFile", "保存到文件", "保存到文件", {"name": "saveFormToFile", "caption": "保存表单到文件", "fileName": ""}, 7),
    ("b_loadFile", "加载表单文件", "加载表单文件",
     {"name": "loadFormFromFile", "caption": "加载本地表单文件", "fileName": ""}, 6),
]


def add_file_steps(db):
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
    template = json.loads(row[0])
    formula = template.setdefault("clientFormula", {"version": 1})
    for name, caption, block, procedure, image in FILE_BUTTONS:
        formula.setdefault("codeBlockList", []).append(
            {"codeTemplateType": "singleProcedureBlock", "caption": block, "procedure": procedure})
        formula.setdefault("eventList", []).append(
            {"triggerEvent": "onToolBarBtnClick",
             "triggerObjList": {"name": name, "caption": caption, "visible": True, "enabled": True,
                                "imageIndex": image},
             "codeBlockList": [block]})
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))


# Blocks of the style and print procedures, for the logic designer to open:
# the one-grid layout's grid is "main".
STYLE_PRINT_BLOCKS = [
    ("打印订单", {"name": "print", "caption": "打印订单", "documentName": "\"销售订单\"", "printType": "Sequence",
                 "printerLabel": "票据打印机", "isNotShowDialog": False,
                 "printList": [{"viewAreaName": "main", "pageNumberType": "Series"}]}),
    ("预览订单", {"name": "preview", "caption": "预览订单", "documentName": "\"销售订单\"", "previewList": ["main"]}),
    ("明细行底色", {"name": "setDataRowStyle", "caption": "明细行底色", "target": {"name": "tableDefine1"},
                  "matchType": "all", "style": {"bgColor": "0xE0FFFF"}}),
    ("明细数量加粗", {"name": "setDataRowCellStyle", "caption": "明细数量加粗", "target": {"name": "tableDefine1"},
                    "matchType": "all",
                    "cellStyleConfig": [{"fieldName": "f2", "style": {"font": {"bold": True, "italic": False}}}]}),
    ("客户标红", {"name": "setDataCellStyle", "caption": "客户标红",
                 "styleList": [{"field": "本表单.客户", "style": {"font": {"color": "0xFF"}}}]}),
]


def add_style_print_blocks(db):
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
    template = json.loads(row[0])
    blocks = template.setdefault("clientFormula", {"version": 1}).setdefault("codeBlockList", [])
    for caption, procedure in STYLE_PRINT_BLOCKS:
        blocks.append({"codeTemplateType": "singleProcedureBlock", "caption": caption, "procedure": procedure})
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))


# 客户's list select "客户列表": the customers of 客户档案 with their first
# contacts, searched by both as the user types into 客户 (or picked in the
# dialog); a choice fills 客户 and 联系人.
CUSTOMER_ROWS = [["华为", "张伟"], ["ACME", "Alice"], ["中兴", "王强"]]


def add_customer_list(db):
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
    template = json.loads(row[0])
    for interface in template.get("functions", {}).get("itemList", []):
        if interface.get("name") == "func_list2":
            interface["rowList"] = CUSTOMER_ROWS
            # Its source as the designer writes it: the order's own master
            # table, so that opening the designer changes nothing.
            interface.setdefault("srcTableList", {"version": 3, "tableList": [{"table": "本模板"}]})
            for field in interface["fieldList"]:
                field["isSupportFuzzySearch"] = True
    spec = next(field for field in template["tableMapList"][0]["fieldMapList"] if field["caption"] == "客户")["dataSpec"]
    spec["inputMode"] = ["keyboard", "dialogSelect"]
    spec["fillConfig"]["customFillList"] = [
        {"srcExpression": "数据源." + caption, "destFieldCaption": dest, "assignType": "value", "editable": False,
         "isSilent": False} for caption, dest in (("名称", "客户"), ("联系人", "联系人"))]
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))


def unlock_contact(db):
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
    template = json.loads(row[0])
    for table in template["tableMapList"]:
        for field in table["fieldMapList"]:
            for fill in field.get("dataSpec", {}).get("fillConfig", {}).get("customFillList", []):
                if fill["destFieldCaption"] == "联系人":
                    # The fill item's "editable" is its destination-locked flag.
                    fill["editable"] = False
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))


def key_order_number(db):
    """The order number is the order's key, so that the designer saves the
    template without asking for one."""
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
    template = json.loads(row[0])
    master = template["tableMapList"][0]
    for field in master["fieldMapList"]:
        if field["caption"] == master["formCodeFieldCaption"]:
            field["isPrimaryKey"] = True
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))


# The sales orders' list: details below, and the list of the order's customer.
ORDER_LIST_CONFIG = {"caption": "销售订单列表", "isShowDetail": True, "isDontShowZero": True,
                     "linkedFormList": [{"templateName": CUSTOMERS, "caption": "客户档案",
                                         "joinOnList": [{"selfField": "客户", "linkedField": "f2"}]}]}


# The list's own events: a double click or 编辑 opens the order, 刷新 reloads.
ORDER_LIST_EVENTS = [
    {"triggerEvent": "onFormListRowDbClick", "codeBlockList": ["openFormlistForm"]},
    {"triggerEvent": "onFormListToolBarBtnClick",
     "triggerObjList": {"name": "s_edit", "caption": "编辑", "visible": True, "enabled": True, "imageIndex": 16},
     "codeBlockList": ["openFormlistForm"]},
    {"triggerEvent": "onFormListToolBarBtnClick",
     "triggerObjList": {"name": "s_refresh", "caption": "刷新", "visible": True, "enabled": True, "imageIndex": 19},
     "codeBlockList": ["refresh"]},
]


# The orders' category tree "客户": the customers of a tree interface of the
# template, each filtering the list's field f2 by its caption.
CUSTOMER_TREE = {"type": 4, "name": "func_tree_customer", "caption": "客户", "ownerId": "self",
                 "ownerName": TEMPLATE, "treeNodes": [["C0001", "华为", []], ["C0003", "ACME", []],
                                                      ["C0002", "中兴", []]]}


def customer_tree_define(template_id):
    source = {"type": "templateFunction", "functionType": 4, "functionName": CUSTOMER_TREE["name"],
              "functionCaption": CUSTOMER_TREE["caption"], "templateId": template_id, "templateName": TEMPLATE}
    return {"version": 1, "width": 160,
            "itemList": [{"caption": "客户", "size": {"value": 1, "unit": "scale"}, "isCascadeQuery": True,
                          "isMultiSelect": False, "explandLevel": -1, "srcObject": source,
                          "filterDefineList": [{"sourceTreeLevel": 0, "sourceExpression": "value",
                                                "filterField": "f2"}]}]}


def show_order_list(db):
    row = db.execute("SELECT id, json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
    template = json.loads(row[1])
    template["formListConfig"] = dict(ORDER_LIST_CONFIG, sortTreeDefine=customer_tree_define(str(row[0])))
    template.setdefault("functions", {}).setdefault("itemList", []).append(CUSTOMER_TREE)
    # Columns wide enough for their captions and their headers' sort buttons.
    for field in template["tableMapList"][0]["fieldMapList"]:
        field["width"] = 100
    template.setdefault("clientFormula", {"version": 1}).setdefault("eventList", []).extend(ORDER_LIST_EVENTS)
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))


# The order's task workflow; SO0002 waits at its first task, and its
# button 审批 records an approval through the dialog 审批单 for that task,
# then commits an 审批记录 of the order from the record the dialog returns.
ORDER_TASKS = {"enable": True, "summaryExpress": "本表单.订单编号", "version": 2, "type": "simple",
               "taskList": {"itemList": [{"caption": "部门经理审批", "actionType": "review", "userAccount": "a1"},
                                         {"caption": "财务审批", "actionType": "review", "userAccount": "a2"},
                                         {"caption": "总经理审批", "actionType": "review", "userAccount": "a3"}],
                            "stateField": "本表单.状态"}}
WAITING_ORDER = 2
WAITING_WORKFLOW = {"creator": "admin", "stateId": 0, "currentStep": 1,
                    "actionList": ["simpleSign", "addCarbonCopy", "undo"],
                    "stateList": [{"id": 1, "step": 0, "actionType": "review", "status": "start",
                                   "operatorAccount": "admin", "operatorName": "管理员", "creatorAccount": "admin",
                                   "creatorName": "管理员", "comment": "", "opreateDateTime": "2024-05-02 09:00:00",
                                   "createDateTime": "2024-05-02 09:00:00"},
                                  {"id": 2, "step": 1, "actionType": "review", "status": "",
                                   "operatorAccount": "a1", "operatorName": "a1", "creatorAccount": "admin",
                                   "creatorName": "管理员", "comment": "", "opreateDateTime": "",
                                   "createDateTime": "2024-05-02 09:00:00"}]}
APPROVE_BLOCK = "审批"
# A graph block: the commit runs below the dialog, once for the record the
# dialog hands back, which its values reach as 审批.<caption>.
APPROVE_STEPS = {"codeTemplateType": "graphcBlock", "caption": APPROVE_BLOCK, "start": "execute1",
                 "linkList": [{"source": "execute1", "target": "execute2", "seq": 1}], "executeList": [
    {"condition": "", "name": "execute1",
     "procedure": {"name": "newForm", "caption": "审批", "varName": "审批", "commandConfig": {
         "type": "newForm", "fileName": "审批单", "target": "dlg",
         "paramBindList": [{"param": "initValueList", "value": '"{""m_task_id"":""T1""}"'}],
         "result": {"type": "selfForm", "className": "审批单", "filter": ""}}}},
    {"condition": "", "name": "execute2",
     "procedure": {"name": "commitNewForm", "caption": "审批记录", "templateName": "审批记录",
                   "initValueList": [{"param": "m_order_code", "value": "本表单.订单编号"},
                                     {"param": "m_result", "value": "审批.审批结果"},
                                     {"param": "m_comment", "value": "审批.审批意见"},
                                     {"param": "m_return_task", "value": "审批.退回任务"}]}}]}


def add_approval(db):
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
    template = json.loads(row[0])
    template["workflowDefine"] = ORDER_TASKS
    formula = template.setdefault("clientFormula", {"version": 1})
    formula.setdefault("codeBlockList", []).append(APPROVE_STEPS)
    formula.setdefault("eventList", []).append(
        {"triggerEvent": "onToolBarBtnClick",
         "triggerObjList": {"name": "b_approve", "caption": "审批", "visible": True, "enabled": True,
                            "imageIndex": 118},
         "codeBlockList": [APPROVE_BLOCK]})
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))


def fixture_form():
    with open(os.path.join(biz_forms.FIXTURES, "sales_order.form.json"), encoding="utf-8") as file:
        form = json.load(file)
    form.pop("classInfo", None)
    return form


ORDER_NUMBER_RULE = "func_code1"


def reserve_order_numbers(store):
    """The order number rule goes on after the stored orders' numbers, as
    the platform's sequence does once it gave them: a new order gets the
    next number, not that of SO0001."""
    with store.lock, store.connect() as db:
        template_id = db.execute("SELECT id FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()[0]
        forms = [json.loads(row[0]) for row in
                 db.execute("SELECT json FROM biz_forms WHERE template = ?", (TEMPLATE,)).fetchall()]
    numbers = [0]
    for form in forms:
        master = table_of(form, TEMPLATE)
        code = str(master["valueList"][0][master["fieldList"].index("f1")]) if master["valueList"] else ""
        digits = code[len("SO"):]
        if code.startswith("SO") and digits.isdigit():
            numbers.append(int(digits))
    data_interfaces.STATE.restart_number((str(template_id), ORDER_NUMBER_RULE), max(numbers) + 1)


def table_of(form, caption):
    return next(table for table in form["dataTableList"] if table["tableCaption"] == caption)


def seed_forms(db):
    db.execute("DELETE FROM biz_forms WHERE template = ?", (TEMPLATE,))
    first = fixture_form()
    master = table_of(first, TEMPLATE)
    master["valueList"][0][master["fieldList"].index(biz_forms.ID_COLUMN)] = "1"
    store_form(db, 1, first)
    for form_id, values, rows in OTHER_FORMS:
        form = fixture_form()
        form.pop("workflow", None)
        # New orders, saved once.
        form["orviVersion"] = 1
        master = table_of(form, TEMPLATE)
        master["valueList"] = [values + [str(form_id), 1, False]]
        table_of(form, "订单明细")["valueList"] = [list(row[:4]) + [row[4], order + 1]
                                                 for order, row in enumerate(rows)]
        if form_id == WAITING_ORDER:
            form["workflow"] = WAITING_WORKFLOW
        store_form(db, form_id, form)


def store_form(db, form_id, form):
    db.execute("INSERT INTO biz_forms (id, template, version, json) VALUES (?, ?, ?, ?)",
               (form_id, TEMPLATE, form["orviVersion"], json.dumps(form, ensure_ascii=False)))


SALES_SKIN = {"leftBar": {"tree": {"body": {"background-color": "#2E8B57", "color": "#FFFFFF"},
                                    "active": {"background-color": "#3CB371"},
                                    "hover": {"background-color": "#48C080"}},
                           "splitter": {"background-color": "#2E8B57", "width": 4}}}


def seed_catalog(db):
    position = db.execute("SELECT position FROM catalog_nodes WHERE id = '1001'").fetchone()[0]
    db.execute("INSERT INTO catalog_nodes VALUES ('13', '1', ?, 1, ?)",
               (position, json.dumps({"caption": "销售", "styleFileData": json.dumps(SALES_SKIN)},
                                     ensure_ascii=False)))
    # The order's entry opens its list: the application picture of a list,
    # which the template's header carries too, so that an order's tab shows it.
    keys = json.loads(db.execute("SELECT json FROM catalog_nodes WHERE id = '1001'").fetchone()[0])
    keys["imageIndex"] = 2
    db.execute("UPDATE catalog_nodes SET parent_id = '13', json = ? WHERE id = '1001'",
               (json.dumps(keys, ensure_ascii=False),))
    template = json.loads(db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()[0])
    template["imageIndex"] = keys["imageIndex"]
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))
    db.execute("INSERT INTO catalog_nodes VALUES ('1005', '13', ?, 0, ?)",
               (position, json.dumps({"caption": "新建销售订单", "templateName": TEMPLATE,
                                      "classTemplateName": "template", "isShowInCatalog": True,
                                      "href": "/app/销售订单/new", "target": "_blank"}, ensure_ascii=False)))


def seed_customers(db):
    """客户档案 as a space layout form of two sheets, with its forms."""
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (CUSTOMERS,)).fetchone()
    template = json.loads(row[0])
    template.update({"templateCode": "KH", "catalogCaption": "销售", "catalogId": "13",
                     "styleFileId": "customer1", "styleFileUrl": "files/customer_archive.qgs",
                     "styleFileType": "vorn", "permissionList": ["query", "update", "create"]})
    master, contacts = template["tableMapList"]
    master["formCodeFieldCaption"] = "客户编号"
    for field in master["fieldMapList"]:
        field["gridName"] = "sheet1"
    # The contacts start under their headings at the top of their own sheet.
    contacts.update({"gridName": "sheet2", "gridRange": "1;2;2;6"})
    for field in contacts["fieldMapList"]:
        field["row"] = 2
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     CUSTOMERS))
    for form_id, values, rows in CUSTOMER_FORMS:
        form = {"orviVersion": 1, "permissionList": ["query", "update"], "dataTableList": [
            {"tableCaption": CUSTOMERS, "fieldList": ["f1", "f2", biz_forms.ID_COLUMN, "recOrder", "orviLocked"],
             "valueList": [values + [str(form_id), 1, False]]},
            {"tableCaption": "联系人", "fieldList": ["f3", "f4", biz_forms.ID_COLUMN, "recOrder"],
             "valueList": [list(contact) + [order + 1] for order, contact in enumerate(rows)]}]}
        db.execute("INSERT INTO biz_forms (id, template, version, json) VALUES (?, ?, ?, ?)",
                   (form_id, CUSTOMERS, form["orviVersion"], json.dumps(form, ensure_ascii=False)))
    position = db.execute("SELECT MAX(position) FROM catalog_nodes").fetchone()[0] + 1
    db.execute("INSERT INTO catalog_nodes VALUES ('1004', '13', ?, 0, ?)",
               (position, json.dumps({"caption": CUSTOMERS, "templateName": CUSTOMERS,
                                      "classTemplateName": "template", "isShowInCatalog": True,
                                      "imageIndex": 47, "href": "/app/客户档案/list"}, ensure_ascii=False)))


def seed_tasks(db):
    form = {"orviVersion": 1, "permissionList": ["query", "update"], "dataTableList": [
        {"tableCaption": TASKS, "fieldList": TASK_COLUMNS + [biz_forms.ID_COLUMN],
         "valueList": [DAILY_SALES_TASK + ["1"]]}]}
    db.execute("INSERT INTO biz_forms (id, template, version, json) VALUES (?, ?, ?, ?)",
               (1, TASKS, form["orviVersion"], json.dumps(form, ensure_ascii=False)))


SUM_BLOCK = "汇总金额"


def amount(value):
    return float(value) if value not in (None, "") else 0.0


def sum_amounts(db, form, echoes, template):
    """The order's business formula on save: its 金额合计 (f5) becomes the sum
    of its details' 金额 (f4), stored and echoed."""
    tables = {table.get("tableCaption"): table for table in form.get("dataTableList") or []}
    master, details = tables.get(TEMPLATE), tables.get("订单明细")
    if not master or not details or "f5" not in master["fieldList"] or "f4" not in details["fieldList"]:
        return
    column = details["fieldList"].index("f4")
    total = sum(amount(row[column]) for row in details["valueList"])
    for row in master["valueList"]:
        row[master["fieldList"].index("f5")] = total
    for echo in echoes:
        if echo["tableCaption"] == TEMPLATE and "f5" in echo["fieldList"]:
            for row in echo["insertRecList"] + echo["updatedRecList"]:
                row[echo["fieldList"].index("f5")] = total


# An approval record signs its order's workflow as the demo's user: the
# order waiting for a signer takes the sign, another one goes on by a step
# that this sign completes.
SIGN_BLOCK = "签核订单"
APPROVAL_RECORDS = "审批记录"
SIGN_RESULTS = {"通过": "yes", "不通过": "no"}


def add_record_sign(db):
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (APPROVAL_RECORDS,)).fetchone()
    template = json.loads(row[0])
    formulas = template.setdefault("bizFormula", [])
    if any(block.get("caption") == SIGN_BLOCK for formula in formulas for block in formula.get("codeBlockList", [])):
        return
    formulas.append({"triggerEvent": "onSave", "codeBlockList": [{"caption": SIGN_BLOCK}]})
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     APPROVAL_RECORDS))


def sign_order(db, form, echoes, template):
    """The order each new approval record names (订单编号) signed."""
    records = [dict(zip(echo["fieldList"], values)) for echo in echoes if echo["tableCaption"] == APPROVAL_RECORDS
               for values in echo["insertRecList"]]
    for record in records:
        if record.get("m_result") in SIGN_RESULTS:
            sign_order_code(db, str(record.get("m_order_code") or ""), SIGN_RESULTS[record["m_result"]],
                            str(record.get("m_comment") or ""))


def sign_order_code(db, code, result, comment):
    for form_id, text in db.execute("SELECT id, json FROM biz_forms WHERE template = ?", (TEMPLATE,)).fetchall():
        order = json.loads(text)
        master = table_of(order, TEMPLATE)
        if not master["valueList"] or master["valueList"][0][master["fieldList"].index("f1")] != code:
            continue
        account = "u1"
        workflow_pages.sign_step(order.setdefault("workflow", {}), result, comment, account,
                                 DEMO_LOGIN["names"][account])
        db.execute("UPDATE biz_forms SET version = version + 1, json = ? WHERE id = ? AND template = ?",
                   (json.dumps(order, ensure_ascii=False), form_id, TEMPLATE))


# The demo's user: the login form of /app/login logs in as u1 without inputs
# and goes on to the home page; the session names the user 王五.
DEMO_LOGIN = {"hooks": {"style": "designed", "loginInfo": "1", "redirect": "/"}, "names": {"u1": "王五"}}


def open_order(form_id):
    """A message's action: its 详情 opens the order in the demo application
    (the member server's app list names it "demo")."""
    return {"cmd": "openForm", "appOpenID": "demo", "templateName": TEMPLATE, "formId": str(form_id)}


def seed_messages(msg):
    msg.add_conversation({"sessionID": "demo1", "caption": "销售部", "type": "1", "updatedAt": 1715738400000})
    msg.add_messages({"sessionID": "demo1", "messages": [
        {"content": {"title": "新订单", "content": "订单SO0001已提交", "action": open_order(1)}, "type": "1",
         "createdAt": 1715738400000},
        {"content": {"title": "审核", "content": "订单SO0001部门审核通过", "action": open_order(1)}, "type": "1",
         "createdAt": 1715738460000},
        {"content": {"title": "提醒", "content": "订单SO0003待收款", "action": open_order(3)}, "type": "1",
         "createdAt": 1715738520000}]})


def demo_hook(handler, query):
    count = int(query.get("detailRows", ["0"])[0])
    rows = [["商品%d" % i, i % 9 + 1, i % 50 + 0.5, (i % 9 + 1) * (i % 50 + 0.5), str(20000 + i), i + 1]
            for i in range(count)]
    store = handler.server.store
    with store.lock, store.connect() as db:
        row = db.execute("SELECT json FROM biz_forms WHERE template = ? AND id = 1", (TEMPLATE,)).fetchone()
        if row is None:
            return handler.send_error_body(404, "演示表单[1]不存在")
        form = json.loads(row[0])
        table_of(form, "订单明细")["valueList"] = rows
        db.execute("UPDATE biz_forms SET json = ? WHERE template = ? AND id = 1",
                   (json.dumps(form, ensure_ascii=False), TEMPLATE))
    biz_forms.send_json(handler, {"rows": count})


# The sales order's file and import blocks for the logic designer: an
# attachment, an upload into the file box, a workbook of several orders, the
# order as a form file (saved and loaded under its file names), the rows of
# an Excel sheet and the customer picked from 客户列表. Added once.
FILE_BLOCKS = [
    ("添加合同附件", {"name": "addAttachment", "caption": "添加合同附件", "fileName": "",
                "filter": "所有word文档|*.docx;*.doc|Word文档(*.docx)|*.docx|Word 97-2003文档(*.doc)|*.doc"}),
    ("上传合同", {"name": "uploadFile", "caption": "上传合同",
              "srcObject": {"type": "uploadFile", "fileSystemName": "\"fileBox\"", "folderPath": "\"/合同\""}}),
    ("从Excel导入订单", {"name": "importMultiFormFromExcel", "caption": "从Excel导入订单", "fileName": "",
                    "params": "", "templateMatchConfig": [{"pattern": "^订单", "templateName": "销售订单"}]}),
    ("保存订单文件", {"name": "saveFormToFile", "caption": "保存订单文件", "fileName": "",
                "mapConfig": {"className": "order", "订单编号": "no", "客户": "customer",
                              "订单明细": {"className": "lines", "商品": "product", "数量": "qty"}}}),
    ("加载订单文件", {"name": "loadFormFromFile", "caption": "加载订单文件", "fileName": "",
                "mapConfig": {"className": "销售订单", "no": "订单编号", "customer": "客户"}}),
    ("读取明细表格", {"name": "excelDataSrc", "caption": "读取明细表格", "srcObject": {
        "type": "excel", "startRow": 2, "colMap": [{"col": "商品", "fieldType": 0, "fieldCaption": "商品"},
                                                  {"col": "数量", "fieldType": 2, "fieldCaption": "数量"}]}}),
    ("选择客户", {"name": "dataSrc_Func_ListSelect", "caption": "选择客户", "srcObject": {
        "type": "templateFunction", "templateId": "self", "functionName": "func_list2", "functionCaption": "客户列表",
        "functionType": 3, "isShowDialog": True}}),
]


def add_file_blocks(db):
    row = db.execute("SELECT json FROM biz_templates WHERE name = ?", (TEMPLATE,)).fetchone()
    template = json.loads(row[0])
    blocks = template.setdefault("clientFormula", {"version": 1}).setdefault("codeBlockList", [])
    if any(block.get("caption") == FILE_BLOCKS[0][0] for block in blocks):
        return
    for caption, procedure in FILE_BLOCKS:
        blocks.append({"codeTemplateType": "singleProcedureBlock", "caption": caption, "procedure": procedure})
    db.execute("UPDATE biz_templates SET json = ? WHERE name = ?", (json.dumps(template, ensure_ascii=False),
                                                                     TEMPLATE))
