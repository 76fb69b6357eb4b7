"""The simulator's fax pages, made in memory: multi-page TIFF files, bilevel, uncompressed, one
strip per page, at the standard fax resolution (204 x 98 dpi, 1728 dots a line, an A4 page).
Each page is drawn as a user would recognise it, with a tiny built-in bitmap font: a letter
under a letterhead, an invoice with its table, a cover sheet, a transmission report; what it
says follows the fax (sender, recipient, subject) and the seed, so that faxes and their pages
can be told apart."""

import functools
import math
import random
import struct
import textwrap
import unicodedata

WIDTH = 1728
HEIGHT = 1143
X_DPI = 204
Y_DPI = 98

# A 5 x 7 font: each glyph's rows from the top, the high one of five bits the leftmost dot; the
# letters that reach below the line have two rows more.
_FONT_ROWS = """
space 00 00 00 00 00 00 00
! 04 04 04 04 04 00 04
" 0A 0A 00 00 00 00 00
# 0A 0A 1F 0A 1F 0A 0A
$ 04 0F 14 0E 05 1E 04
% 18 19 02 04 08 13 03
& 0C 12 14 08 15 12 0D
' 04 04 00 00 00 00 00
( 02 04 08 08 08 04 02
) 08 04 02 02 02 04 08
* 00 04 15 0E 15 04 00
+ 00 04 04 1F 04 04 00
, 00 00 00 00 0C 04 08
- 00 00 00 1F 00 00 00
. 00 00 00 00 00 0C 0C
/ 00 01 02 04 08 10 00
0 0E 11 13 15 19 11 0E
1 04 0C 04 04 04 04 0E
2 0E 11 01 02 04 08 1F
3 1F 02 04 02 01 11 0E
4 02 06 0A 12 1F 02 02
5 1F 10 1E 01 01 11 0E
6 06 08 10 1E 11 11 0E
7 1F 01 02 04 08 08 08
8 0E 11 11 0E 11 11 0E
9 0E 11 11 0F 01 02 0C
: 00 0C 0C 00 0C 0C 00
; 00 0C 0C 00 0C 04 08
< 02 04 08 10 08 04 02
= 00 00 1F 00 1F 00 00
> 08 04 02 01 02 04 08
? 0E 11 01 02 04 00 04
@ 0E 11 01 0D 15 15 0E
A 0E 11 11 11 1F 11 11
B 1E 11 11 1E 11 11 1E
C 0E 11 10 10 10 11 0E
D 1C 12 11 11 11 12 1C
E 1F 10 10 1E 10 10 1F
F 1F 10 10 1E 10 10 10
G 0E 11 10 17 11 11 0F
H 11 11 11 1F 11 11 11
I 0E 04 04 04 04 04 0E
J 07 02 02 02 02 12 0C
K 11 12 14 18 14 12 11
L 10 10 10 10 10 10 1F
M 11 1B 15 15 11 11 11
N 11 11 19 15 13 11 11
O 0E 11 11 11 11 11 0E
P 1E 11 11 1E 10 10 10
Q 0E 11 11 11 15 12 0D
R 1E 11 11 1E 14 12 11
S 0F 10 10 0E 01 01 1E
T 1F 04 04 04 04 04 04
U 11 11 11 11 11 11 0E
V 11 11 11 11 11 0A 04
W 11 11 11 15 15 15 0A
X 11 11 0A 04 0A 11 11
Y 11 11 11 0A 04 04 04
Z 1F 01 02 04 08 10 1F
[ 0E 08 08 08 08 08 0E
\\ 00 10 08 04 02 01 00
] 0E 02 02 02 02 02 0E
^ 04 0A 11 00 00 00 00
_ 00 00 00 00 00 00 1F
` 08 04 00 00 00 00 00
a 00 00 0E 01 0F 11 0F
b 10 10 16 19 11 11 1E
c 00 00 0E 10 10 11 0E
d 01 01 0D 13 11 11 0F
e 00 00 0E 11 1F 10 0E
f 06 09 08 1C 08 08 08
g 00 00 0F 11 11 11 0F 01 0E
h 10 10 16 19 11 11 11
i 04 00 0C 04 04 04 0E
j 02 00 06 02 02 02 02 12 0C
k 10 10 12 14 18 14 12
l 0C 04 04 04 04 04 0E
m 00 00 1A 15 15 11 11
n 00 00 16 19 11 11 11
o 00 00 0E 11 11 11 0E
p 00 00 1E 11 11 11 1E 10 10
q 00 00 0F 11 11 11 0F 01 01
r 00 00 16 19 10 10 10
s 00 00 0E 10 0E 01 1E
t 08 08 1C 08 08 09 06
u 00 00 11 11 11 13 0D
v 00 00 11 11 11 0A 04
w 00 00 11 11 15 15 0A
x 00 00 11 0A 04 0A 11
y 00 00 11 11 11 11 0F 01 0E
z 00 00 1F 02 04 08 1F
{ 02 04 04 08 04 04 02
| 04 04 04 04 04 04 04
} 08 04 04 02 04 04 08
~ 00 00 08 15 02 00 00
"""


def _font():
    glyphs = {}
    for line in _FONT_ROWS.strip().splitlines():
        name, *rows = line.split()
        rows = [int(row, 16) for row in rows]
        glyphs[" " if name == "space" else name] = rows + [0] * (GLYPH_ROWS - len(rows))
    return glyphs


GLYPH_WIDTH, GLYPH_HEIGHT, GLYPH_ROWS = 5, 7, 9
FONT = _font()


@functools.lru_cache(maxsize=None)
def _widened(bits, sx):
    """Five dots of a glyph row, each made sx dots wide."""
    wide = 0
    for shift in range(GLYPH_WIDTH - 1, -1, -1):
        wide = (wide << sx) | (((1 << sx) - 1) if bits >> shift & 1 else 0)
    return wide


def _printable(text):
    """The text in the font's letters: accents dropped, anything else as "?"."""
    plain = unicodedata.normalize("NFKD", str(text))
    return "".join(c if c in FONT else "?" for c in plain if not unicodedata.combining(c))


class Page:
    """One page being drawn: a row of WIDTH dots is an int whose high bit is the leftmost dot,
    a set bit is ink."""

    def __init__(self):
        self.rows = [0] * HEIGHT

    def span(self, x0, x1):
        """The mask of the dots x0 to x1 (excluded) of a row, cut to the page."""
        x0, x1 = max(0, x0), min(WIDTH, x1)
        if x1 <= x0:
            return 0
        return ((1 << (x1 - x0)) - 1) << (WIDTH - x1)

    def fill(self, x0, y0, x1, y1, ink=True):
        mask = self.span(x0, x1)
        for y in range(max(0, y0), min(HEIGHT, y1)):
            self.rows[y] = self.rows[y] | mask if ink else self.rows[y] & ~mask

    def rule(self, x0, x1, y, thickness=2):
        self.fill(x0, y, x1, y + thickness)

    def frame(self, x0, y0, x1, y1, columns=(), rows=(), thickness=2):
        """A box with inner vertical lines at the x of columns and inner rules at the y of rows."""
        verticals = 0
        for x in (x0, *columns, x1 - thickness):
            verticals |= self.span(x, x + thickness)
        for y in range(max(0, y0), min(HEIGHT, y1)):
            self.rows[y] |= verticals
        for y in (y0, *rows, y1 - thickness):
            self.rule(x0, x1, y, thickness)

    def text_width(self, text, sx):
        return len(_printable(text)) * (GLYPH_WIDTH + 1) * sx

    def text(self, x, y, text, sx=4, sy=2, bold=False, ink=True, right=False, centre=False):
        """Writes text with its top left at (x, y), each font dot sx by sy page dots; right or
        centre puts its end or middle at x. Answers the y below the line."""
        text = _printable(text)
        advance = (GLYPH_WIDTH + 1) * sx
        if right:
            x -= len(text) * advance
        elif centre:
            x -= len(text) * advance // 2
        for r in range(GLYPH_ROWS):
            line = 0
            for c in text:
                line = (line << advance) | (_widened(FONT[c][r], sx) << sx)
            if not line:
                continue
            if bold:
                line |= line >> max(1, sx // 2)
            # The line's dots end at x + width; place them there and cut to the page.
            end = x + len(text) * advance
            line = line << (WIDTH - end) if end <= WIDTH else line >> (end - WIDTH)
            line &= (1 << WIDTH) - 1
            for k in range(sy):
                y_row = y + r * sy + k
                if 0 <= y_row < HEIGHT:
                    self.rows[y_row] = self.rows[y_row] | line if ink else self.rows[y_row] & ~line
        return y + (GLYPH_ROWS + 1) * sy

    def dot(self, x, y, w=3, h=2):
        self.fill(int(x), int(y), int(x) + w, int(y) + h)

    def signature(self, x, y, width, rng):
        """A hand-written looking stroke: a run of upward loops of uneven height, and an
        underline flourish."""
        loops = rng.randint(5, 9)
        heights = [rng.randint(8, 34) for _ in range(loops + 1)]
        steps = width * 4
        for i in range(steps + 1):
            t = i / steps
            angle = t * loops * math.pi * 2
            k = min(loops - 1, int(t * loops))
            height = heights[k] + (heights[k + 1] - heights[k]) * (t * loops - k)
            self.dot(x + t * width + math.sin(angle) * 9, y - (1 - math.cos(angle)) / 2 * height)
        for i in range(width + 1):
            self.dot(x - 10 + i, y + 14 + math.sin(i / width * math.pi) * -6, 3, 2)

    def tiff_bits(self):
        return b"".join(row.to_bytes(WIDTH // 8, "big") for row in self.rows)


MARGIN = 130
BODY_SX, BODY_SY = 4, 2
LINE = (GLYPH_ROWS + 1) * BODY_SY

SENDERS = ["Acme Supplies", "Harbour Legal", "City Council", "Northfield Clinic", "Brightline Freight",
           "Oakridge Bank", "Summit Insurance", "Riverside Printers"]
STREETS = ["12 Harbour Road", "400 Main Street", "7 Market Square", "85 Station Lane", "1 Park Avenue"]
TOWNS = ["New York, NY 10001", "Brooklyn, NY 11201", "Jersey City, NJ 07302", "Albany, NY 12207"]
PEOPLE = ["Mary Jones", "Peter Novak", "Ann Fischer", "Robert Lee", "Laura Santos", "James Carter"]
SENTENCES = [
    "Thank you for your letter and for the documents you sent with it.",
    "Please find enclosed the papers we spoke about on the telephone last week.",
    "We would be grateful if you could sign the attached form and fax it back to us.",
    "The goods were dispatched this morning and should reach you within three days.",
    "Our records show that the invoice below is still open; please let us know if you have paid it already.",
    "The meeting has been moved to Thursday at ten o'clock in the main conference room.",
    "Should you have any questions, our office is open from nine to five on weekdays.",
    "We have reviewed the contract and marked the changes we would like to discuss.",
    "The new prices take effect from the first of next month.",
    "Kindly confirm the delivery address so that we can book the courier.",
    "A copy of this letter has also been sent by post.",
    "We look forward to working with you again.",
]
ITEMS = [("Copy paper A4, box of 5 reams", 24.50), ("Toner cartridge, black", 89.00),
         ("Filing folders, pack of 50", 12.75), ("Desk lamp, LED", 39.90), ("Envelopes C5, box of 500", 31.20),
         ("Stapler, heavy duty", 18.40), ("Ring binders, pack of 10", 22.00), ("Whiteboard markers, set", 9.60),
         ("Printer service visit", 120.00), ("Courier delivery", 15.00)]


def _letterhead(page, company, rng):
    """The sender's name beside a logo of its initial, an address line and a rule."""
    size = 120
    page.fill(MARGIN, 60, MARGIN + size, 60 + size // 2)
    page.text(MARGIN + size // 2, 60 + 8, company[:1].upper() or "N", sx=16, sy=6, bold=True, ink=False,
              centre=True)
    page.text(MARGIN + size + 30, 66, company.upper(), sx=7, sy=3, bold=True)
    page.text(MARGIN + size + 30, 66 + 30, "%s  -  %s  -  Tel %s" % (rng.choice(STREETS), rng.choice(TOWNS),
                                                                     "(212) 555-%04d" % rng.randint(0, 9999)),
              sx=3, sy=1)
    page.rule(MARGIN, WIDTH - MARGIN, 60 + size // 2 + 14, 3)
    return 60 + size // 2 + 40


def _paragraphs(page, y, rng, count, bottom):
    width = (WIDTH - 2 * MARGIN) // ((GLYPH_WIDTH + 1) * BODY_SX)
    for _ in range(count):
        text = " ".join(rng.sample(SENTENCES, rng.randint(2, 4)))
        for line in textwrap.wrap(text, width):
            if y > bottom:
                return y
            y = page.text(MARGIN, y, line)
        y += LINE // 2
    return y


def _footer(page, number, count, reference):
    page.rule(MARGIN, WIDTH - MARGIN, HEIGHT - 70, 1)
    page.text(MARGIN, HEIGHT - 60, reference, sx=3, sy=1)
    page.text(WIDTH - MARGIN, HEIGHT - 60, "Page %d of %d" % (number, count), sx=3, sy=1, right=True)


def _letter(page, fax, rng, first):
    y = _letterhead(page, fax["sender"], rng)
    if first:
        page.text(WIDTH - MARGIN, y, fax["date"], right=True)
        y = page.text(MARGIN, y, fax["recipient"], bold=True)
        y = page.text(MARGIN, y, rng.choice(STREETS))
        y = page.text(MARGIN, y, rng.choice(TOWNS)) + LINE
        y = page.text(MARGIN, y, "Re: " + fax["subject"], bold=True) + LINE // 2
        y = page.text(MARGIN, y, "Dear %s," % fax["recipient"]) + LINE // 2
    y = _paragraphs(page, y, rng, rng.randint(3, 5) if first else 6, HEIGHT - 330)
    if first:
        y = page.text(MARGIN, y + LINE // 2, "Yours sincerely,") + 12
        page.signature(MARGIN + 10, y + 30, 260, rng)
        signer = rng.choice(PEOPLE)
        y = page.text(MARGIN, y + 80, signer, bold=True)
        page.text(MARGIN, y, "for " + fax["sender"])


def _invoice(page, fax, rng, first):
    y = _letterhead(page, fax["sender"], rng)
    number = rng.randint(10000, 99999)
    y = page.text(MARGIN, y, "INVOICE No. %d" % number, sx=7, sy=3, bold=True) + 10
    page.text(WIDTH - MARGIN, y, "Date: " + fax["date"], right=True)
    y = page.text(MARGIN, y, "Bill to: " + fax["recipient"]) + LINE // 2
    columns = [MARGIN, MARGIN + 760, MARGIN + 880, MARGIN + 1140, WIDTH - MARGIN]
    heading = ["Description", "Qty", "Unit price", "Amount"]
    items = rng.sample(ITEMS, rng.randint(4, 7) if first else rng.randint(6, 9))
    row_height = LINE + 10
    top = y
    bottom = top + row_height * (len(items) + 2)
    page.frame(columns[0], top, columns[-1], bottom, columns=columns[1:-1],
               rows=[top + row_height * (i + 1) for i in range(len(items) + 1)])
    page.fill(columns[0], top, columns[-1], top + row_height)
    for i, title in enumerate(heading):
        page.text(columns[i] + 12, top + 6, title, bold=True, ink=False)
    total = 0.0
    for n, (name, price) in enumerate(items):
        quantity = rng.randint(1, 12)
        total += quantity * price
        row_y = top + row_height * (n + 1) + 6
        page.text(columns[0] + 12, row_y, name)
        page.text(columns[2] - 12, row_y, str(quantity), right=True)
        page.text(columns[3] - 12, row_y, "%.2f" % price, right=True)
        page.text(columns[4] - 12, row_y, "%.2f" % (quantity * price), right=True)
    row_y = top + row_height * (len(items) + 1) + 6
    page.text(columns[3] - 12, row_y, "Total USD", bold=True, right=True)
    page.text(columns[4] - 12, row_y, "%.2f" % total, bold=True, right=True)
    y = bottom + LINE
    y = page.text(MARGIN, y, "Payment due within 30 days. Please quote the invoice number.")
    _paragraphs(page, y + LINE // 2, rng, 1, HEIGHT - 200)


def _cover(page, fax, rng):
    page.text(WIDTH // 2, 70, "FAX", sx=24, sy=12, bold=True, centre=True)
    y = page.text(WIDTH // 2, 70 + 12 * 9 + 10, fax["sender"], sx=6, sy=3, bold=True, centre=True) + LINE
    fields = [("To", fax["recipient"]), ("Fax number", fax["number"]), ("From", fax["sender"]),
              ("Date", fax["date"]), ("Pages", "%d, this page included" % fax["pages"]), ("Subject", fax["subject"])]
    row_height = LINE + 16
    left, middle, right = MARGIN, MARGIN + 360, WIDTH - MARGIN
    page.frame(left, y, right, y + row_height * len(fields), columns=[middle],
               rows=[y + row_height * (i + 1) for i in range(len(fields) - 1)])
    for i, (name, value) in enumerate(fields):
        page.text(left + 14, y + row_height * i + 9, name, bold=True)
        page.text(middle + 14, y + row_height * i + 9, value)
    y += row_height * len(fields) + LINE
    y = page.text(MARGIN, y, "Message:", bold=True) + 6
    _paragraphs(page, y, rng, 1, HEIGHT - 220)
    page.text(WIDTH // 2, HEIGHT - 150, "If you received this fax in error, please call the sender.", sx=3, sy=1,
              centre=True)


def _report(page, fax, rng):
    y = page.text(MARGIN, 80, "TRANSMISSION REPORT", sx=8, sy=4, bold=True) + LINE
    fields = [("Job", "%d" % fax["seed"]), ("Sent to", fax["recipient"]), ("Fax number", fax["number"]),
              ("Subject", fax["subject"]), ("Started", fax["date"]),
              ("Duration", "%d:%02d" % (rng.randint(0, 3), rng.randint(0, 59))), ("Result", "Failed - the line was busy" if fax["status"] == "Failed" else "OK - delivered")]
    for name, value in fields:
        page.text(MARGIN, y, name + ":", bold=True)
        y = page.text(MARGIN + 360, y, value) + 4
    page.rule(MARGIN, WIDTH - MARGIN, y + 10, 3)


def _fax_texts(fax, seed, outgoing):
    """The words a fax's pages show, from its queue item where it has them."""
    fax = fax or {}
    rng = random.Random(seed)
    if outgoing:
        sender = "Norvane Demo Company"
        recipient = str(fax.get("To") or rng.choice(PEOPLE))
    else:
        sender = str(fax.get("From") or "")
        if not sender or sender.startswith("<"):
            sender = rng.choice(SENDERS)
        recipient = str(fax.get("To") or rng.choice(PEOPLE)).title()
    date = str(fax.get("Date") or "20261201T09:00:00")
    if len(date) >= 8 and date[:8].isdigit():
        date = "%s-%s-%s" % (date[:4], date[4:6], date[6:8])
    number = str(fax.get("ToNumber") or fax.get("FaxNumber") or fax.get("FromNumber") or "+1 212 555 0100")
    pages = sum(fax.get("Attachments", [fax.get("Pages", 1)])) + (1 if fax.get("CoverPage") else 0)
    return (("sender", sender), ("recipient", recipient), ("subject", str(fax.get("Subject") or "Your order")),
            ("date", date), ("number", number), ("pages", pages), ("status", str(fax.get("Status") or "")), ("seed", seed))


@functools.lru_cache(maxsize=64)
def _pages(kind, pages, texts):
    fax = dict(texts)
    rng = random.Random(fax["seed"])
    document = rng.choice([_letter, _invoice])
    drawn = []
    for number in range(pages):
        page = Page()
        if kind == "cover":
            _cover(page, fax, rng)
        elif kind == "receipt":
            _report(page, fax, rng)
        else:
            (document if number == 0 else rng.choice([_letter, _invoice]))(page, fax, rng, number == 0)
            _footer(page, number + 1, pages, "Ref. %s/%d" % (fax["sender"][:3].upper(), fax["seed"]))
        drawn.append(page.tiff_bits())
    return tuple(drawn)


def tiff_file(pages, seed=0, fax=None, kind="document", outgoing=False, first_only=False):
    """A little-endian TIFF with the given number of pages (at least one), or with the first of
    them alone. kind is "document" (letters and invoices), "cover" or "receipt"; fax is the queue
    item whose words they show, sent by the demo's own company when outgoing."""
    pages = max(1, int(pages))
    out = bytearray(b"II*\x00" + struct.pack("<I", 0))
    ifd_offsets = []
    entries = []
    drawn = _pages(kind, pages, _fax_texts(fax, seed, outgoing))
    for bits in drawn[:1] if first_only else drawn:
        strip_offset = len(out)
        out += bits
        if len(out) % 2:
            out += b"\x00"
        resolution_offset = len(out)
        out += struct.pack("<II", X_DPI, 1) + struct.pack("<II", Y_DPI, 1)
        ifd_offsets.append(len(out))
        entries = [
            (256, 4, 1, WIDTH),            # ImageWidth
            (257, 4, 1, HEIGHT),           # ImageLength
            (258, 3, 1, 1),                # BitsPerSample
            (259, 3, 1, 1),                # Compression: none
            (262, 3, 1, 0),                # Photometric: white is zero
            (273, 4, 1, strip_offset),     # StripOffsets
            (277, 3, 1, 1),                # SamplesPerPixel
            (278, 4, 1, HEIGHT),           # RowsPerStrip
            (279, 4, 1, len(bits)),        # StripByteCounts
            (282, 5, 1, resolution_offset),      # XResolution
            (283, 5, 1, resolution_offset + 8),  # YResolution
            (296, 3, 1, 2),                # ResolutionUnit: inch
        ]
        out += struct.pack("<H", len(entries))
        for tag, kind_code, count, value in entries:
            packed = struct.pack("<H", value) + b"\x00\x00" if kind_code == 3 else struct.pack("<I", value)
            out += struct.pack("<HHI", tag, kind_code, count) + packed
        out += struct.pack("<I", 0)
    struct.pack_into("<I", out, 4, ifd_offsets[0])
    for index, offset in enumerate(ifd_offsets[:-1]):
        next_field = offset + 2 + len(entries) * 12
        struct.pack_into("<I", out, next_field, ifd_offsets[index + 1])
    return bytes(out)
