"""The parts of a multipart/form-data body, as the client writes them."""
import re


def parts(content_type, body):
    """The parts in order: {"name", "filename" (None for a text part),
    "type", "data": bytes}. A text part's leading CR LF (the client's layout)
    is stripped; a body without a boundary has no parts."""
    match = re.search(r'boundary="?([^";]+)"?', content_type or "")
    if not match:
        return []
    found = []
    for chunk in body.split(b"--" + match.group(1).encode("latin-1"))[1:]:
        if chunk.startswith(b"--"):
            break
        head, _, data = chunk.partition(b"\r\n\r\n")
        data = data[:-2] if data.endswith(b"\r\n") else data
        head = head.decode("utf-8", "replace")
        name = re.search(r'name="([^"]*)"', head)
        filename = re.search(r'filename="([^"]*)"', head)
        part_type = re.search(r"Content-Type:\s*([^\r\n]+)", head, re.IGNORECASE)
        if not name:
            continue
        if not filename and data.startswith(b"\r\n"):
            data = data[2:]
        found.append({"name": name.group(1), "filename": filename.group(1) if filename else None,
                      "type": part_type.group(1).strip() if part_type else "", "data": data})
    return found
