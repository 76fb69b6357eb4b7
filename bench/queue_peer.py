#!/usr/bin/env python3
"""Python's side of the queue list benchmark: writes an incoming queue list of 100,000 rows
(about 25 MB, the list's own columns, UTF-8) and an update of 1,000 changed rows, then times
the csv module reading each into dictionaries.

    queue_peer.py LIST_FILE UPDATE_FILE     # prints {"queue-parse": seconds, "queue-update": CPU seconds, ...}
"""

import csv
import io
import json
import sys
import time

from peer_timing import best

ROWS = 100000
CHANGED = 1000
ROUNDS = 3
# The update takes milliseconds: more rounds find its best time on a busy machine, in CPU time as
# the benchmark's.
UPDATE_ROUNDS = 50
COLUMNS = ["ID", "Date", "To", "Subject", "State", "Status", "Pages", "Size", "From", "FromNumber"]


def row(i, revision=""):
    return [str(100000 + i), "2026%02d%02dT%02d:%02d:%02d" % (1 + i % 12, 1 + i % 28, i % 24, i % 60, (7 * i) % 60),
            "Accounts Payable Department, Building %d, Floor %d" % (i % 40, i % 9),
            "Invoice %d for March – Müller & Söhne GmbH, purchase order %08d%s" % (i, 7 * i, revision),
            str(i % 2), "Received on line %d, %d of %d pages verified" % (1 + i % 4, 1 + i % 12, 1 + i % 12),
            str(1 + i % 12), str(20000 + 37 * i),
            "Northern Regional Procurement Office %d (Ltd.)" % (i % 500), "+1 212 555 %04d" % (i % 10000)]


def text(rows):
    return "\r\n".join("\t".join(cells) for cells in [COLUMNS] + rows) + "\r\n"


def read(data):
    return list(csv.DictReader(io.StringIO(data.decode("utf-8"), newline=""), delimiter="\t",
                               quoting=csv.QUOTE_NONE))


def main():
    full = text([row(i) for i in range(ROWS)]).encode("utf-8")
    update = text([row(i * (ROWS // CHANGED), " (revised)") for i in range(CHANGED)]).encode("utf-8")
    with open(sys.argv[1], "wb") as file:
        file.write(full)
    with open(sys.argv[2], "wb") as file:
        file.write(update)
    assert len(read(full)) == ROWS
    assert len(read(update)) == CHANGED
    print(json.dumps({"queue-parse": best(lambda: read(full), ROUNDS),
                      "queue-update": best(lambda: read(update), UPDATE_ROUNDS, time.process_time),
                      "queue_list_bytes": len(full)}))


if __name__ == "__main__":
    main()
