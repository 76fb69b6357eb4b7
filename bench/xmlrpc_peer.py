#!/usr/bin/env python3
"""Python's side of the XML-RPC benchmark: writes the reply that both sides decode (a queue of
50,000 structs with six members, in Python's own wire layout) and times xmlrpc.client on it, and
on a request carrying one 10 MB attachment (bytes i * 37 + 11 modulo 256, as the benchmark
builds them).

    xmlrpc_peer.py REPLY_FILE     # prints {"xmlrpc-decode": seconds, "xmlrpc-encode": seconds,
                                  #         "xmlrpc-encode-attachment": seconds}
"""

import datetime
import json
import sys
import xmlrpc.client

from peer_timing import best

STRUCTS = 50000
ROUNDS = 3
ATTACHMENT_BYTES = 10 * 1000 * 1000


def queue():
    start = datetime.datetime(2026, 1, 5, 8, 0, 0)
    return [{
        "ID": 100000 + i,
        "Sender": "+1 212 555 %04d" % (i % 10000),
        "Subject": xmlrpc.client.Binary(("Invoice %d for March" % i).encode("utf-8")),
        "Received": start + datetime.timedelta(minutes=i),
        "Pages": 1 + i % 12,
        "Urgent": i % 7 == 0,
    } for i in range(STRUCTS)]


def main():
    reply = xmlrpc.client.dumps(({"result": 0, "Items": queue()},), methodresponse=True).encode("utf-8")
    with open(sys.argv[1], "wb") as file:
        file.write(reply)
    values = xmlrpc.client.loads(reply)[0]
    pattern = bytes((i * 37 + 11) % 256 for i in range(256))
    attachment = (pattern * (ATTACHMENT_BYTES // 256 + 1))[:ATTACHMENT_BYTES]
    request = ({"SessionID": "s1", "FileName": "fax.tif", "Data": xmlrpc.client.Binary(attachment)},)
    print(json.dumps({
        "xmlrpc-decode": best(lambda: xmlrpc.client.loads(reply), ROUNDS),
        "xmlrpc-encode": best(lambda: xmlrpc.client.dumps(values, methodname="cmdPutQueue").encode("utf-8"), ROUNDS),
        "xmlrpc-encode-attachment":
            best(lambda: xmlrpc.client.dumps(request, methodname="cmdUploadFile").encode("utf-8"), ROUNDS),
        "reply_bytes": len(reply),
    }))


if __name__ == "__main__":
    main()
