#!/usr/bin/env python3
"""Fax-server simulator: the peer of the client's XML-RPC and file channel in tests and in
scripts/run. Standard library only; all XML is made and read by xmlrpc.client and
xml.etree, never by hand, so that it checks the client's wire format independently.

    fax_server.py --port 0 --data demo.json     # prints "PORT <n>" as its first line

Faults a client must survive can be switched on per method (or per HTTP path such as
"/clientupdates.xml"): in the data file under "faults", on the command line with
--fault 'cmdLogin={"delay": 3}', or at run time with
POST /control {"faults": {"cmdLogin": {"delay": 3}}}. A fault entry may hold:
  delay (seconds, after the method ran), drop (close without a reply, after the method ran),
  http_status (an error page with that status), non_xml, page (a text sent as an HTML page
  with status 200), empty (200 with no body),
  fault ([code, text] or a code), missing (member names taken out of the reply),
  result (the reply's "result" forced), not_struct (the reply is an int), reply (a text sent
  as it stands as the whole reply, in place of the method's), silent (the request is taken and
  recorded, then no answer ever comes; the connection stays open until the client gives up),
  gzip (the reply's body gzip-compressed and sent with "Content-Encoding: gzip", whether or not
  the client offered it), receive (a login name: that user gets a new incoming fax as the
  request comes in, before it is served, as from a fax line at that moment), times (apply to
  the next n calls only; then the entry is removed).
An entry under the XML-RPC path ("/RPC2") applies to every method that has none of its own, so
that POST /control {"faults": {"/RPC2": {"silent": true}}} makes the whole server silent from
the next call on, and {"faults": {"/RPC2": {}}} makes it answer again.
The data file has the shape of DEFAULTS below and names only what differs; "users" maps
each login name to USER_DEFAULTS' shape, "updates_raw" replaces the update feed with a text,
"files" maps HTTP paths to {"content", "type", "status"} for the file channel.
"server" may bound the client versions it accepts with "ClientTooOldBelow" and
"ClientTooNewAbove" ([major, minor]); the session reply's "Compatibility" is then 4 or 3.
cmdLogout ends any open session, also one that never logged in.
POST /control/queues adds, changes and removes queue items (see queues.py), and
POST /control {"add": {"incoming": [item, ...], "outgoing": [...]}} adds items the same way; with
--new-fax-every SECONDS the user named by --new-fax-for (default "demo") gets a new incoming fax
with the demo's pages at that interval, as from a fax line.
GET /control answers with the calls per method, the requests seen (headers, user agent,
content type, body length, XML-RPC parameters) and the open sessions.
With --tls-cert and --tls-key the one port speaks HTTPS only, XML-RPC, file channel and control
alike; each connection's handshake runs on its own thread, so a client that refuses the
certificate ends only its own.
"""

import argparse
import copy
import datetime
import gzip
import json
import ssl
import sys
import threading
import time
import uuid
import xml.etree.ElementTree as ElementTree
import xmlrpc.client
from http.server import BaseHTTPRequestHandler

import file_channel
from address_book import AddressBookMethods
from peer_process import Server, exit_with_parent
from queues import QueueMethods, change_queues, demo_faxes, demo_incoming

RESULT_FAIL = -17000
RESULT_BAD_LOGIN = -17002
RESULT_LOGINS_DISABLED = -17004
RESULT_NOT_LOGGED_IN = -17006
COMPATIBILITY_CLIENT_TOO_NEW = 3
COMPATIBILITY_CLIENT_TOO_OLD = 4

DEFAULTS = {
    "server": {
        "Name": "Norvane Test Server",
        "MajorRevision": 6, "MinorRevision": 2, "BugRevision": 0, "BuildType": 4, "MicroRevision": 0,
        "API": "1.3", "Platform": 1, "PlatformVersion": "2.6",
        "Compatibility": 1,
        "InactivityLimitEnabled": True, "InactivityLimitMinutes": 30,
        "LoginsDisabled": False,
    },
    "users": {},
    "groups": [],
    "cover_pages": [],
    "billing": {"title": "", "fields": [
        {"name": "", "enabled": False, "enforced": False},
        {"name": "", "enabled": False, "enforced": False},
        {"name": "", "enabled": False, "enforced": False}]},
    "dialing": {
        "CountryCode": "1", "AreaCode": "212", "InternationalAccess": "011", "LongDistanceAccess": "1",
        "AlwaysDialInternational": False, "AlwaysDialLongDistance": False, "AlwaysDialAreaCode": False,
        "OutsideAreaCode": [], "InsideAreaCodePrefixes": [],
    },
    "fax_lines": [],
    "updates": {"major_number": 1, "minor_number": 0, "revision_number": 0,
                "prerelease_type": "final", "prerelease_number": 0},
    "files": {},
    "faults": {},
}

USER_DEFAULTS = {
    "password": "",
    "settings": {
        "Alias": "", "DefaultGroup": "", "EmailForwardAddress": "", "DDI": False, "DDINumber": "",
        "UserPrinting": False, "EmailForwarding": False, "EmailAddress": "", "WebClient": False,
        "ClientABExists": False, "LineUse": 0, "PhoneCardInfo": "",
    },
    "privileges": {
        "Admin": False, "AllowAlias": False, "AutoLogin": True, "Broadcast": False,
        "AllowEmailForwarding": False, "FullQueueAccess": False, "PrivateSend": False, "Urgent": False,
        "EnforceGroup": False, "AllowLineChange": False, "AllowPhoneCardChange": False,
        "CanAddToBlockList": False, "CanAddAddressBookEntry": False, "CanModifyAddressBookEntry": False,
        "CanDeleteAddressBookEntry": False,
    },
    "groups": [],
}

# Text settings travel as base64.
BINARY_SETTINGS = {"Alias", "DefaultGroup", "EmailForwardAddress", "DDINumber", "EmailAddress", "PhoneCardInfo"}


def merged(base, override):
    result = copy.deepcopy(base)
    for key, value in override.items():
        if isinstance(value, dict) and isinstance(result.get(key), dict):
            result[key] = merged(result[key], value)
        else:
            result[key] = copy.deepcopy(value)
    return result


def password_hash(password):
    """The client's login hash: CRC-16/KERMIT over the Mac OS Roman bytes, packed into three
    printable characters, as lowercase hex."""
    data = password.encode("mac_roman", errors="replace")
    if not data:
        return "0"
    crc = 0
    for byte in data:
        crc = (crc >> 4) ^ (((crc ^ byte) & 15) * 0x1081)
        crc = (crc >> 4) ^ (((crc ^ (byte >> 4)) & 15) * 0x1081)
    packed = ((((crc >> 12) & 15) + 32) << 16) | ((((crc >> 6) & 63) + 32) << 8) | ((crc & 63) + 32)
    return format(packed, "x")


def binary(text):
    # A lone surrogate in the data goes out as the bytes a careless server makes of it.
    return xmlrpc.client.Binary(text.encode("utf-8", errors="surrogatepass"))


def as_members(entry):
    """A list entry of the data as reply members: "Name" travels as base64; the entry names only
    the members it has, so that a test can leave one out or give it another type."""
    return {key: binary(value) if key == "Name" else value for key, value in entry.items()}


def jsonable(value):
    if isinstance(value, (bytes, bytearray)):
        return value.decode("utf-8", errors="replace")
    if isinstance(value, xmlrpc.client.Binary):
        return value.data.decode("utf-8", errors="replace")
    if isinstance(value, dict):
        return {k: jsonable(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [jsonable(v) for v in value]
    if hasattr(value, "isoformat"):
        return value.isoformat()
    return value


class State:
    def __init__(self, data):
        self.lock = threading.Lock()
        self.data = merged(DEFAULTS, data)
        self.sessions = {}
        self.calls = {}
        self.requests = []

    def user(self, name):
        users = self.data["users"]
        return merged(USER_DEFAULTS, users[name]) if name in users else None

    def take_fault(self, key):
        with self.lock:
            fault = self.data["faults"].get(key)
            if fault is None:
                return None
            fault = dict(fault)
            if "times" in fault:
                remaining = fault["times"] - 1
                if remaining <= 0:
                    del self.data["faults"][key]
                else:
                    self.data["faults"][key]["times"] = remaining
            return fault

    def control(self, command):
        """Applies a POST /control command; answers the IDs its "add" gave, per queue."""
        with self.lock:
            added = {}
            if "add" in command:
                if not isinstance(command["add"], dict):
                    raise ValueError("add names queues and their items")
                added = change_queues(self.data, {queue: {"add": items} for queue, items in command["add"].items()})
            if command.get("clear_faults"):
                self.data["faults"] = {}
            if command.get("reset_calls"):
                self.calls = {}
                self.requests = []
            for key, fault in command.get("faults", {}).items():
                if fault:
                    self.data["faults"][key] = fault
                else:
                    self.data["faults"].pop(key, None)
            if "data" in command:
                self.data = merged(self.data, command["data"])
            return added

    def change_queues(self, command):
        with self.lock:
            return change_queues(self.data, command)

    def receive_fax(self, owner):
        """A new incoming fax for owner, received now."""
        with self.lock:
            number = len(self.data.get("incoming", []))
            # Not yet viewed, as a fax that just came in.
            item = dict(demo_incoming(number, owner, datetime.datetime.now()), State=0)
            return change_queues(self.data, {"incoming": {"add": [item]}})["incoming"][0]

    def report(self):
        with self.lock:
            return {"calls": dict(self.calls), "requests": list(self.requests),
                    "sessions": {k: dict(v) for k, v in self.sessions.items()}}


class Methods(QueueMethods, AddressBookMethods):
    """The server methods, each taking the request struct and answering the reply struct."""

    def __init__(self, state):
        self.state = state

    def session(self, request, logged_in=True):
        session = self.state.sessions.get(request.get("SessionID", ""))
        if session is None or (logged_in and not session["user"]):
            return None
        return session

    def compatibility(self, request):
        """The verdict on the asking client: "ClientTooOldBelow" and "ClientTooNewAbove" name
        [major, minor] bounds; without them the data's "Compatibility" stands."""
        server = self.state.data["server"]
        client = [request.get("MajorRevision", 0), request.get("MinorRevision", 0)]
        if "ClientTooOldBelow" in server and client < list(server["ClientTooOldBelow"]):
            return COMPATIBILITY_CLIENT_TOO_OLD
        if "ClientTooNewAbove" in server and client > list(server["ClientTooNewAbove"]):
            return COMPATIBILITY_CLIENT_TOO_NEW
        return server.get("Compatibility", 1)

    def cmdGetSession(self, request):
        server = self.state.data["server"]
        session_id = uuid.uuid4().hex
        self.state.sessions[session_id] = {"user": None, "client": request}
        reply = {"result": 0, "SessionID": session_id, "Name": binary(server["Name"]),
                 "Compatibility": self.compatibility(request)}
        for key in ("MajorRevision", "MinorRevision", "BugRevision", "BuildType",
                    "MicroRevision", "API", "Platform", "PlatformVersion",
                    "InactivityLimitEnabled", "InactivityLimitMinutes"):
            if key in server:
                reply[key] = server[key]
        return reply

    def cmdLogin(self, request):
        session = self.session(request, logged_in=False)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        if self.state.data["server"].get("LoginsDisabled"):
            return {"result": RESULT_LOGINS_DISABLED}
        name = bytes(request.get("Username", b"")).decode("utf-8", errors="replace")
        sent = bytes(request.get("Password", b"")).decode("ascii", errors="replace")
        user = self.state.user(name)
        if user is None or sent != password_hash(user["password"]):
            return {"result": RESULT_BAD_LOGIN}
        session["user"] = name
        return {"result": 0}

    def cmdLogout(self, request):
        # Ends any open session, also one that never logged in (a client refused for its version).
        session = self.session(request, logged_in=False)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        del self.state.sessions[request["SessionID"]]
        return {"result": 0}

    def logged_in_user(self, request):
        session = self.session(request)
        return (session, self.state.user(session["user"])) if session else (None, None)

    def cmdGetMySettings(self, request):
        session, user = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        reply = {"result": 0}
        for key, value in user["settings"].items():
            reply[key] = binary(value) if key in BINARY_SETTINGS else value
        return reply

    def cmdSetMySettings(self, request):
        session, user = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        settings = self.state.data["users"][session["user"]].setdefault("settings", {})
        for key in USER_DEFAULTS["settings"]:
            if key in request and key not in ("WebClient", "ClientABExists"):
                value = request[key]
                settings[key] = bytes(value).decode("utf-8", errors="replace") if key in BINARY_SETTINGS else value
        return {"result": 0}

    def cmdGetMyPrivileges(self, request):
        session, user = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        return dict(user["privileges"], result=0)

    def cmdGetUserPrivileges(self, request):
        # The new-account window asks before any login: a session is enough.
        if self.session(request, logged_in=False) is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        user = self.state.user(bytes(request.get("User", b"")).decode("utf-8", errors="replace"))
        if user is None:
            return {"result": RESULT_FAIL}
        return dict(user["privileges"], result=0)

    def cmdGetRegisteredUsersList(self, request):
        if self.session(request, logged_in=False) is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        return {"result": 0, "Users": [{"Name": binary(name)} for name in self.state.data["users"]]}

    def cmdGetMyMembership(self, request):
        session, user = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        return {"result": 0, "Groups": [{"Name": binary(name)} for name in user["groups"]]}

    def cmdGroupList(self, request):
        if self.session(request, logged_in=False) is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        return {"result": 0, "Groups": [{"Name": binary(name)} for name in self.state.data["groups"]]}

    def cmdGetCoverPagesInfo(self, request):
        if self.session(request) is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        return {"result": 0, "Profiles": [as_members(page) for page in self.state.data["cover_pages"]]}

    def cmdGetBillingFieldsInfo(self, request):
        if self.session(request) is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        billing = self.state.data["billing"]
        reply = {"result": 0, "BillingFieldsTitle": binary(billing["title"])}
        for word, field in zip(("One", "Two", "Three"), billing["fields"]):
            reply["BillingField%sName" % word] = binary(field["name"])
            reply["BillingField%sEnabled" % word] = field["enabled"]
            reply["BillingField%sEnforced" % word] = field["enforced"]
        return reply

    def cmdGetDialingInfo(self, request):
        if self.session(request) is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        dialing = dict(self.state.data["dialing"])
        dialing["OutsideAreaCode"] = [{"AreaCode": code} for code in dialing["OutsideAreaCode"]]
        dialing["InsideAreaCodePrefixes"] = [{"Prefix": prefix} for prefix in dialing["InsideAreaCodePrefixes"]]
        return dict(dialing, result=0)

    def cmdGetFaxLineInfo(self, request):
        if self.session(request) is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        return {"result": 0, "FaxLines": [as_members(line) for line in self.state.data["fax_lines"]]}


def update_feed(updates):
    root = ElementTree.Element("clientupdates")
    version = ElementTree.SubElement(root, "version")
    for key, value in updates.items():
        ElementTree.SubElement(version, key).text = str(value)
    return ElementTree.tostring(root, encoding="utf-8", xml_declaration=True)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "NorvaneFaxSimulator/1.0"

    def log_message(self, format, *args):
        if self.server.verbose:
            sys.stderr.write("simulator: " + (format % args) + "\n")

    @property
    def state(self):
        return self.server.state

    def body(self):
        return self.rfile.read(int(self.headers.get("Content-Length", 0) or 0))

    def setup(self):
        if isinstance(self.request, ssl.SSLSocket):
            self.request.do_handshake()
        super().setup()

    def begin_reply(self, status, body, content_type, fault=None):
        """Sends the status and headers of a reply with that body; returns the body as it goes
        out, compressed when the fault entry says "gzip"."""
        compressed = bool(fault and fault.get("gzip"))
        if compressed:
            body = gzip.compress(body)
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if compressed:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return body

    def answer(self, status, body, content_type, fault=None):
        self.wfile.write(self.begin_reply(status, body, content_type, fault))

    def record(self, key, params=None, body=b""):
        with self.state.lock:
            self.state.calls[key] = self.state.calls.get(key, 0) + 1
            self.state.requests.append({
                "key": key, "command": self.command, "path": self.path,
                "user_agent": self.headers.get("User-Agent", ""),
                "content_type": self.headers.get("Content-Type", ""),
                "headers": dict(self.headers.items()),
                "body_length": len(body), "params": jsonable(params) if params is not None else None})

    def hold(self):
        """Keeps the connection open without a word until the client closes it; whatever else
        it sends is read and dropped. Other connections are served meanwhile, each on its own
        thread, and the simulator's end closes this one too."""
        self.close_connection = True
        try:
            while self.connection.recv(4096):
                pass
        except OSError:
            pass

    def receive(self, fault):
        """The new incoming fax that the fault entry's "receive" switch brings, if any."""
        if fault.get("receive"):
            self.state.receive_fax(fault["receive"])

    def faulted(self, fault):
        """Applies the switches that replace the reply; True when the reply is already sent."""
        if fault.get("drop"):
            self.close_connection = True
            self.connection.shutdown(2)
            return True
        if fault.get("http_status"):
            self.answer(int(fault["http_status"]), b"<html><body>Server error</body></html>", "text/html")
            return True
        if fault.get("non_xml"):
            self.answer(200, b"<html><body>This is not XML-RPC<br></body></html>", "text/html")
            return True
        if "page" in fault:
            self.answer(200, fault["page"].encode("utf-8"), "text/html")
            return True
        if fault.get("empty"):
            self.answer(200, b"", "text/xml")
            return True
        return False

    def do_GET(self):
        if self.path == "/control":
            return self.answer(200, json.dumps(self.state.report()).encode(), "application/json")
        if file_channel.handles_get(self.path):
            return file_channel.get(self)
        self.record(self.path)
        fault = self.state.take_fault(self.path) or {}
        self.receive(fault)
        time.sleep(float(fault.get("delay", 0)))
        if self.faulted(fault):
            return
        if self.path == "/clientupdates.xml":
            data = self.state.data
            body = data["updates_raw"].encode() if "updates_raw" in data else update_feed(data["updates"])
            return self.answer(200, body, "text/xml", fault)
        entry = self.state.data["files"].get(self.path)
        if entry is None:
            return self.answer(404, b"Not found", "text/plain")
        self.answer(int(entry.get("status", 200)), entry.get("content", "").encode(),
                    entry.get("type", "text/plain"), fault)

    def do_POST(self):
        if file_channel.handles_post(self.path):
            return file_channel.post(self)
        body = self.body()
        if self.path == "/control":
            try:
                added = self.state.control(json.loads(body or b"{}"))
            except ValueError as error:
                return self.answer(400, json.dumps({"error": str(error)}).encode(), "application/json")
            return self.answer(200, json.dumps({"added": added} if added else {}).encode(), "application/json")
        if self.path == "/control/queues":
            try:
                added = self.state.change_queues(json.loads(body or b"{}"))
            except ValueError as error:
                return self.answer(400, json.dumps({"error": str(error)}).encode(), "application/json")
            return self.answer(200, json.dumps({"added": added}).encode(), "application/json")
        if self.path != self.server.rpc_path:
            self.record(self.path, body=body)
            fault = self.state.take_fault(self.path) or {}
            self.receive(fault)
            time.sleep(float(fault.get("delay", 0)))
            if self.faulted(fault):
                return
            status = int(self.state.data["files"].get(self.path, {}).get("status", 200))
            return self.answer(status, json.dumps({"received": len(body)}).encode(), "application/json")
        try:
            params, method = xmlrpc.client.loads(body, use_builtin_types=True)
        except Exception as error:
            return self.answer(400, ("Unreadable request: %s" % error).encode(), "text/plain")
        self.record(method, params, body)
        fault = self.state.take_fault(method) or self.state.take_fault(self.server.rpc_path) or {}
        self.receive(fault)
        if fault.get("silent"):
            return self.hold()
        reply = self.dispatch(method, params, fault)
        time.sleep(float(fault.get("delay", 0)))
        if self.faulted(fault):
            return
        self.answer(200, reply, "text/xml", fault)

    def dispatch(self, method, params, fault):
        if "reply" in fault:
            return fault["reply"].encode()
        if "fault" in fault:
            code, text = fault["fault"] if isinstance(fault["fault"], list) else (fault["fault"], "Simulated fault")
            return xmlrpc.client.dumps(xmlrpc.client.Fault(code, text), methodresponse=True).encode()
        implementation = getattr(Methods(self.state), method, None) if method.startswith("cmd") else None
        if implementation is None:
            return xmlrpc.client.dumps(xmlrpc.client.Fault(1, "Unknown method %s" % method),
                                       methodresponse=True).encode()
        request = params[0] if params and isinstance(params[0], dict) else {}
        with self.state.lock:
            result = implementation(request)
        if "result" in fault:
            result = {"result": fault["result"]}
        for name in fault.get("missing", []):
            result.pop(name, None)
        if fault.get("not_struct"):
            result = 0
        return xmlrpc.client.dumps((result,), methodresponse=True).encode()


def receive_faxes(state, owner, interval):
    """Gives owner a new incoming fax every interval seconds while the simulator runs."""

    def receive():
        while True:
            time.sleep(interval)
            state.receive_fax(owner)

    threading.Thread(target=receive, daemon=True).start()


def main():
    parser = argparse.ArgumentParser(description="Norvane fax-server simulator")
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--host", default="127.0.0.1", choices=["127.0.0.1"])
    parser.add_argument("--data", help="JSON data file")
    parser.add_argument("--rpc-path", default="/RPC2")
    parser.add_argument("--fault", action="append", default=[], metavar="KEY=JSON",
                        help='a fault entry, e.g. cmdLogin=\'{"delay": 3}\'; repeatable')
    parser.add_argument("--new-fax-every", type=float, metavar="SECONDS",
                        help="a new incoming fax for the --new-fax-for user at this interval")
    parser.add_argument("--new-fax-for", default="demo", metavar="USER")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--tls-cert", help="serve HTTPS with this certificate (PEM)")
    parser.add_argument("--tls-key", help="the certificate's private key (PEM)")
    args = parser.parse_args()

    data = {}
    if args.data:
        with open(args.data, encoding="utf-8") as file:
            data = json.load(file)
    for entry in args.fault:
        key, _, fault = entry.partition("=")
        data.setdefault("faults", {})[key] = json.loads(fault)
    server = Server((args.host, args.port), Handler)
    demo_faxes(data)
    server.state = State(data)
    server.rpc_path = args.rpc_path
    server.verbose = args.verbose
    if args.tls_cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls_cert, args.tls_key)
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    if args.new_fax_every:
        receive_faxes(server.state, args.new_fax_for, args.new_fax_every)
    exit_with_parent()
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
