"""The simulator's server address book: "address_book" in the data holds "columns" (the header
of its text, the server's column names) and "entries" (dictionaries by column name; "ID" is
the entry's number). An entry whose "Editing" is true answers changes and deletes with
-17041; a change whose "OldFields" differ from the stored entry answers -17042; a missing
entry answers -17040. cmdPutClientAddressBook hands out an upload location whose body the file
channel records.
"""

import xmlrpc.client

from file_channel import channel_of

RESULT_NOT_LOGGED_IN = -17006
RESULT_NO_PRIVILEGE = -17023
RESULT_ENTRY_GONE = -17040
RESULT_ENTRY_BEING_EDITED = -17041
RESULT_ENTRY_CHANGED = -17042

DEFAULT_COLUMNS = ["ID", "Name", "Company", "Fax Number", "Email", "Smart", "Groups"]


def text_of(value):
    if isinstance(value, (bytes, bytearray)):
        return bytes(value).decode("utf-8", errors="replace")
    return "" if value is None else str(value)


def binary_text(text):
    return xmlrpc.client.Binary(text_of(text).encode("utf-8"))


class AddressBookMethods:
    """Mixed into the simulator's Methods."""

    def book(self):
        book = self.state.data.setdefault("address_book", {})
        book.setdefault("columns", list(DEFAULT_COLUMNS))
        book.setdefault("entries", [])
        return book

    def entry(self, request):
        session, _ = self.logged_in_user(request)
        if session is None:
            return None, {"result": RESULT_NOT_LOGGED_IN}
        for entry in self.book()["entries"]:
            if int(entry.get("ID", 0)) == request.get("ID"):
                return entry, None
        return None, {"result": RESULT_ENTRY_GONE}

    def allowed(self, request, privilege):
        session, user = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        if not user["privileges"].get(privilege):
            return {"result": RESULT_NO_PRIVILEGE}
        return None

    @staticmethod
    def fields(array):
        return {field["Name"]: text_of(field["Value"]) for field in array or []}

    def cmdGetServerAddressBook(self, request):
        session, _ = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        book = self.book()
        lines = ["\t".join(book["columns"])]
        for entry in book["entries"]:
            lines.append("\t".join(text_of(entry.get(column, "")) for column in book["columns"]))
        uri = channel_of(self.state).publish("addressbook", ("\n".join(lines) + "\n").encode("utf-8"))
        return {"result": 0, "URI": uri}

    def cmdGetAddressBookEntry(self, request):
        entry, failure = self.entry(request)
        if failure:
            return failure
        return {"result": 0, "Fields": [{"Name": column, "Value": binary_text(entry.get(column, ""))}
                                        for column in self.book()["columns"] if column not in ("Groups",)]}

    def cmdAddAddressBookEntry(self, request):
        failure = self.allowed(request, "CanAddAddressBookEntry")
        if failure:
            return failure
        entries = self.book()["entries"]
        new_id = max([int(entry.get("ID", 0)) for entry in entries] + [0]) + 1
        entry = self.fields(request.get("Fields"))
        entry["ID"] = new_id
        entries.append(entry)
        return {"result": 0, "ID": new_id}

    def cmdModifyAddressBookEntry(self, request):
        failure = self.allowed(request, "CanModifyAddressBookEntry")
        if failure:
            return failure
        entry, failure = self.entry(request)
        if failure:
            return failure
        if entry.get("Editing"):
            return {"result": RESULT_ENTRY_BEING_EDITED}
        old = self.fields(request.get("OldFields"))
        if any(text_of(entry.get(name, "")) != value for name, value in old.items() if name != "ID"):
            return {"result": RESULT_ENTRY_CHANGED}
        entry.update({name: value for name, value in self.fields(request.get("NewFields")).items() if name != "ID"})
        return {"result": 0}

    def cmdDeleteAddressBookEntry(self, request):
        failure = self.allowed(request, "CanDeleteAddressBookEntry")
        if failure:
            return failure
        entry, failure = self.entry(request)
        if failure:
            return failure
        if entry.get("Editing"):
            return {"result": RESULT_ENTRY_BEING_EDITED}
        self.book()["entries"].remove(entry)
        return {"result": 0}

    def cmdPutClientAddressBook(self, request):
        session, _ = self.logged_in_user(request)
        if session is None:
            return {"result": RESULT_NOT_LOGGED_IN}
        token = channel_of(self.state).upload_token({"user": session["user"], "request": {}})
        return {"result": 0, "URI": "upload/%s/addressbook" % token}
