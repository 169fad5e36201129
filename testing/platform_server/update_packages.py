"""Update packages of the local platform server, built on the fly from
testing/fixtures/update/<kind>/ with fixed times and modes:

  GET /update/<kind>/<name>.zip
        a zip of the kind's files (its folder "payload/" aside); when the
        kind has a payload, its "quillgrid" is an installer: the payload
        zipped and appended to it, with the comment "QGSHA256=" and the
        SHA-256 of the archive's bytes before the comment. The payload of
        "evil" also holds "../x".
  GET /update/<kind>/<file>
        any other name: that file of the kind as it is (a raw package)
  ?nolength=1  the answer is chunked, without Content-Length
  ?damaged=1   the last third of the bytes is cut off
  GET /_test/update/digest?kind=K&file=F&damaged=1
        {"sha256": the hex digest of what /update/K/F?damaged=.. sends}
"""
import hashlib
import io
import json
import os
import stat
import zipfile

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "update")
STAMP = (2020, 1, 2, 3, 4, 6)
EXTRA_PAYLOAD = {"evil": [("../x", b"x\n", 0o644)]}
COMMENT_LENGTH = len("QGSHA256=") + 64


def handles(path):
    return path.startswith("/update/") or path == "/_test/update/digest"


def files_of(folder, skip=()):
    """(name, data, mode) of every file below the folder, in name order."""
    found = []
    for base, dirs, names in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if os.path.join(base, d) not in skip)
        for name in sorted(names):
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                found.append((os.path.relpath(path, folder).replace(os.sep, "/"), f.read(),
                              stat.S_IMODE(os.stat(path).st_mode)))
    return sorted(found)


def zip_of(entries, comment=b""):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name, STAMP)
            info.create_system = 3
            info.external_attr = (stat.S_IFREG | mode) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data)
        archive.comment = comment
    return buffer.getvalue()


def installer_archive(entries):
    """The zip with the comment naming the digest of the bytes before it."""
    archive = zip_of(entries, b"Q" * COMMENT_LENGTH)
    head = archive[:-COMMENT_LENGTH]
    return head + b"QGSHA256=" + hashlib.sha256(head).hexdigest().encode()


def package(kind, name):
    folder = os.path.join(FIXTURES, kind)
    if os.path.dirname(os.path.normpath(folder)) != os.path.normpath(FIXTURES) or not os.path.isdir(folder):
        return None
    if not name.endswith(".zip"):
        path = os.path.join(folder, name)
        if "/" in name or not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()
    payload = os.path.join(folder, "payload")
    entries = files_of(folder, skip=(payload,))
    if os.path.isdir(payload):
        appended = installer_archive(files_of(payload) + EXTRA_PAYLOAD.get(kind, []))
        entries = [(n, d + appended if n == "quillgrid" else d, m) for n, d, m in entries]
    return zip_of(entries)


def answer_bytes(kind, name, query):
    data = package(kind, name)
    if data is not None and query.get("damaged", [""])[0] == "1":
        data = data[:len(data) * 2 // 3]
    return data


def route(handler, path, query):
    if path == "/_test/update/digest":
        data = answer_bytes(query.get("kind", [""])[0], query.get("file", ["quillgrid.zip"])[0], query)
        digest = hashlib.sha256(data).hexdigest() if data is not None else ""
        return handler.send_body(200, json.dumps({"sha256": digest}).encode(), "application/json")
    kind, _, name = path[len("/update/"):].partition("/")
    data = answer_bytes(kind, name, query)
    if data is None:
        return handler.send_error_body(404, "未找到升级包[%s]" % path)
    if query.get("nolength", [""])[0] != "1":
        return handler.send_body(200, data, "application/octet-stream")
    handler.send_response(200)
    handler.send_header("Content-Type", "application/octet-stream")
    handler.send_header("Transfer-Encoding", "chunked")
    handler.end_headers()
    for start in range(0, len(data), 4096):
        chunk = data[start:start + 4096]
        handler.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
    handler.wfile.write(b"0\r\n\r\n")
