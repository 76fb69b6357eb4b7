"""The simulator's file channel: the queue lists, fax pages and previews and address books that
the XML-RPC replies name by URI (GET), and the uploads of a send and of a client address book
(POST), recorded for the tests. GET /control/queues reports the queues, the block list, the
sends with what their uploads brought, and every upload.

Fault switches are looked up by the request's path and then by its kind: "file:incoming",
"file:outgoing", "file:page", "file:preview", "file:receipt", "file:addressbook",
"file:recipients", "file:attachments", "file:clientaddressbook". Besides the common switches
(http_status, non_xml: an HTML page with status 200, page, empty, drop, delay, gzip, receive) the
channel knows for uploads silent (the upload is taken and recorded, then no answer ever comes
while the connection stays open) and chunk with chunk_pause (the body taken in pieces of that
many bytes, that many seconds apart), and for downloads: truncate (the body cut in the middle, the connection closed), slow (seconds over
which the body is dribbled out), chunk with chunk_pause (the body in pieces of that many bytes,
that many seconds apart: slow but steady) and stall (the headers and that many bytes of the
body, then nothing while the connection stays open, until the client gives up). For queue
lists, line_ends rewrites the list's CR LF line ends as the given text ("\n", "\r", ...) and
no_header leaves out its header line.
"""

import hashlib
import json
import re
import threading
import time
import uuid

import tiff_pages

FAX_PATH = re.compile(r"^/fax/(in|out)/(\d+)/(cover|att(\d+)|preview|receipt)\.tif$")
UPLOAD_PATH = re.compile(r"^/upload/([0-9a-f]+)/(recipients|attachments|addressbook)$")


class Channel:
    """What the file channel holds besides the data: made lists and the uploads received."""

    def __init__(self):
        self.lock = threading.Lock()
        self.files = {}
        self.uploads = []
        self.sends = {}

    def publish(self, kind, body, content_type="text/tab-separated-values; charset=utf-8"):
        path = "/lists/%s/%s" % (uuid.uuid4().hex, kind)
        with self.lock:
            self.files[path] = (body, content_type, "file:" + kind)
        return path.lstrip("/")

    def upload_token(self, send):
        token = uuid.uuid4().hex
        with self.lock:
            self.sends[token] = send
        return token


def channel_of(state):
    if not hasattr(state, "channel"):
        state.channel = Channel()
    return state.channel


def handles_get(path):
    return path.startswith("/lists/") or path.startswith("/fax/") or path == "/control/queues"


def handles_post(path):
    return UPLOAD_PATH.match(path) is not None


def send_body(handler, body, content_type, fault):
    if not any(fault.get(switch) for switch in ("truncate", "stall", "slow", "chunk")):
        return handler.answer(200, body, content_type, fault)
    body = handler.begin_reply(200, body, content_type, fault)
    if fault.get("truncate"):
        handler.wfile.write(body[: len(body) // 2])
        handler.wfile.flush()
        handler.close_connection = True
        handler.connection.shutdown(2)
        return
    if fault.get("stall"):
        handler.wfile.write(body[: int(fault["stall"])])
        handler.wfile.flush()
        return handler.hold()
    if fault.get("slow"):
        pieces = 10
        size, pause = max(1, len(body) // pieces), float(fault["slow"]) / pieces
    else:
        size, pause = int(fault["chunk"]), float(fault.get("chunk_pause", 0))
    for start in range(0, len(body), size):
        if start:
            time.sleep(pause)
        handler.wfile.write(body[start:start + size])
        handler.wfile.flush()


def fax_file(state, match):
    """The TIFF behind a fax path, or None when the item or file does not exist."""
    queue, fax_id, name, attachment = match.group(1), int(match.group(2)), match.group(3), match.group(4)
    items = state.data.get("incoming" if queue == "in" else "outgoing", [])
    fax = next((item for item in items if item.get("ID") == fax_id), None)
    if fax is None:
        return None, None
    seed = fax_id + (0 if queue == "in" else 1000)
    outgoing = queue == "out"
    counts = fax.get("Attachments", [fax.get("Pages", 1)])
    if name == "cover":
        return (tiff_pages.tiff_file(1, seed + 7, fax, "cover", outgoing) if fax.get("CoverPage") else None), "file:page"
    if name == "preview":
        # The page a viewer opens on: the cover sheet, else the first page of the first attachment.
        if fax.get("CoverPage"):
            return tiff_pages.tiff_file(1, seed + 7, fax, "cover", outgoing), "file:preview"
        return tiff_pages.tiff_file(counts[0] if counts else 1, seed, fax, outgoing=outgoing,
                                    first_only=True), "file:preview"
    if name == "receipt":
        return (tiff_pages.tiff_file(1, seed + 3, fax, "receipt", outgoing) if fax.get("Receipt") else None), "file:receipt"
    index = int(attachment) - 1
    if index < 0 or index >= len(counts):
        return None, None
    return tiff_pages.tiff_file(counts[index], seed + 11 * index, fax, outgoing=outgoing), "file:page"


def report(state):
    channel = channel_of(state)
    with state.lock, channel.lock:
        return {"incoming": state.data.get("incoming", []), "outgoing": state.data.get("outgoing", []),
                "block_list": state.data.get("block_list", []),
                "address_book": state.data.get("address_book", {}),
                "sends": list(channel.sends.values()), "uploads": list(channel.uploads)}


def get(handler):
    state = handler.state
    if handler.path == "/control/queues":
        return handler.answer(200, json.dumps(report(state)).encode(), "application/json")
    handler.record(handler.path)
    channel = channel_of(state)
    match = FAX_PATH.match(handler.path)
    if match:
        with state.lock:
            body, kind = fax_file(state, match)
        content_type = "image/tiff"
    else:
        with channel.lock:
            body, content_type, kind = channel.files.get(handler.path, (None, None, None))
    fault = state.take_fault(handler.path) or (state.take_fault(kind) if kind else None) or {}
    handler.receive(fault)
    time.sleep(float(fault.get("delay", 0)))
    if handler.faulted(fault):
        return
    if body is None:
        return handler.answer(404, b"<html><body>Not found</body></html>", "text/html")
    send_body(handler, reshaped_list(body, fault), content_type, fault)


def reshaped_list(body, fault):
    """A queue list as the list switches of the fault entry shape it."""
    if fault.get("no_header"):
        body = body.split(b"\r\n", 1)[-1]
    if "line_ends" in fault:
        body = body.replace(b"\r\n", fault["line_ends"].encode("utf-8"))
    return body


def tsv_rows(text):
    lines = [line for line in text.split("\r\n") if line != ""]
    if not lines:
        return []
    header = lines[0].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:]]


def read_upload(handler, fault):
    """The upload's body, taken in pieces of "chunk" bytes "chunk_pause" seconds apart when the
    fault entry says so: a server on a slow line, which takes the upload slowly but steadily."""
    length = int(handler.headers.get("Content-Length", 0) or 0)
    if not fault.get("chunk"):
        return handler.rfile.read(length)
    body = b""
    while len(body) < length:
        if body:
            time.sleep(float(fault.get("chunk_pause", 0)))
        piece = handler.rfile.read(min(int(fault["chunk"]), length - len(body)))
        if not piece:
            break
        body += piece
    return body


def post(handler):
    state = handler.state
    channel = channel_of(state)
    token, part = UPLOAD_PATH.match(handler.path).groups()
    fault = state.take_fault(handler.path) or state.take_fault("file:" + part) or {}
    body = read_upload(handler, fault)
    handler.record(handler.path, body=body)
    time.sleep(float(fault.get("delay", 0)))
    if handler.faulted(fault):
        return
    with channel.lock:
        send = channel.sends.get(token)
    if send is None:
        return handler.answer(404, b"<html><body>No such upload</body></html>", "text/html")
    entry = {"part": part, "content_type": handler.headers.get("Content-Type", ""),
             "user_agent": handler.headers.get("User-Agent", ""), "length": len(body),
             "sha256": hashlib.sha256(body).hexdigest()}
    if part in ("recipients", "addressbook"):
        text = body.decode("utf-8", errors="replace")
        entry["text"] = text
        entry["rows"] = tsv_rows(text)
    with channel.lock:
        channel.uploads.append(entry)
        if part == "recipients":
            send["recipients"] = entry
        elif part == "attachments":
            send.setdefault("attachments", []).append(entry)
        else:
            send["addressbook"] = entry
    if fault.get("silent"):
        # The server has the upload; its answer never comes.
        return handler.hold()
    handler.answer(200, json.dumps({"received": len(body)}).encode(), "application/json")
