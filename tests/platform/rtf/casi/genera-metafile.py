#!/usr/bin/env python3
"""Writes metafile.rtf: a small enhanced metafile (EMF) and a placeable Windows metafile (WMF)
drawn record by record, for the reader's picture tests."""
import struct


def emf():
    recs = []
    brush = lambda ih, colour: struct.pack("<IIIIII", 39, 24, ih, 0, colour, 0)
    select = lambda ih: struct.pack("<III", 37, 12, ih)
    recs += [brush(1, 0x0000FF), select(1), select(0x80000008)]  # red brush, NULL_PEN
    recs.append(struct.pack("<II4i", 43, 24, 0, 0, 50, 50))  # RECTANGLE: the left half
    recs += [brush(2, 0xFF0000), select(2)]  # blue
    recs.append(struct.pack("<II4i", 42, 24, 60, 10, 90, 40))  # ELLIPSE around (75, 25)
    recs.append(struct.pack("<IIIII", 14, 20, 0, 16, 20))  # EOF
    body = b"".join(recs)
    header = struct.pack("<II4i4iIIIIHHIIIii ii".replace(" ", ""), 1, 88, 0, 0, 99, 49, 0, 0, 2646, 1323,
                         0x464D4520, 0x10000, 88 + len(body), len(recs) + 1, 3, 0, 0, 0, 0, 1000, 1000, 264, 264)
    return header + body


def wmf():
    rec = lambda fn, params: struct.pack("<IH", 3 + len(params) // 2, fn) + params
    recs = [rec(0x020B, struct.pack("<hh", 0, 0)), rec(0x020C, struct.pack("<hh", 500, 1000)),
            rec(0x02FC, struct.pack("<HIH", 0, 0x00FF00, 0)), rec(0x012D, struct.pack("<H", 0)),
            rec(0x02FA, struct.pack("<HhhI", 5, 0, 0, 0)), rec(0x012D, struct.pack("<H", 1)),
            rec(0x0324, struct.pack("<H6h", 3, 0, 0, 500, 0, 0, 500)),  # POLYGON: top-left triangle
            rec(0x0209, struct.pack("<I", 0)), rec(0x0102, struct.pack("<H", 1)),
            rec(0x02FB, struct.pack("<5h8B", -200, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0) + b"DejaVu Sans\0"),
            rec(0x012D, struct.pack("<H", 2)),
            rec(0x0521, struct.pack("<H", 2) + b"Ab" + struct.pack("<hh", 100, 600)),  # TEXTOUT at (600, 100)
            rec(0x0000, b"")]
    body = b"".join(recs)
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(body)) // 2, 3, max(len(r) for r in recs) // 2, 0)
    placeable = struct.pack("<IH4hHI", 0x9AC6CDD7, 0, 0, 0, 1000, 500, 1000, 0)
    checksum = 0
    for k in range(0, 20, 2):
        checksum ^= struct.unpack_from("<H", placeable, k)[0]
    return placeable + struct.pack("<H", checksum) + header + body


with open("metafile.rtf", "w") as f:
    f.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n")
    f.write("EMF: {\\pict\\emfblip\\picw2646\\pich1323\\picwgoal1500\\pichgoal750 " + emf().hex() + "}\\par\n")
    f.write("WMF: {\\pict\\wmetafile8\\picw2646\\pich1323 " + wmf().hex() + "}\\par\n}\n")
