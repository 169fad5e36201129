"""The demo application of `make run`: an HTML-only home page that links to
the client's own scheme, a greeting page and a missing one.

  /         "栖格演示平台", links to quillgrid://127.0.0.1:<port>/hello and
            .../missing; 406 unless the Accept header takes text/html
  /hello    "你好", linking "quillgrid://home"
  /missing  404 text/plain
"""

HOME = """<html><head><meta charset="utf-8"><title>栖格演示平台</title></head><body>
<h1>栖格演示平台</h1>
<p><a href="quillgrid://127.0.0.1:{port}/hello">你好</a></p>
<p><a href="quillgrid://127.0.0.1:{port}/missing">缺失的页面</a></p>
</body></html>"""

HELLO = """<html><head><meta charset="utf-8"><title>你好</title></head><body>
<h1>你好</h1>
<p><a href="quillgrid://home">返回首页</a></p>
</body></html>"""


def handles(path):
    return path in ("/", "/hello", "/missing")


def route(handler, path):
    if path == "/missing":
        return handler.send_body(404, b"Not Found", "text/plain")
    if "text/html" not in (handler.headers.get("Accept") or ""):
        return handler.send_body(406, b"Not Acceptable", "text/plain")
    port = handler.server.server_address[1]
    page = HOME.format(port=port) if path == "/" else HELLO
    handler.send_body(200, page.encode("utf-8"), "text/html; charset=utf-8")
