"""Form-list answers for the client's pushed "openForm" commands.

  GET /push/list?rows=N&idfield=F
        application/x-orvi-list-form+json: the form list of "订单" with N
        rows (default 1) whose column "orviId" holds "f1", "f2", ...; with
        idfield the table map names F as its object-id field instead
"""
import json

LIST_TYPE = "application/x-orvi-list-form+json"


def handles(path):
    return path == "/push/list"


def route(handler, path, query):
    rows = int(query.get("rows", ["1"])[0])
    table_map = {"name": "订单", "caption": "订单"}
    if "idfield" in query:
        table_map["objectIdFieldName"] = query["idfield"][0]
    data_table = {"tableCaption": "订单",
                  "metaList": [{"fieldName": "orviId", "fieldCaption": "编号", "fieldType": 0}],
                  "valueList": [["f%d" % (i + 1)] for i in range(rows)]}
    body = {"templateUrl": "/templates/订单", "tableMapList": [table_map], "dataTableList": [data_table],
            "pageInfo": {"pageIndex": 0, "pageCount": 1, "pageSize": 50, "total": rows}}
    handler.send_body(200, json.dumps(body, ensure_ascii=False).encode("utf-8"), LIST_TYPE)
