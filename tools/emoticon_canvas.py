# Drawing and GIF writing for tools/make_emoticons.py: shapes as signed distance functions,
# painted with one sample per pixel whose coverage comes from the distance (smooth edges at
# a fraction of the cost of supersampling), and an animated GIF89a encoder. Standard library
# only; nothing depends on the clock or on hashing order, so the output is the same bytes on
# every run.

import math
import struct

kSize = 56


# ---- shapes: a signed distance d(x, y) (negative inside) and a bounding box ----------------

class Shape:
    def __init__(self, d, box):
        self.d = d
        self.box = box

    def __or__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: min(a(x, y), b(x, y)), _Union(self.box, other.box))

    def __sub__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def __and__(self, other):
        a, b = self.d, other.d
        return Shape(lambda x, y: max(a(x, y), b(x, y)), self.box)

    def Turned(self, degrees, cx, cy):
        """Rotated by `degrees` (clockwise on screen) about (cx, cy)."""
        d = self.d
        a = math.radians(degrees)
        c, s = math.cos(a), math.sin(a)

        def turned(x, y):
            dx, dy = x - cx, y - cy
            return d(cx + dx * c + dy * s, cy - dx * s + dy * c)
        x0, y0, x1, y1 = self.box
        xs, ys = [], []
        for px, py in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
            dx, dy = px - cx, py - cy
            xs.append(cx + dx * c - dy * s)
            ys.append(cy + dx * s + dy * c)
        return Shape(turned, (min(xs), min(ys), max(xs), max(ys)))

    def Scaled(self, k, cx, cy):
        d = self.d
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: d(cx + (x - cx) / k, cy + (y - cy) / k) * k,
                     (cx + (x0 - cx) * k, cy + (y0 - cy) * k, cx + (x1 - cx) * k, cy + (y1 - cy) * k))

    def Grown(self, w):
        d = self.d
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: d(x, y) - w, (x0 - w, y0 - w, x1 + w, y1 + w))


def _Union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def Circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def Ellipse(cx, cy, rx, ry):
    m = min(rx, ry)

    def d(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1) * m
    return Shape(d, (cx - rx, cy - ry, cx + rx, cy + ry))


def Box(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return Shape(d, (x0, y0, x1, y1))


def _SegmentDistance(x, y, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / length2))
    return math.hypot(x - ax - vx * t, y - ay - vy * t)


def Line(points, width):
    """A stroke of `width` through the points, with round ends and joins."""
    segments = list(zip(points, points[1:])) or [(points[0], points[0])]
    h = width / 2

    def d(x, y):
        return min(_SegmentDistance(x, y, a[0], a[1], b[0], b[1]) for a, b in segments) - h
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(d, (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h))


def Curve(p0, p1, p2, width, steps=10):
    """A quadratic Bezier stroke from p0 to p2 pulled towards p1."""
    points = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        points.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                       u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return Line(points, width)


def Arc(cx, cy, r, start, end, width, steps=14):
    """A stroke along the circle from angle `start` to `end` (degrees, 0 = right, 90 = down)."""
    points = [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
               cy + r * math.sin(math.radians(start + (end - start) * i / steps)))
              for i in range(steps + 1)]
    return Line(points, width)


def Polygon(points):
    n = len(points)

    def d(x, y):
        best = min(_SegmentDistance(x, y, *points[i], *points[(i + 1) % n]) for i in range(n))
        inside = False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(d, (min(xs), min(ys), max(xs), max(ys)))


def Heart(cx, cy, s):
    """A heart about 2s wide whose middle is (cx, cy)."""
    lobes = Circle(cx - s * 0.5, cy - s * 0.35, s * 0.55) | Circle(cx + s * 0.5, cy - s * 0.35, s * 0.55)
    point = Polygon([(cx - s * 1.02, cy - s * 0.18), (cx + s * 1.02, cy - s * 0.18), (cx, cy + s * 0.95)])
    return lobes | point


def Star(cx, cy, outer, inner, points=5, turn=-90):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + 180 * i / points)
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Polygon(corners)


# ---- painting --------------------------------------------------------------------------------

class Canvas:
    """Straight-alpha RGBA floats, 0-1, painted front to back in call order. Shapes are given
    on the 56x56 grid; `scale` pixels per grid unit (2 draws the same picture at 112x112)."""

    def __init__(self, scale=1):
        self.scale = scale
        self.size = kSize * scale
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.size * self.size)]

    def Fill(self, shape, colour, opacity=1.0):
        k, size = self.scale, self.size
        x0, y0, x1, y1 = (v * k for v in shape.box)
        d = shape.d
        r, g, b = (c / 255 for c in colour)
        for py in range(max(0, math.floor(y0 - 1)), min(size, math.ceil(y1 + 1))):
            row = py * size
            for px in range(max(0, math.floor(x0 - 1)), min(size, math.ceil(x1 + 1))):
                # The distance in grid units, in this canvas's pixels.
                a = 0.5 - d((px + 0.5) / k, (py + 0.5) / k) * k
                if a <= 0:
                    continue
                a = min(a, 1.0) * opacity
                p = self.pixels[row + px]
                da = p[3] * (1 - a)
                out = a + da
                p[0] = (r * a + p[0] * da) / out
                p[1] = (g * a + p[1] * da) / out
                p[2] = (b * a + p[2] * da) / out
                p[3] = out

    def Outlined(self, shape, colour, ink, width=1.7):
        """The shape in `colour` with an outline of `width` in `ink` inside its edge."""
        self.Fill(shape, ink)
        self.Fill(shape.Grown(-width), colour)

    def Flattened(self, background):
        """Opaque pixels over `background` for what is mostly covered; None where transparent.
        GIF has no partial transparency: soft edges are blended with the light background of
        chat windows."""
        out = []
        for r, g, b, a in self.pixels:
            if a < 0.2:
                out.append(None)
                continue
            out.append(tuple(int(round((c * a + bg / 255 * (1 - a)) * 255))
                             for c, bg in zip((r, g, b), background)))
        return out


# ---- GIF89a ------------------------------------------------------------------------------------

def _Palette(frames):
    """Up to 255 colours (index 0 is transparent) and each frame's pixels as indices. When a
    picture has more colours, the rarest ones take their nearest kept colour."""
    counts = {}
    for frame in frames:
        for p in frame:
            if p is not None:
                counts[p] = counts.get(p, 0) + 1
    ranked = sorted(counts, key=lambda c: (-counts[c], c))
    kept = ranked[:255]
    index = {c: i + 1 for i, c in enumerate(kept)}
    for c in ranked[255:]:
        nearest = min(kept, key=lambda k: (k[0] - c[0]) ** 2 + (k[1] - c[1]) ** 2 + (k[2] - c[2]) ** 2)
        index[c] = index[nearest]
    palette = [(0, 0, 0)] + kept
    while len(palette) & (len(palette) - 1) or len(palette) < 4:
        palette.append((0, 0, 0))
    indexed = [[0 if p is None else index[p] for p in frame] for frame in frames]
    return palette, indexed


def _Lzw(indices, minCodeSize):
    clear = 1 << minCodeSize
    end = clear + 1
    out = bytearray()
    bits = 0
    bitCount = 0

    def emit(code, size):
        nonlocal bits, bitCount
        bits |= code << bitCount
        bitCount += size
        while bitCount >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            bitCount -= 8

    codeSize = minCodeSize + 1
    table = {}
    nextCode = end + 1
    emit(clear, codeSize)
    prefix = None
    for k in indices:
        if prefix is None:
            prefix = k
            continue
        key = (prefix, k)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix, codeSize)
        if nextCode < 4096:
            table[key] = nextCode
            nextCode += 1
            if nextCode > (1 << codeSize) and codeSize < 12:
                codeSize += 1
        else:
            emit(clear, codeSize)
            table = {}
            nextCode = end + 1
            codeSize = minCodeSize + 1
        prefix = k
    if prefix is not None:
        emit(prefix, codeSize)
    emit(end, codeSize)
    if bitCount:
        out.append(bits & 0xFF)
    return bytes(out)


def EncodeGif(frames, delaysMs, size=kSize):
    """An endlessly looping GIF89a of square frames of `size` pixels (lists of (r, g, b) or
    None)."""
    palette, indexed = _Palette(frames)
    depth = max(2, (len(palette) - 1).bit_length())
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", size, size, 0x80 | ((depth - 1) << 4) | (depth - 1), 0, 0)
    for r, g, b in palette:
        out += bytes((r, g, b))
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop forever
    for pixels, delay in zip(indexed, delaysMs):
        # Disposal 2: each frame is whole and starts from a clear picture.
        out += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, (2 << 2) | 1, delay // 10, 0, 0)
        out += struct.pack("<BHHHHB", 0x2C, 0, 0, size, size, 0)
        data = _Lzw(pixels, depth)
        out.append(depth)
        for i in range(0, len(data), 255):
            chunk = data[i:i + 255]
            out.append(len(chunk))
            out += chunk
        out.append(0)
    out.append(0x3B)
    return bytes(out)


def EncodePng(width, height, rgbRows):
    """A plain RGB PNG, for the contact sheet."""
    import zlib
    raw = b"".join(b"\x00" + bytes(row) for row in rgbRows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
