"""The administration's system service records and EDI channels, stored in
SQLite (a reset keeps them).

  GET  /admin/service/<name>  the record of service <name> (SERVICES below)
                              under the service's content type: the form keys
                              ("classTemplateName" "系统服务", "url"
                              "/admin/service/<name>", "templateUrl" ""),
                              "resourceRule" the application's rules and
                              "dataTableList": one table "系统服务" with the
                              columns "m_name", "m_enable", "m_config",
                              "m_type", "orviId" and one row. A service never
                              saved is new: "formId" "0", "orviVersion" 0, a
                              row that says enabled, and "initValueList"
                              {"m_name", "m_enable": true, "m_type"}
  POST /admin/service/<name>  multipart text "formJson" (the commit): the
                              last inserted or updated row of its first table
                              is stored by column name (a new record takes
                              the service's "formId" and "orviId"), the
                              version goes up; answers the form keys only
                              (application/json)
  GET  /admin/edi/<id>        EDI channel <id>, its own keys {"name", "type",
                              "enabled", "config"} (a channel never saved:
                              an "Email" channel without name), with
                              "resourceRule", under
                              application/x-orvi-ediconfig+json
  POST /admin/edi/<id>        multipart text "formJson": the channel, stored
                              whole and answered (application/json)

  /_test/adminservices?noTables=1&noConfigColumn=1&answerUrl=U
                              hooks until the next reset: records answer an
                              empty "dataTableList", or a table without the
                              column "m_config"; saves answer the "url" U
  /_test/adminservices?service=<name>&config=J&enable=1&title=T&type=M
                              stores a saved record of the service: "m_config"
                              the JSON J (null when absent), "m_enable" as
                              given, "m_name" T (the service's own name when
                              absent), "m_type" M (the service's own
                              configuration template when absent); answers {}
  /_test/adminservices?edi=<id>&record=J
                              stores EDI channel <id> as the JSON object J;
                              answers {}

The verification code service's configuration templates live among the
application's templates (biz_forms.py, GET /app/<tpl>/template):
"验证码服务配置" (id 3101), whose master field "m_passServiceName" is bound to
its drop list "func_passservice" of the channels 短信 and 邮件 (run as
POST /app/query/t/3101/func_passservice, data_interfaces.py), and, for the
hook's "type", "验证码服务配置无通道" (3102) without that field and
"验证码服务配置无规范" (3103) whose field is bound to nothing.

With --demo (seed_demo) the mail service holds the notices' account at QQ
mail, EDI channel 1 is the mail box of 销售部, the verification code service
sends by 短信 with one parameter, the time-out is 30 minutes and the call
centre has two IVR cases.
"""
import json
import threading
import urllib.parse

import biz_app
import biz_forms

SERVICE_CLASS = "系统服务"
EDI_TYPE = "application/x-orvi-ediconfig+json"
COLUMNS = ["m_name", "m_enable", "m_config", "m_type", "orviId"]
# name: (content type, the service's own name, its configuration template);
# a record's "formId" and "orviId" are its position here, from 1.
SERVICES = {
    "mail": ("application/x-orvi-mailconfig+json", "邮件服务", "mailConfig"),
    "sms": ("application/x-orvi-smsconfig+json", "短信服务", "smsConfig"),
    "msgservice": ("application/x-orvi-msgserviceconfig+json", "消息网关服务", "msgServiceConfig"),
    "appmsgservice": ("application/x-orvi-appmsgserviceconfig+json", "APP消息服务", "appMsgServiceConfig"),
    "verificode": ("application/x-orvi-verificodeserviceconfig+json", "验证码服务", "验证码服务配置"),
    "userregister": ("application/x-orvi-userregisterserviceconfig+json", "用户注册服务", "userRegisterConfig"),
    "autoauth": ("application/x-orvi-autoauthserviceconfig+json", "自动授权服务", "autoAuthConfig"),
    "userresetpwd": ("application/x-orvi-userresetpwdserviceconfig+json", "用户重置密码服务", "userResetPwdConfig"),
    "apptimeout": ("application/x-orvi-apptimeoutconfig+json", "应用超时配置", "appTimeoutConfig"),
    "sidebar": ("application/x-orvi-sharedglobalpanelconfig+json", "浏览器边栏配置", "sideBarConfig"),
    "phonemonitor": ("application/x-orvi-phonemoniterserviceconfig+json", "电话盒子服务", "phoneMonitorConfig"),
    "ivr": ("application/x-orvi-ivrserviceconfig+json", "呼叫中心服务", "ivrConfig"),
}

# The configuration templates of the verification code service (the "m_type"
# of its record): "验证码服务配置" binds its master field "m_passServiceName" to
# its drop list of channels; the other two lack the field, or its binding.
VERIFI_TEMPLATE = "验证码服务配置"
VERIFI_TEMPLATES = {VERIFI_TEMPLATE: (3101, "spec"), "验证码服务配置无通道": (3102, "nofield"),
                    "验证码服务配置无规范": (3103, "nospec")}
CHANNELS = "func_passservice"

DEMO_MAIL = {"host": "smtp.qq.com", "port": "25", "isEncrypt": False, "credentialType": "BaseIdentity",
             "address": "notice@example.com", "password": "demo1234", "sender": "栖格通知"}
DEMO_EDI = {"name": "销售部", "type": "Email", "enabled": True,
            "config": {"host": "imap.qq.com", "port": "143", "isEncrypt": False, "credentialType": "BaseIdentity",
                       "address": "sales@example.com", "password": "demo1234"}}
DEMO_VERIFI = {"passServiceName": "短信", "sendMaxCount": 3, "msgSubject": "栖格验证码",
               "timeout": 10, "msgTemplate": "您的验证码是${code}，10分钟内有效。",
               "paramBindList": [{"param": "code", "value": "验证码", "mustFill": True}]}
DEMO_IVR = {"ivr": {"enabled": True, "startProcess": {"caseList": [
    {"caption": "销售咨询", "condition": "用户按键=\"1\"", "templateName": "销售订单", "templateId": "1001"},
    {"caption": "售后服务", "condition": "用户按键=\"2\"", "templateName": "收款单", "templateId": "1002"}]}},
    "version": 1}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.no_tables = False
            self.no_config_column = False
            self.answer_url = ""


STATE = State()


def prepare(store):
    with store.lock, store.connect() as db:
        db.execute("CREATE TABLE IF NOT EXISTS admin_records ("
                   "kind TEXT, key TEXT, version INTEGER, json TEXT, PRIMARY KEY (kind, key))")
        for name, (template_id, kind) in VERIFI_TEMPLATES.items():
            db.execute("INSERT OR IGNORE INTO biz_templates (id, name, version, json) VALUES (?, ?, 1, ?)",
                       (template_id, name, json.dumps(verifi_template(name, template_id, kind), ensure_ascii=False)))


def verifi_template(name, template_id, kind):
    """A configuration template of the verification code service."""
    field = {"caption": "消息通道", "name": "m_passServiceName", "type": 0, "fieldKind": "dataField", "col": 2,
             "row": 1}
    if kind == "spec":
        field["dataSpec"] = {"type": "templateFunction", "templateId": str(template_id), "templateName": name,
                             "functionName": CHANNELS, "functionCaption": "消息通道", "functionType": 2,
                             "version": 2}
    if kind == "nofield":
        field.update({"caption": "消息主题", "name": "m_msgSubject"})
    channels = {"type": 2, "name": CHANNELS, "caption": "消息通道", "ownerId": str(template_id), "ownerName": name,
                "isAllowInput": True, "dropDownCount": 5,
                "fixedValueList": {"keyList": ["sms", "mail"], "valueList": ["短信", "邮件"]}}
    table = {"name": "tableDefine0", "tableCaption": name, "fillDirection": 0, "version": 1,
             "fieldMapList": [field]}
    return {"templateName": name, "classTemplateName": name, "caption": name, "type": "form",
            "tableMapList": [table], "functions": {"nameSeed": 1, "itemList": [channels]}}


def seed_demo(store):
    with store.lock, store.connect() as db:
        if not db.execute("SELECT COUNT(*) FROM admin_records").fetchone()[0]:
            store_record(db, "service", "mail", 1, service_values("mail", DEMO_MAIL, True, None))
            store_record(db, "edi", "1", 1, DEMO_EDI)
            store_record(db, "service", "verificode", 1, service_values("verificode", DEMO_VERIFI, True, None))
            store_record(db, "service", "apptimeout", 1, service_values("apptimeout", {"timeout": 1800}, True, None))
            store_record(db, "service", "ivr", 1, service_values("ivr", DEMO_IVR, True, None))


def segments(path):
    return [urllib.parse.unquote(part, encoding="utf-8") for part in urllib.parse.urlsplit(path).path.split("/")
            if part]


def handles(handler):
    parts = segments(handler.path)
    return len(parts) == 3 and parts[0] == "admin" and (parts[1] == "edi" or parts[1] == "service"
                                                        and parts[2] in SERVICES)


def route(handler, body):
    _, kind, key = segments(handler.path)
    if kind == "edi":
        return post_edi(handler, key, body) if handler.command == "POST" else send_edi(handler, key)
    if handler.command == "POST":
        return post_service(handler, key, body)
    return send_service(handler, key)


def stored(db, kind, key):
    """The record's version and value; 0 and None for one never saved."""
    row = db.execute("SELECT version, json FROM admin_records WHERE kind = ? AND key = ?", (kind, key)).fetchone()
    return (row[0], json.loads(row[1])) if row else (0, None)


def load(handler, kind, key):
    with handler.server.store.lock, handler.server.store.connect() as db:
        return stored(db, kind, key)


def store_record(db, kind, key, version, value):
    db.execute("INSERT OR REPLACE INTO admin_records VALUES (?, ?, ?, ?)",
               (kind, key, version, json.dumps(value, ensure_ascii=False)))


def service_id(name):
    return str(list(SERVICES).index(name) + 1)


def service_values(name, config, enable, title, config_type=""):
    _, own_name, own_type = SERVICES[name]
    return {"m_name": title or own_name, "m_enable": enable, "m_config": config, "m_type": config_type or own_type,
            "orviId": service_id(name)}


def service_keys(name, version):
    return {"formId": service_id(name) if version else "0", "orviVersion": version,
            "classTemplateName": SERVICE_CLASS, "url": "/admin/service/" + name, "templateUrl": ""}


def send_service(handler, name):
    version, values = load(handler, "service", name)
    record = service_keys(name, version)
    if values is None:
        values = service_values(name, None, True, None)
        values["orviId"] = None
        record["initValueList"] = {key: values[key] for key in ("m_name", "m_enable", "m_type")}
    with STATE.lock:
        no_tables, no_config = STATE.no_tables, STATE.no_config_column
    columns = [column for column in COLUMNS if not (no_config and column == "m_config")]
    table = {"tableCaption": SERVICE_CLASS, "fieldList": columns, "valueList": [[values[c] for c in columns]]}
    record["dataTableList"] = [] if no_tables else [table]
    record["resourceRule"] = biz_app.RESOURCE_RULE
    biz_forms.send_json(handler, record, SERVICES[name][0])


def committed_row(commit):
    tables = commit.get("dataTableList") or []
    if not tables or not isinstance(tables[0], dict):
        return None
    table = tables[0]
    rows = (table.get("insertRecList") or []) + (table.get("updatedRecList") or [])
    return dict(zip(table.get("fieldList") or [], rows[-1])) if rows else None


def post_service(handler, name, body):
    commit = form_json(handler, body)
    row = committed_row(commit) if isinstance(commit, dict) else None
    if row is None:
        return handler.send_error_body(400, "formJson不正确")
    store = handler.server.store
    with store.lock, store.connect() as db:
        version, values = stored(db, "service", name)
        values = values or service_values(name, None, False, None)
        values.update({key: value for key, value in row.items() if key != "orviId"})
        store_record(db, "service", name, version + 1, values)
    answer = service_keys(name, version + 1)
    with STATE.lock:
        answer["url"] = STATE.answer_url or answer["url"]
    biz_forms.send_json(handler, answer)


def send_edi(handler, key):
    _, record = load(handler, "edi", key)
    record = dict(record or {"name": "", "type": "Email", "enabled": False, "config": {}})
    record["resourceRule"] = biz_app.RESOURCE_RULE
    biz_forms.send_json(handler, record, EDI_TYPE)


def post_edi(handler, key, body):
    record = form_json(handler, body)
    if not isinstance(record, dict):
        return handler.send_error_body(400, "formJson不正确")
    store = handler.server.store
    with store.lock, store.connect() as db:
        store_record(db, "edi", key, stored(db, "edi", key)[0] + 1, record)
    biz_forms.send_json(handler, record)


def form_json(handler, body):
    try:
        return json.loads(biz_forms.text_parts(handler, body)["formJson"]["data"].decode("utf-8"))
    except (KeyError, ValueError):
        return None


def first(query, name, default=""):
    return query.get(name, [default])[0]


def test_hook(handler, query):
    with STATE.lock:
        if "noTables" in query:
            STATE.no_tables = first(query, "noTables") == "1"
        if "noConfigColumn" in query:
            STATE.no_config_column = first(query, "noConfigColumn") == "1"
        if "answerUrl" in query:
            STATE.answer_url = first(query, "answerUrl")
    name, edi = first(query, "service"), first(query, "edi")
    try:
        config = json.loads(first(query, "config", "null"))
        record = json.loads(first(query, "record", "{}"))
    except ValueError:
        return handler.send_body(400, b"config and record must be JSON")
    store = handler.server.store
    with store.lock, store.connect() as db:
        if name in SERVICES:
            values = service_values(name, config, first(query, "enable") == "1", first(query, "title"),
                                    first(query, "type"))
            store_record(db, "service", name, stored(db, "service", name)[0] + 1, values)
        if edi:
            store_record(db, "edi", edi, stored(db, "edi", edi)[0] + 1, record)
    biz_forms.send_json(handler, {})
