#!/usr/bin/env python3
"""Python's side of the report sort benchmark: writes the subjects of 100,000 incoming faxes
(one a line, UTF-8, in no order), then times sorting them as the report does, letter case
ignored and descending.

    report_peer.py SUBJECTS_FILE     # prints {"report-sort": seconds}
"""

import json
import random
import sys

from peer_timing import best

FAXES = 100000
ROUNDS = 5
WORDS = ["Invoice", "invoice", "Order", "ORDER", "Delivery note", "Statement", "Reminder", "Quote",
         "Müller & Söhne", "Überweisung", "Purchase order", "Contract", "Fax from Zürich", "Été"]


def subjects():
    chooser = random.Random(25)
    made = []
    for i in range(FAXES):
        # Many subjects share their first words, as a real queue's do, so comparisons read on.
        made.append("%s %s %d – %s" % (chooser.choice(WORDS), chooser.choice(WORDS), chooser.randrange(5000),
                                       chooser.choice(WORDS).lower()))
    return made


def main():
    made = subjects()
    with open(sys.argv[1], "w", encoding="utf-8") as file:
        file.write("\n".join(made) + "\n")
    print(json.dumps({"report-sort": best(lambda: sorted(made, key=str.lower, reverse=True), ROUNDS)}))


if __name__ == "__main__":
    main()
