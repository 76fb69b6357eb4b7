#!/usr/bin/env python3
"""SMTP sink: the mail server peer of the client's support mail in tests. Standard library only;
each message it takes is read back with Python's email and zipfile, never by hand, so that it
checks the client's message format independently.

    smtp_sink.py --port 0 --cert C --key K --out DIR [--mode starttls|implicit|no-starttls]
                 [--user U --password P]              # prints "PORT <n>" as its first line

Modes: "starttls" offers STARTTLS and takes AUTH and mail only inside TLS; "implicit" speaks TLS
from the first byte (as on port 465); "no-starttls" offers AUTH but no STARTTLS, to show that a
client leaves before it logs in or sends anything in clear text.
Every command is appended to DIR/events.jsonl as {"session", "command", "tls"} (AUTH without
its secret). Each accepted message is kept as DIR/message-<n>.eml and read into
DIR/message-<n>.json (envelope, login, headers decoded, parts, zip entries and comment, the
base64 lines' lengths) before the server answers 250, so a client that was told the message
was taken finds it there.
"""

import argparse
import base64
import binascii
import email
import email.policy
import io
import itertools
import json
import os
import socketserver
import ssl
import threading
import zipfile

from peer_process import Server, exit_with_parent

SESSIONS = itertools.count(1)
MESSAGES = itertools.count(1)
LOCK = threading.Lock()


def analyse(raw, envelope):
    message = email.message_from_bytes(raw, policy=email.policy.default)
    lines = raw.split(b"\r\n")
    report = dict(envelope)
    report.update({
        "from": str(message["From"] or ""), "to": str(message["To"] or ""),
        "subject": str(message["Subject"] or ""), "date": str(message["Date"] or ""),
        "mime_version": str(message["MIME-Version"] or ""), "headers": list(message.keys()),
        "content_type": message.get_content_type(), "boundary": message.get_boundary() or "",
        "longest_line": max(len(line) for line in lines),
        "bare_line_feed": b"\n" in raw.replace(b"\r\n", b""),
        "parts": [],
    })
    for part in (message.iter_parts() if message.is_multipart() else [message]):
        payload = part.get_payload(decode=False)
        entry = {
            "content_type": part.get_content_type(), "charset": part.get_content_charset() or "",
            "transfer_encoding": str(part.get("Content-Transfer-Encoding", "")),
            "filename": part.get_filename() or "",
            "line_lengths": [len(line) for line in payload.strip("\r\n").split("\r\n")]
            if isinstance(payload, str) else [],
        }
        if part.get_content_maintype() == "text":
            entry["text"] = part.get_content()
        elif part.get_content_type() == "application/zip":
            archive = zipfile.ZipFile(io.BytesIO(part.get_payload(decode=True)))
            entry["zip_comment"] = archive.comment.decode("utf-8", "replace")
            entry["zip_entries"] = [{
                "name": info.filename, "date_time": list(info.date_time),
                "compress_type": info.compress_type, "extra": len(info.extra), "comment": len(info.comment),
                "text": archive.read(info).decode("utf-8", "replace"),
            } for info in archive.infolist()]
        report["parts"].append(entry)
    return report


class Handler(socketserver.StreamRequestHandler):
    def setup(self):
        self.session = next(SESSIONS)
        self.tls = False
        if self.server.mode == "implicit":
            self.request = self.server.context.wrap_socket(self.request, server_side=True)
            self.tls = True
        super().setup()

    def event(self, command):
        with LOCK, open(os.path.join(self.server.out, "events.jsonl"), "a") as events:
            events.write(json.dumps({"session": self.session, "command": command, "tls": self.tls}) + "\n")

    def say(self, text):
        self.wfile.write(text.encode() + b"\r\n")
        self.wfile.flush()

    def line(self):
        data = self.rfile.readline(65536)
        if not data:
            raise ConnectionError("client left")
        return data.rstrip(b"\r\n").decode("utf-8", "replace")

    def check_login(self, user, password):
        self.login = user
        return user == self.server.user and password == self.server.password

    def auth(self, arguments):
        words = arguments.split()
        mechanism = words[0].upper() if words else ""
        if mechanism == "PLAIN":
            if len(words) > 1:
                response = words[1]
            else:
                self.say("334 ")
                response = self.line()
            try:
                _, user, password = base64.b64decode(response).decode().split("\0")
            except (binascii.Error, ValueError):
                return False
            return self.check_login(user, password)
        if mechanism == "LOGIN":
            if len(words) > 1:
                user = words[1]
            else:
                self.say("334 VXNlcm5hbWU6")
                user = self.line()
            self.say("334 UGFzc3dvcmQ6")
            password = self.line()
            try:
                return self.check_login(base64.b64decode(user).decode(), base64.b64decode(password).decode())
            except (binascii.Error, ValueError):
                return False
        return False

    def handle(self):
        self.login = None
        authenticated = False
        mail_from, rcpt_to = None, []
        try:
            self.say("220 127.0.0.1 Norvane test sink")
            while True:
                text = self.line()
                verb, _, arguments = text.partition(" ")
                verb = verb.upper()
                self.event(verb)
                if verb in ("EHLO", "HELO"):
                    offers = ["250-127.0.0.1"]
                    if self.server.mode == "starttls" and not self.tls:
                        offers.append("250-STARTTLS")
                    else:
                        offers.append("250-AUTH PLAIN LOGIN")
                    offers.append("250 8BITMIME")
                    for offer in offers:
                        self.say(offer)
                elif verb == "STARTTLS" and self.server.mode == "starttls" and not self.tls:
                    self.say("220 Go ahead")
                    self.request = self.server.context.wrap_socket(self.request, server_side=True)
                    self.tls = True
                    self.rfile = self.request.makefile("rb")
                    self.wfile = self.request.makefile("wb")
                elif verb == "AUTH":
                    authenticated = self.auth(arguments)
                    self.say("235 Authenticated" if authenticated else "535 Authentication failed")
                elif verb == "MAIL":
                    if not (self.tls and authenticated):
                        self.say("530 Authentication required")
                        continue
                    mail_from, rcpt_to = arguments.partition(":")[2].strip(), []
                    self.say("250 OK")
                elif verb == "RCPT":
                    if mail_from is None:
                        self.say("503 MAIL first")
                        continue
                    rcpt_to.append(arguments.partition(":")[2].strip())
                    self.say("250 OK")
                elif verb == "DATA":
                    if not rcpt_to:
                        self.say("503 RCPT first")
                        continue
                    self.say("354 End data with <CR><LF>.<CR><LF>")
                    self.take_message(mail_from, rcpt_to)
                    mail_from, rcpt_to = None, []
                elif verb == "RSET":
                    mail_from, rcpt_to = None, []
                    self.say("250 OK")
                elif verb == "NOOP":
                    self.say("250 OK")
                elif verb == "QUIT":
                    self.say("221 Bye")
                    return
                else:
                    self.say("502 Not implemented")
        except (ConnectionError, ssl.SSLError, OSError):
            return

    def take_message(self, mail_from, rcpt_to):
        lines = []
        while True:
            data = self.rfile.readline(1 << 20)
            if not data:
                raise ConnectionError("client left in DATA")
            if data == b".\r\n":
                break
            lines.append(data[1:] if data.startswith(b".") else data)
        raw = b"".join(lines)
        if raw.endswith(b"\r\n"):
            raw = raw[:-2]
        number = next(MESSAGES)
        base = os.path.join(self.server.out, "message-%d" % number)
        with open(base + ".eml", "wb") as kept:
            kept.write(raw)
        envelope = {"mail_from": mail_from, "rcpt_to": rcpt_to, "login": self.login, "tls": self.tls}
        try:
            report = analyse(raw, envelope)
        except Exception as error:  # an unreadable message is the test's finding, not the sink's end
            report = dict(envelope, unreadable=repr(error))
        with open(base + ".json.part", "w") as out:
            json.dump(report, out)
        os.replace(base + ".json.part", base + ".json")
        self.say("250 OK queued as %d" % number)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--mode", choices=["starttls", "implicit", "no-starttls"], default="starttls")
    parser.add_argument("--user", default="support")
    parser.add_argument("--password", default="secret")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    exit_with_parent()
    server = Server(("127.0.0.1", args.port), Handler)
    server.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    server.context.load_cert_chain(args.cert, args.key)
    server.mode, server.out, server.user, server.password = args.mode, args.out, args.user, args.password
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
