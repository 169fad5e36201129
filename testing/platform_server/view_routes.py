"""Routes for the client's router and view engines (under /_test/view/).

  /_test/view/chain/N     N > 0: 302 to /_test/view/chain/N-1; N = 0: the
                          test view's content (TEST_VIEW_TYPE, "{}")
  /_test/view/rel/a/p     302 with the relative Location "../b#m"
  /_test/view/rel/b       the test view's content
  /_test/view/htmlonly    406 unless Accept names text/html; then an HTML page
  /_test/view/file        an attachment (application/octet-stream, "a.bin")
"""

TEST_VIEW_TYPE = "application/x-orvi-test+json"
PREFIX = "/_test/view/"


def handles(path):
    return path.startswith(PREFIX)


def route(handler, path):
    rest = path[len(PREFIX):]
    if rest.startswith("chain/"):
        hops = int(rest[len("chain/"):] or "0")
        if hops > 0:
            return redirect(handler, "%schain/%d" % (PREFIX, hops - 1))
        return handler.send_body(200, b"{}", TEST_VIEW_TYPE)
    if rest == "rel/a/p":
        return redirect(handler, "../b#m")
    if rest == "rel/b":
        return handler.send_body(200, b"{}", TEST_VIEW_TYPE)
    if rest == "htmlonly":
        if "text/html" not in (handler.headers.get("Accept") or ""):
            return handler.send_body(406, b"not acceptable", "text/plain")
        return handler.send_body(200, b"<html><body>only html</body></html>", "text/html; charset=utf-8")
    if rest == "file":
        return handler.send_body(200, b"\x01\x02\x03", "application/octet-stream",
                                 [("Content-Disposition", 'attachment; filename="a.bin"')])
    return handler.send_error_body(404, "未找到资源[%s]" % path)


def redirect(handler, location):
    handler.send_body(302, b"", "text/plain", [("Location", location)])
