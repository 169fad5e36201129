"""The function catalogues of the server's expression editor: the "form"
record "函数列表" of the templates "select", "where", "script" and
"verifiCode" (GET /app/<word>/%E5%87%BD%E6%95%B0%E5%88%97%E8%A1%A8).

  answer      [{"catalog", "functionList": [{"caption", "desc", "expression",
              "name", "fieldTypeList"}]}], one small catalogue per word
  /_test/expressions?nonJsonNext=1
              the next catalogue answer is a text that is not JSON
"""

import json
import threading
import urllib.parse

FORM_ID = "函数列表"


def entry(name, args, desc, types):
    return {"caption": name, "desc": desc, "expression": "%s(%s)" % (name, args), "name": name,
            "fieldTypeList": types}


CATALOGUES = {
    "select": [{"catalog": "选择函数", "functionList": [
        entry("SUM", "<字段>", "合计", [1, 2, 5, 6]),
        entry("COUNT", "<字段>", "计数", [0, 1, 2, 4, 5, 6]),
    ]}],
    "where": [{"catalog": "条件函数", "functionList": [
        entry("LEN", "<字段>", "长度", [0, 1]),
        entry("YEAR", "<日期>", "年份", [4, 8]),
        entry("UPPER", "<字段>", "大写", [0]),
        {"caption": "NOW", "desc": "当前时间", "expression": "NOW()", "name": "NOW"},
    ]}, {"catalog": "条件常量", "functionList": [
        entry("ISNULL", "<字段>", "为空", [0, 1, 2, 4]),
    ]}],
    "script": [{"catalog": "脚本函数", "functionList": [
        entry("TRIM", "<文本>", "去空格", [0, 9]),
    ]}],
    "verifiCode": [{"catalog": "编码函数", "functionList": [
        entry("SEQ", "<位数>", "流水号", [1]),
    ]}],
}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.non_json_next = False


STATE = State()


def word_of(handler):
    parts = [urllib.parse.unquote(part, encoding="utf-8")
             for part in urllib.parse.urlsplit(handler.path).path.split("/") if part]
    if len(parts) == 3 and parts[0] == "app" and parts[2] == FORM_ID and parts[1] in CATALOGUES:
        return parts[1]
    return None


def handles(handler):
    return handler.command == "GET" and word_of(handler) is not None


def route(handler):
    with STATE.lock:
        non_json, STATE.non_json_next = STATE.non_json_next, False
    if non_json:
        return handler.send_body(200, "<html>函数列表</html>".encode(), "text/html; charset=utf-8")
    body = json.dumps(CATALOGUES[word_of(handler)], ensure_ascii=False).encode()
    handler.send_body(200, body, "application/json")


def test_hook(handler, query):
    with STATE.lock:
        if "nonJsonNext" in query:
            STATE.non_json_next = True
    handler.send_body(200, b"")
