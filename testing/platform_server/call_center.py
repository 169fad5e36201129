"""The call-centre toolbar page of the application.

  GET /app/callcenter/toolbar
        application/x-orvi-callcenter_toolbar+json: an empty object; the
        client's toolbar view needs nothing more (with --demo the home page
        links it as "呼叫中心工具栏")
"""
TOOLBAR_TYPE = "application/x-orvi-callcenter_toolbar+json"
TOOLBAR_PATH = "/app/callcenter/toolbar"


def handles(path):
    return path == TOOLBAR_PATH


def route(handler):
    handler.send_body(200, b"{}", TOOLBAR_TYPE)
