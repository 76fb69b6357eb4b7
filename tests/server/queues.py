"""The simulator's fax queues: per-user incoming and outgoing items, their lists over the file
channel (full and incremental), retrieval, details and every queue operation. The data holds
"incoming" and "outgoing" lists of items; each item names its "Owner" (a login name) and the
members of its list columns, and may hold "Attachments" (page counts), "CoverPage", "Receipt",
"Private", "Company", "FaxNumber", "Address1", "Flags", "Reason" and "Activity" (when it was
added or last changed at run time, in seconds since 1970; data items have none). "demo_faxes":
{"incoming": n, "outgoing": m} makes n and m items for the data's users at start.

POST /control/queues changes the queues while the server runs, as a server's own traffic would:
{"incoming": {"add": [item, ...], "change": [{"ID": 1003, "Status": "Printed"}, ...],
"remove": [1004, ...]}, "outgoing": {...}}. An added item without "ID" gets one above every ID
the queue held; a change sets the members it names. Both stamp the item's "Activity" with the
time now, unless the entry names it. The answer is
{"added": {"incoming": [IDs], ...}}; an unknown queue, operation or ID refuses the whole command
(status 400, {"error": text}) and changes nothing. The lists that clients fetch afterwards, full
or incremental, show the change.

"cmdGetAll..." is refused with -17023 unless the user has FullQueueAccess or Admin; the
"cmdGetMy..." lists hold the user's own items only, and a private outgoing item of another
user shows "Private" as its subject and recipient.

"cmdRetrieveFax" of a received fax not yet viewed (State 0) marks it viewed (State 1), the only
way a client tells the server; the lists show it so from then on.

"cmdGetQueueActivity" lists, on the file channel, the incoming items and the outgoing items sent,
rejected or failed (State bit 4, 8 or 16) whose "Activity" lies within the request's
"WithinSeconds" of now: the user's own, or everyone's with "AllIncoming" or "AllOutgoing".
"""

import datetime
import time
import xmlrpc.client

from file_channel import channel_of

RESULT_FAIL = -17000
RESULT_NOT_LOGGED_IN = -17006
RESULT_NO_PRIVILEGE = -17023
RESULT_NO_SUCH_ITEM = -17030

INCOMING_COLUMNS = ["ID", "Date", "To", "Subject", "State", "Status", "Pages", "Size", "From", "FromNumber"]
OUTGOING_COLUMNS = ["ID", "Date", "From", "To", "ToNumber", "Subject", "State", "Status", "Position",
                    "Priority", "CommType"]
ACTIVITY_COLUMNS = {
    "incoming": ["ID", "Date", "To", "Subject", "State", "Status", "Pages", "Size"],
    "outgoing": ["ID", "Date", "From", "To", "Subject", "State", "Status", "Position", "Priority",
                 "CommType", "Reason"],
}
# The outgoing states that end a fax's sending: sent, rejected, failed.
ENDED_STATES = 4 | 8 | 16
QUEUES = {2: "incoming", 1: "outgoing"}


def text_of(value):
    if isinstance(value, (bytes, bytearray)):
        return bytes(value).decode("utf-8", errors="replace")
    return "" if value is None else str(value)


def binary(text):
    return xmlrpc.client.Binary(text_of(text).encode("utf-8"))


def cell(value):
    return text_of(value).replace("\t", " ").replace("\r", " ").replace("\n", " ")


DATE_FORMAT = "%Y%m%dT%H:%M:%S"


def demo_incoming(n, owner, date):
    """The demo's n-th incoming item (from 0) for owner, received at date, without an ID."""
    senders = ["Acme Supplies", "Harbour Legal", "Dr. Müller", "City Council", "<Unknown>"]
    pages = [1 + n % 3] + ([2] if n % 4 == 0 else [])
    return {"Owner": owner, "Date": date.strftime(DATE_FORMAT), "To": owner,
            "Subject": "Incoming fax %d" % (n + 1), "State": n % 2, "Status": "Received",
            "Pages": sum(pages), "Size": 0, "From": senders[n % len(senders)],
            "FromNumber": "+1 212 555 %04d" % n, "Attachments": pages, "CoverPage": n % 5 == 0}


def demo_faxes(data):
    """A few dozen items for the data's users, with multi-page attachments."""
    counts = data.pop("demo_faxes", None)
    if not counts:
        return
    users = sorted(data.get("users", {})) or ["demo"]
    base = datetime.datetime(2026, 12, 1, 9, 0, 0)
    incoming = data.setdefault("incoming", [])
    for n in range(counts.get("incoming", 0)):
        item = demo_incoming(n, users[n % len(users)], base + datetime.timedelta(hours=5 * n))
        incoming.append(dict(item, ID=1000 + n))
    outgoing = data.setdefault("outgoing", [])
    # Each status with the state bits a server gives it: held is 2, failed has bit 16 set.
    statuses = [("Queued", 0), ("Sending", 0), ("Held", 2), ("Failed", 16)]
    for n in range(counts.get("outgoing", 0)):
        # Every user gets every status in turn, whatever the number of users.
        status, state = statuses[(n // len(users)) % len(statuses)]
        outgoing.append({
            "ID": 5000 + n, "Owner": users[n % len(users)], "Date": (base + datetime.timedelta(hours=7 * n)).strftime(DATE_FORMAT),
            "From": users[n % len(users)], "To": "Recipient %d" % (n + 1), "ToNumber": "+1 718 555 %04d" % n,
            "Subject": "Outgoing fax %d" % (n + 1), "State": state, "Status": status,
            "Position": n + 1, "Priority": 25, "CommType": 1 + n % 3, "Attachments": [1 + n % 2],
            "Private": n % 6 == 5, "Receipt": n % 3 == 0, "Company": "Company %d" % n})


def change_queues(data, command):
    """Applies a POST /control/queues command to the data (see above) and answers the IDs added
    per queue. Raises ValueError for a command it cannot apply whole, before anything changed."""
    if not isinstance(command, dict):
        raise ValueError("the command is not an object")
    changed = {}
    added = {}
    for queue, operations in command.items():
        if queue not in QUEUES.values():
            raise ValueError("no queue %r" % queue)
        if not isinstance(operations, dict) or set(operations) - {"add", "change", "remove"}:
            raise ValueError("the operations of %s are add, change and remove" % queue)
        items = [dict(item) for item in data.get(queue, [])]
        by_id = {item.get("ID"): item for item in items}
        # Above every ID the queue held, so that no removed item's ID comes back at once.
        next_id = max([key for key in by_id if isinstance(key, int)] + [0]) + 1

        def known(item_id):
            if item_id not in by_id:
                raise ValueError("no %s item %r" % (queue, item_id))
            return by_id[item_id]

        now = time.time()
        for entry in operations.get("change", []):
            known(entry.get("ID")).update(dict({"Activity": now}, **entry))
        for item_id in operations.get("remove", []):
            items.remove(known(item_id))
            del by_id[item_id]
        added[queue] = []
        for entry in operations.get("add", []):
            item = dict({"Activity": now}, **entry)
            if "ID" not in item:
                item["ID"] = next_id
            if isinstance(item["ID"], int):
                next_id = max(next_id, item["ID"] + 1)
            if item["ID"] in by_id:
                raise ValueError("%s item %r exists" % (queue, item["ID"]))
            items.append(item)
            by_id[item["ID"]] = item
            added[queue].append(item["ID"])
        changed[queue] = items
    data.update(changed)
    return added


class QueueMethods:
    """Mixed into the simulator's Methods: self.state and self.logged_in_user come from there."""

    # Lists ----------------------------------------------------------------------------------

    def visible(self, user_name, user, queue, all_users):
        items = self.state.data.get(queue, [])
        if all_users:
            return list(items)
        return [item for item in items if item.get("Owner") == user_name]

    def row(self, item, queue, user_name, columns=None):
        shown = dict(item)
        if queue == "outgoing" and item.get("Private") and item.get("Owner") != user_name:
            shown["Subject"] = shown["To"] = "Private"
        columns = columns or (INCOMING_COLUMNS if queue == "incoming" else OUTGOING_COLUMNS)
        return "\t".join(cell(shown.get(column, "")) for column in columns)

    def queue_lists(self, request, all_users, updates):
        session, user = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        privileges = user["privileges"]
        if all_users and not (privileges.get("FullQueueAccess") or privileges.get("Admin")):
            return {"result": RESULT_NO_PRIVILEGE}
        channel = channel_of(self.state)
        reply = {"result": 0}
        seen = session.setdefault("seen", {})
        for queue, member in (("incoming", "InQueueURI"), ("outgoing", "OutQueueURI")):
            columns = INCOMING_COLUMNS if queue == "incoming" else OUTGOING_COLUMNS
            rows = {item["ID"]: self.row(item, queue, session["user"])
                    for item in self.visible(session["user"], user, queue, all_users)}
            listed = list(rows.values())
            if updates:
                before = seen.get(queue, {})
                listed = [text for key, text in rows.items() if before.get(key) != text]
                for key in before:
                    if key not in rows:
                        gone = {column: "" for column in columns}
                        gone.update({"ID": key, "State": -1})
                        listed.append("\t".join(cell(gone[column]) for column in columns))
            seen[queue] = rows
            text = "\r\n".join(["\t".join(columns)] + listed) + "\r\n"
            reply[member] = channel.publish(queue, text.encode("utf-8"))
        return reply

    def cmdGetQueueActivity(self, request):
        session, user = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        since = time.time() - int(request.get("WithinSeconds", 0))
        channel = channel_of(self.state)
        reply = {"result": 0}
        for queue, member, everyone in (("incoming", "InQueueURI", "AllIncoming"),
                                        ("outgoing", "OutQueueURI", "AllOutgoing")):
            columns = ACTIVITY_COLUMNS[queue]
            listed = [self.row(item, queue, session["user"], columns)
                      for item in self.visible(session["user"], user, queue, bool(request.get(everyone)))
                      if item.get("Activity", -1) >= since
                      and (queue == "incoming" or int(item.get("State", 0)) & ENDED_STATES)]
            text = "\r\n".join(["\t".join(columns)] + listed) + "\r\n"
            reply[member] = channel.publish(queue, text.encode("utf-8"))
        return reply

    def cmdGetAllQueueItems(self, request):
        return self.queue_lists(request, True, False)

    def cmdGetMyQueueItems(self, request):
        return self.queue_lists(request, False, False)

    def cmdGetAllQueueUpdates(self, request):
        return self.queue_lists(request, True, True)

    def cmdGetMyQueueUpdates(self, request):
        return self.queue_lists(request, False, True)

    # Items ----------------------------------------------------------------------------------

    def item(self, request, queue_code=None):
        """(session, queue name, item) for the request's "Queue" and "QID", or a failure reply."""
        session, user = self.logged_in_user(request)
        if session is None:
            return None, None, {"result": RESULT_NOT_LOGGED_IN}
        code = request.get("Queue", queue_code)
        queue = QUEUES.get(code)
        if queue is None:
            return None, None, {"result": RESULT_FAIL}
        privileges = user["privileges"]
        full = privileges.get("FullQueueAccess") or privileges.get("Admin")
        for item in self.state.data.get(queue, []):
            if item.get("ID") == request.get("QID") and (full or item.get("Owner") == session["user"]):
                return queue, item, None
        return None, None, {"result": RESULT_NO_SUCH_ITEM}

    def cmdRetrieveFax(self, request):
        queue, item, failure = self.item(request)
        if failure:
            return failure
        if queue == "incoming" and item.get("State", 0) == 0:
            # The server keeps the viewed mark: a received fax fetched once stays viewed for
            # every later list, session and client.
            item["State"] = 1
        base = "fax/%s/%d/" % ("in" if queue == "incoming" else "out", item["ID"])
        reply = {"result": 0, "PreviewURI": base + "preview.tif"}
        if item.get("CoverPage"):
            reply["CoverPageURI"] = base + "cover.tif"
        counts = item.get("Attachments", [item.get("Pages", 1)])
        reply["Attachments"] = [{"URI": base + "att%d.tif" % (n + 1), "PageCount": count}
                                for n, count in enumerate(counts)]
        if queue == "outgoing" and request.get("Flags") == 1 and item.get("Receipt"):
            reply["ReceiptURI"] = base + "receipt.tif"
        return reply

    def cmdGetQueueItemDetails(self, request):
        queue, item, failure = self.item(request)
        if failure:
            return failure
        date = datetime.datetime.strptime(item.get("Date", "20260101T00:00:00"), "%Y%m%dT%H:%M:%S")
        return {"result": 0, "Subject": binary(item.get("Subject")), "From": binary(item.get("From")),
                "To": binary(item.get("To")), "Company": binary(item.get("Company")),
                "FaxNumber": binary(item.get("FaxNumber", item.get("ToNumber", item.get("FromNumber")))),
                "Address1": binary(item.get("Address1")), "Date": date, "Flags": item.get("Flags", 0),
                "PageCount": item.get("Pages", sum(item.get("Attachments", [0]))),
                "Status": binary(item.get("Status")), "Reason": binary(item.get("Reason"))}

    def outgoing_change(self, request, change):
        _, item, failure = self.item(request, queue_code=1)
        if failure:
            return failure
        change(item)
        return {"result": 0}

    def cmdSuspendQueueItem(self, request):
        return self.outgoing_change(request, lambda item: item.update(State=2, Status="Held"))

    def cmdUnsuspendQueueItem(self, request):
        return self.outgoing_change(request, lambda item: item.update(State=0, Status="Queued"))

    def cmdResendQueueItem(self, request):
        return self.outgoing_change(request, lambda item: item.update(State=0, Status="Resend"))

    def cmdRejectQueueItem(self, request):
        reason = text_of(request.get("Reason"))
        return self.outgoing_change(request, lambda item: item.update(Status="Rejected", Reason=reason))

    def cmdDeleteQueueItem(self, request):
        queue, item, failure = self.item(request)
        if failure:
            return failure
        self.state.data[queue].remove(item)
        return {"result": 0}

    def cmdAssignFax(self, request):
        _, item, failure = self.item(request, queue_code=2)
        if failure:
            return failure
        to = text_of(request.get("To"))
        item.update(From=text_of(request.get("From")), FromNumber=text_of(request.get("FromNumber")),
                    To=to, Subject=text_of(request.get("Subject")))
        if to in self.state.data.get("users", {}):
            item["Owner"] = to
        return {"result": 0}

    def cmdSetQueueItemDetails(self, request):
        _, item, failure = self.item(request, queue_code=1)
        if failure:
            return failure
        date = request.get("Date")
        item.update(Subject=text_of(request.get("Subject")), From=text_of(request.get("From")),
                    To=text_of(request.get("To")), Company=text_of(request.get("Company")),
                    ToNumber=text_of(request.get("FaxNumber")), FaxNumber=text_of(request.get("FaxNumber")),
                    Address1=text_of(request.get("Address1")),
                    Date=date.strftime("%Y%m%dT%H:%M:%S") if hasattr(date, "strftime") else item.get("Date"))
        return {"result": 0}

    def cmdAddToBlockList(self, request):
        session, user = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        if not user["privileges"].get("CanAddToBlockList"):
            return {"result": RESULT_NO_PRIVILEGE}
        self.state.data.setdefault("block_list", []).append(
            {"Name": text_of(request.get("Name")), "Number": text_of(request.get("Number"))})
        return {"result": 0}

    def cmdSendFax(self, request):
        session, user = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        outgoing = self.state.data.setdefault("outgoing", [])
        new_id = max([item.get("ID", 0) for item in outgoing] + [9000]) + 1
        sent = {key: (text_of(value) if isinstance(value, (bytes, bytearray)) else
                      value.strftime("%Y%m%dT%H:%M:%S") if hasattr(value, "strftime") else value)
                for key, value in request.items() if key != "SessionID"}
        token = channel_of(self.state).upload_token({"id": new_id, "user": session["user"], "request": sent})
        outgoing.append({"ID": new_id, "Owner": session["user"], "Date": sent.get("SendDateTime", ""),
                         "From": sent.get("From", ""), "To": "", "ToNumber": "", "Subject": sent.get("Subject", ""),
                         "State": 0, "Status": "Queued", "Position": len(outgoing) + 1,
                         "Priority": sent.get("Priority", 25), "CommType": 1, "Attachments": []})
        return {"result": 0, "RecipientsURI": "upload/%s/recipients" % token,
                "AttachmentsURI": "upload/%s/attachments" % token}
