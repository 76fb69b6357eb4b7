"""Minimal valid multi-page TIFF files, made in memory for the simulator's fax pages: bilevel,
uncompressed, one strip per page, fax resolution. Each page carries a different bar pattern,
so that pages and faxes can be told apart."""

import struct

WIDTH = 864
HEIGHT = 300
TAGS_PER_PAGE = 11


def _page_bits(seed, page):
    row_bytes = WIDTH // 8
    rows = []
    for y in range(HEIGHT):
        on = ((y // 10) + page + seed) % 3 == 0
        rows.append((b"\xff" if on else b"\x00") * row_bytes)
    return b"".join(rows)


def tiff_file(pages, seed=0):
    """A little-endian TIFF with the given number of pages (at least one)."""
    pages = max(1, int(pages))
    out = bytearray(b"II*\x00" + struct.pack("<I", 0))
    ifd_offsets = []
    for page in range(pages):
        bits = _page_bits(seed, page)
        strip_offset = len(out)
        out += bits
        if len(out) % 2:
            out += b"\x00"
        resolution_offset = len(out)
        out += struct.pack("<II", 204, 1) + struct.pack("<II", 98, 1)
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
        ]
        out += struct.pack("<H", len(entries))
        for tag, kind, count, value in entries:
            packed = struct.pack("<H", value) + b"\x00\x00" if kind == 3 else struct.pack("<I", value)
            out += struct.pack("<HHI", tag, kind, count) + packed
        out += struct.pack("<I", 0)
    struct.pack_into("<I", out, 4, ifd_offsets[0])
    for index, offset in enumerate(ifd_offsets[:-1]):
        next_field = offset + 2 + len(entries) * 12
        struct.pack_into("<I", out, next_field, ifd_offsets[index + 1])
    return bytes(out)
