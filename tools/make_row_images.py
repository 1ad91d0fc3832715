#!/usr/bin/env python3
# Re-run: python3 tools/make_row_images.py [--preview FILE]   (rewrites src/win32/row_images.png)
"""Draws the six row images of the phrase lists into one 120x26 RGBA strip, image k at x = 20k:
0 text reply, 1 send file, 2 open file, 3 open web page, 4 password input, 5 entry whose file
is missing.

Each image is a few shapes laid on the 20x26 pixel grid. Every pixel is sampled 8x8 times, so
edges that lie on whole pixels stay sharp and curves and slants get smooth edges. Only the
standard library is used and nothing varies between runs, so the output is the same bytes
every time. --preview writes the strip 8x enlarged over the list's white and near-white rows.
"""

import math
import struct
import sys
import zlib
from pathlib import Path

kCellWidth = 20
kCellHeight = 26
kImageCount = 6
kSamples = 8  # per pixel side

kBlue = (0x2A, 0x57, 0x9A)       # primary
kBlueMid = (0x5A, 0x86, 0xC8)    # the back of the folder, the padlock's shackle
kBlueTint = (0xD3, 0xE1, 0xF4)   # folded corners
kWhite = (0xFF, 0xFF, 0xFF)
kGreyLine = (0xB4, 0xBE, 0xCC)   # text lines on paper
kGreyEdge = (0x7E, 0x8B, 0xA0)   # paper outline
kRed = (0xD8, 0x2F, 0x26)        # only for the missing file


# ---- shapes: a test "is this point inside" and a bounding box (x0, y0, x1, y1) ----------------

class Shape:
    def __init__(self, inside, box):
        self.inside = inside
        self.box = box

    def __or__(self, other):
        return Shape(lambda x, y: self.inside(x, y) or other.inside(x, y),
                     (min(self.box[0], other.box[0]), min(self.box[1], other.box[1]),
                      max(self.box[2], other.box[2]), max(self.box[3], other.box[3])))

    def __sub__(self, other):
        return Shape(lambda x, y: self.inside(x, y) and not other.inside(x, y), self.box)

    def __and__(self, other):
        return Shape(lambda x, y: self.inside(x, y) and other.inside(x, y),
                     (max(self.box[0], other.box[0]), max(self.box[1], other.box[1]),
                      min(self.box[2], other.box[2]), min(self.box[3], other.box[3])))

    def Moved(self, dx, dy):
        return Shape(lambda x, y: self.inside(x - dx, y - dy),
                     (self.box[0] + dx, self.box[1] + dy, self.box[2] + dx, self.box[3] + dy))

    def Grown(self, d):
        """The shape widened by d on every side (a union of copies moved around a circle)."""
        grown = self
        for k in range(16):
            angle = 2 * math.pi * k / 16
            grown = grown | self.Moved(d * math.cos(angle), d * math.sin(angle))
        return grown


def Rect(x0, y0, x1, y1):
    return Shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1))


def RoundRect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return Shape(inside, (x0, y0, x1, y1))


def Ellipse(cx, cy, rx, ry):
    return Shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def Disc(cx, cy, r):
    return Ellipse(cx, cy, r, r)


def Polygon(*points):
    def inside(x, y):
        result = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                result = not result
        return result
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(inside, (min(xs), min(ys), max(xs), max(ys)))


# ---- drawing --------------------------------------------------------------------------------

def Paint(layers):
    """Composites (shape, colour) layers in order over a transparent cell; returns rows of
    premultiplied (r, g, b, a) floats."""
    cell = [[(0.0, 0.0, 0.0, 0.0)] * kCellWidth for _ in range(kCellHeight)]
    offsets = [(i + 0.5) / kSamples for i in range(kSamples)]
    for shape, colour in layers:
        x0, y0, x1, y1 = shape.box
        for py in range(max(0, math.floor(y0)), min(kCellHeight, math.ceil(y1))):
            for px in range(max(0, math.floor(x0)), min(kCellWidth, math.ceil(x1))):
                hits = sum(shape.inside(px + ox, py + oy) for oy in offsets for ox in offsets)
                if hits == 0:
                    continue
                a = hits / (kSamples * kSamples)
                r, g, b, da = cell[py][px]
                cell[py][px] = (colour[0] / 255 * a + r * (1 - a), colour[1] / 255 * a + g * (1 - a),
                                colour[2] / 255 * a + b * (1 - a), a + da * (1 - a))
    return cell


def Document(x0, y0, x1, y1):
    """A sheet with its top right corner folded down and grey text lines."""
    fold = 4
    c = x1 - fold - y0  # the fold's diagonal is x - y = c
    outer = Polygon((x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1))
    inner = Polygon((x0 + 1, y0 + 1), (c - math.sqrt(2) + y0 + 1, y0 + 1),
                    (x1 - 1, x1 - 1 - c + math.sqrt(2)), (x1 - 1, y1 - 1), (x0 + 1, y1 - 1))
    flap = Polygon((x1 - fold, y0), (x1 - fold, y0 + fold + 1), (x1 + 1, y0 + fold + 1)) & outer
    flapInside = Polygon((x1 - fold + 1, y0 + 1.4), (x1 - fold + 1, y0 + fold),
                         (x1 - 1.4, y0 + fold))
    layers = [(outer, kGreyEdge), (inner, kWhite), (flap, kGreyEdge), (flapInside, kBlueTint)]
    for k in range(4):
        y = y0 + fold + 3 + 2 * k
        right = x1 - 3 if k % 3 != 2 else x1 - 5
        layers.append((Rect(x0 + 3, y, right, y + 1), kGreyLine))
    return layers


def TextReply():
    body = RoundRect(2, 6, 18, 19, 3)
    tail = Polygon((4, 18), (4, 22), (9, 18))
    return [(body | tail, kBlue),
            (Rect(5, 9, 15, 10), kWhite),
            (Rect(5, 12, 15, 13), kWhite),
            (Rect(5, 15, 11, 16), kWhite)]


def SendFile():
    arrow = Rect(9, 14, 14, 16) | Polygon((13, 10), (18, 15), (13, 20))
    return Document(2, 5, 13, 21) + [(arrow.Grown(1.2), kWhite), (arrow, kBlue)]


def OpenFile():
    back = Polygon((2, 6), (7, 6), (9, 8), (16, 8), (16, 20), (2, 20))
    sheet = Rect(5, 9, 15, 17)
    front = Polygon((5, 12), (19, 12), (16, 20), (2, 20))
    return [(back, kBlueMid),
            (sheet, kGreyEdge), (Rect(6, 10, 14, 17), kWhite),
            (Rect(8, 11, 12, 12), kGreyLine),
            (front.Grown(0.7) & Rect(0, 11, 20, 20), kWhite), (front, kBlue)]


def OpenWebPage():
    cx, cy, r = 10.5, 13.5, 7.5
    # Lines are one pixel wide and centred on pixel centres where they run straight.
    meridians = (Ellipse(cx, cy, 4.5, r) - Ellipse(cx, cy, 3.5, r - 1)) \
        | Rect(cx - 0.5, 0, cx + 0.5, kCellHeight)
    parallels = Rect(0, cy - 0.5, kCellWidth, cy + 0.5) \
        | (Disc(cx, cy + 9, 13.5) - Disc(cx, cy + 9, 12.5)) \
        | (Disc(cx, cy - 9, 13.5) - Disc(cx, cy - 9, 12.5))
    return [(Disc(cx, cy, r), kBlue), (Disc(cx, cy, r - 1), kWhite),
            ((meridians | parallels) & Disc(cx, cy, r - 1), kBlue)]


def PasswordInput():
    shackle = (Disc(10, 10, 5) - Disc(10, 10, 3)) & Rect(0, 0, 20, 10) \
        | Rect(5, 10, 7, 13) | Rect(13, 10, 15, 13)
    keyhole = Disc(10, 15.6, 1.6) | Rect(9, 16, 11, 19)
    return [(shackle, kBlueMid), (RoundRect(3, 12, 17, 21, 1.5), kBlue), (keyhole, kWhite)]


def MissingFile():
    badge = Disc(13.5, 16.5, 4.5)
    # A one-pixel staircase cross stays crisp where a smooth diagonal would blur at this size.
    cross = Rect(13, 16, 14, 17)
    for k in (1, 2):
        for dx, dy in ((-k, -k), (k, -k), (-k, k), (k, k)):
            cross = cross | Rect(13 + dx, 16 + dy, 14 + dx, 17 + dy)
    return Document(3, 5, 14, 21) + [(badge.Grown(1), kWhite), (badge, kRed),
                                                   (cross, kWhite)]


kImages = [TextReply, SendFile, OpenFile, OpenWebPage, PasswordInput, MissingFile]


def Strip():
    """Rows of straight-alpha (r, g, b, a) bytes, the images side by side."""
    cells = [Paint(draw()) for draw in kImages]
    rows = []
    for y in range(kCellHeight):
        row = []
        for cell in cells:
            for r, g, b, a in cell[y]:
                if a <= 0:
                    row.append((0, 0, 0, 0))
                else:
                    row.append(tuple(min(255, round(v / a * 255)) for v in (r, g, b))
                               + (round(a * 255),))
        rows.append(row)
    return rows


def PngBytes(rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def Preview(rows, scale=8):
    """The strip over a white row and a near-white row, each with the list's row line below."""
    def over(pixel, background):
        a = pixel[3] / 255
        return tuple(round(pixel[i] * a + background[i] * (1 - a)) for i in range(3)) + (255,)
    line = [(0xD4, 0xDD, 0xEB, 255)] * len(rows[0])
    sheet = []
    for background in ((0xFF, 0xFF, 0xFF), (0xFB, 0xFC, 0xFD)):
        sheet += [[over(p, background) for p in row] for row in rows] + [line]
    return [[p for p in row for _ in range(scale)] for row in sheet for _ in range(scale)]


def main():
    repo = Path(__file__).resolve().parent.parent
    rows = Strip()
    out = repo / "src" / "win32" / "row_images.png"
    out.write_bytes(PngBytes(rows))
    print(f"wrote {out}")
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        Path(sys.argv[2]).write_bytes(PngBytes(Preview(rows)))
        print(f"wrote {sys.argv[2]}")


if __name__ == "__main__":
    main()
