#!/usr/bin/env python3
"""Writes the stroke fonts of resources/fonts/ (*.ncdfnt).

Run by hand after changing a design:  python3 tools/make_fonts.py [--hershey DIR] [--out DIR]

TXT, the fallback font, is drawn here on a grid (capital height 6, x-height 4), with circular
arcs for its round letters. The other faces are converted from the Hershey fonts of Debian's
hershey-fonts-data package (/usr/share/hershey-fonts/*.jhf), whose licence asks that its
acknowledgements travel with the data: they are in resources/fonts/LICENSE-Hershey.txt.
Every face covers printable ASCII and Latin-1 (U+00A0 to U+00FF); accented letters are the
face's own base letter with accents added, and the few other Latin-1 characters are built
from the face's glyphs or drawn here.

The file format: all numbers little-endian, floats single precision; u16 glyphCount and f32
lineSpacing at the start; glyph records (u16 code, f32 advance, u32 reserved, u16 segment
count, segments of four floats x1 y1 x2 y2, u16 arc count, arcs of five floats centre x,
centre y, radius, start and end angle in radians, counter-clockwise); one text line naming the
external font (empty here); then the trailer u32 indexOffset, u32 layoutMarker. A marker of
0xFFFFFFFF is the indexed layout: the directory is the index at indexOffset (u16 count, then
u16 code and u32 record offset per entry) and the file keeps no line spacing. Any other
marker is the sequential layout: glyphCount records from offset 6. Coordinates are in text
heights from the character's origin on the baseline.
"""

import argparse
import math
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_OUT = ROOT / "resources" / "fonts"
DEFAULT_HERSHEY = Path("/usr/share/hershey-fonts")

INDEXED_MARKER = 0xFFFFFFFF
ARC_SAMPLES = 48  # points per turn when measuring an arc's extent


# --------------------------------------------------------------------------------------------
# Glyphs

class Glyph:
    """Segments (x1, y1, x2, y2) and arcs (cx, cy, r, start, span) in text heights; arc
    angles in degrees, counter-clockwise from start over span."""

    def __init__(self, advance=0.0, segments=(), arcs=()):
        self.advance = advance
        self.segments = list(segments)
        self.arcs = list(arcs)

    def moved(self, dx, dy):
        return Glyph(self.advance,
                     [(x1 + dx, y1 + dy, x2 + dx, y2 + dy) for x1, y1, x2, y2 in self.segments],
                     [(cx + dx, cy + dy, r, a, s) for cx, cy, r, a, s in self.arcs])

    def scaled(self, fx, fy=None):
        """Scaled about the origin; arcs stay circular only under one positive factor."""
        fy = fx if fy is None else fy
        if self.arcs and (fx != fy or fx <= 0):
            raise ValueError("arcs scale only uniformly")
        return Glyph(self.advance * abs(fx),
                     [(x1 * fx, y1 * fy, x2 * fx, y2 * fy) for x1, y1, x2, y2 in self.segments],
                     [(cx * fx, cy * fx, r * fx, a, s) for cx, cy, r, a, s in self.arcs])

    def half_turned(self, px, py):
        """Turned by half a turn about (px, py)."""
        return Glyph(self.advance,
                     [(2 * px - x1, 2 * py - y1, 2 * px - x2, 2 * py - y2)
                      for x1, y1, x2, y2 in self.segments],
                     [(2 * px - cx, 2 * py - cy, r, (a + 180) % 360, s)
                      for cx, cy, r, a, s in self.arcs])

    def plus(self, *others):
        glyph = Glyph(self.advance, self.segments, self.arcs)
        for other in others:
            glyph.segments += other.segments
            glyph.arcs += other.arcs
        return glyph

    def with_advance(self, advance):
        return Glyph(advance, self.segments, self.arcs)

    def points(self):
        for x1, y1, x2, y2 in self.segments:
            yield x1, y1
            yield x2, y2
        for cx, cy, r, a, s in self.arcs:
            steps = max(2, int(ARC_SAMPLES * s / 360) + 1)
            for i in range(steps + 1):
                t = math.radians(a + s * i / steps)
                yield cx + r * math.cos(t), cy + r * math.sin(t)

    def bbox(self):
        pts = list(self.points())
        if not pts:
            return 0.0, 0.0, 0.0, 0.0
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)

    def is_empty(self):
        return not self.segments and not self.arcs


class Face:
    """A face's glyphs by code, with the measures that Latin-1 is built from."""

    def __init__(self, glyphs, x_height, dotless_i):
        self.glyphs = glyphs
        self.x_height = x_height
        self.dotless_i = dotless_i
        h = glyphs[ord("H")]
        box = h.bbox()
        self.left_bearing = box[0]
        self.right_bearing = h.advance - box[2]

    def __getitem__(self, char):
        return self.glyphs[ord(char)]

    def fitted(self, glyph):
        """The glyph moved to the face's left bearing, its advance from its width."""
        x0, _, x1, _ = glyph.bbox()
        return glyph.moved(self.left_bearing - x0, 0).with_advance(
            self.left_bearing + (x1 - x0) + self.right_bearing)

    def centred_x(self, glyph):
        x0, _, x1, _ = glyph.bbox()
        return (x0 + x1) / 2


def parse_strokes(specs, unit):
    """Strokes on a grid: "L x,y x,y ..." is a polyline, "A cx,cy r a0 a1" an arc from a0 to
    a1 degrees counter-clockwise, "C cx,cy r" a circle. unit: text heights per grid step."""
    segments, arcs = [], []
    for spec in specs:
        kind, *args = spec.split()
        if kind == "L":
            pts = [tuple(float(v) * unit for v in p.split(",")) for p in args]
            segments += [(a[0], a[1], b[0], b[1]) for a, b in zip(pts, pts[1:])]
        elif kind in ("A", "C"):
            cx, cy = (float(v) * unit for v in args[0].split(","))
            r = float(args[1]) * unit
            if kind == "C":
                arcs.append((cx, cy, r, 0.0, 360.0))
            else:
                a0, a1 = float(args[2]), float(args[3])
                span = (a1 - a0) % 360 or 360.0
                arcs.append((cx, cy, r, a0 % 360, span))
        else:
            raise ValueError(spec)
    return segments, arcs


# --------------------------------------------------------------------------------------------
# TXT: a plain face on a grid of capital height 6, x-height 4, descender -2. Glyphs start at
# x = 0 and keep two grid steps of room on their right.

TXT_UNIT = 1.0 / 6

O_SHAPE = ["A 2,4 2 0 180", "L 0,4 0,2", "A 2,2 2 180 360", "L 4,2 4,4"]
P_SHAPE = ["L 0,0 0,6 2.5,6", "A 2.5,4.5 1.5 -90 90", "L 2.5,3 0,3"]
S_SHAPE = ["L 4,6 1.5,6", "A 1.5,4.5 1.5 90 270", "L 1.5,3 2.5,3", "A 2.5,1.5 1.5 -90 90",
           "L 2.5,0 0,0"]
TXT_DESIGNS = {
    " ": (6, []),
    "!": (2, ["L 0,6 0,2", "L 0,0.5 0,0"]),
    '"': (3, ["L 0,6 0,4.5", "L 1,6 1,4.5"]),
    "#": (6, ["L 1,0.5 1,5.5", "L 3,0.5 3,5.5", "L 0,2 4,2", "L 0,4 4,4"]),
    "$": (6, S_SHAPE + ["L 2,6.7 2,-0.7"]),
    "%": (6, ["L 0,0 4,6", "C 0.75,5.25 0.75", "C 3.25,0.75 0.75"]),
    "&": (6, ["A 1.75,4.75 1.25 -45 225", "L 0.866,3.866 4,0", "L 2.634,3.866 0.45,2.25",
              "A 1.75,1.5 1.5 150 315", "L 2.81,0.44 4,2"]),
    "'": (2, ["L 0,6 0,4.5"]),
    "(": (4, ["A 4,3 4 120 240"]),
    ")": (4, ["A -2,3 4 -60 60"]),
    "*": (6, ["L 2,1 2,5", "L 0.268,2 3.732,4", "L 0.268,4 3.732,2"]),
    "+": (6, ["L 2,1 2,5", "L 0,3 4,3"]),
    ",": (2, ["L 0.3,0.5 0.3,0 -0.2,-1"]),
    "-": (6, ["L 0,3 4,3"]),
    ".": (2, ["L 0,0.5 0,0"]),
    "/": (6, ["L 0,0 4,6"]),
    "0": (6, ["A 2,4.5 1.5 0 180", "L 0.5,4.5 0.5,1.5", "A 2,1.5 1.5 180 360",
              "L 3.5,1.5 3.5,4.5"]),
    "1": (6, ["L 1,5 2,6 2,0", "L 1,0 3,0"]),
    "2": (6, ["A 2,4 2 -30 180", "L 3.732,3 0,0 4,0"]),
    "3": (6, ["A 2,4.5 1.5 -90 150", "A 2,1.5 1.5 210 90"]),
    "4": (6, ["L 3,0 3,6 0,2 4,2"]),
    "5": (6, ["L 4,6 0,6 0,4 2,4", "A 2,2 2 210 90"]),
    "6": (6, ["C 2,2 2", "L 0,2 0,4", "A 2,4 2 30 180"]),
    "7": (6, ["L 0,6 4,6 1.5,0"]),
    "8": (6, ["C 2,4.5 1.5", "C 2,1.5 1.5"]),
    "9": (6, ["C 2,4 2", "L 4,4 4,2", "A 2,2 2 210 360"]),
    ":": (2, ["L 0,4 0,3.5", "L 0,0.5 0,0"]),
    ";": (2, ["L 0,4 0,3.5", "L 0.3,0.5 0.3,0 -0.2,-1"]),
    "<": (6, ["L 4,5 0,3 4,1"]),
    "=": (6, ["L 0,2 4,2", "L 0,4 4,4"]),
    ">": (6, ["L 0,5 4,3 0,1"]),
    "?": (6, ["A 2,4.5 1.5 -90 150", "L 2,3 2,2", "L 2,0.5 2,0"]),
    "@": (6, ["C 2,3 1", "L 3,4 3,2.3", "A 3.5,2.3 0.5 180 360", "L 4,2.3 4,3",
              "A 2,3 2 0 300"]),
    "A": (6, ["L 0,0 2,6 4,0", "L 0.667,2 3.333,2"]),
    "B": (6, ["L 0,0 0,6 2.5,6", "A 2.5,4.5 1.5 -90 90", "L 2.5,3 0,3",
              "A 2.5,1.5 1.5 -90 90", "L 2.5,0 0,0"]),
    "C": (6, ["A 2,4 2 30 180", "L 0,4 0,2", "A 2,2 2 180 330"]),
    "D": (6, ["L 2,0 0,0 0,6 2,6", "A 2,4 2 0 90", "L 4,4 4,2", "A 2,2 2 -90 0"]),
    "E": (6, ["L 4,6 0,6 0,0 4,0", "L 0,3 3,3"]),
    "F": (6, ["L 4,6 0,6 0,0", "L 0,3 3,3"]),
    "G": (6, ["A 2,4 2 30 180", "L 0,4 0,2", "A 2,2 2 180 360", "L 4,2 4,3 2.5,3"]),
    "H": (6, ["L 0,0 0,6", "L 4,0 4,6", "L 0,3 4,3"]),
    "I": (4, ["L 0,6 2,6", "L 1,6 1,0", "L 0,0 2,0"]),
    "J": (6, ["L 4,6 4,2", "A 2,2 2 180 360"]),
    "K": (6, ["L 0,0 0,6", "L 4,6 0,2", "L 1.333,3.333 4,0"]),
    "L": (6, ["L 0,6 0,0 4,0"]),
    "M": (6, ["L 0,0 0,6 2,3 4,6 4,0"]),
    "N": (6, ["L 0,0 0,6 4,0 4,6"]),
    "O": (6, O_SHAPE),
    "P": (6, P_SHAPE),
    "Q": (6, O_SHAPE + ["L 2.6,1 4.2,-0.6"]),
    "R": (6, P_SHAPE + ["L 2,3 4,0"]),
    "S": (6, S_SHAPE),
    "T": (6, ["L 0,6 4,6", "L 2,6 2,0"]),
    "U": (6, ["L 0,6 0,2", "A 2,2 2 180 360", "L 4,2 4,6"]),
    "V": (6, ["L 0,6 2,0 4,6"]),
    "W": (6, ["L 0,6 1,0 2,4 3,0 4,6"]),
    "X": (6, ["L 0,6 4,0", "L 0,0 4,6"]),
    "Y": (6, ["L 0,6 2,3 4,6", "L 2,3 2,0"]),
    "Z": (6, ["L 0,6 4,6 0,0 4,0"]),
    "[": (4, ["L 2,6.5 0,6.5 0,-0.5 2,-0.5"]),
    "\\": (6, ["L 0,6 4,0"]),
    "]": (4, ["L 0,6.5 2,6.5 2,-0.5 0,-0.5"]),
    "^": (6, ["L 0,4 2,6 4,4"]),
    "_": (6, ["L 0,-1 4,-1"]),
    "`": (3, ["L 0,6 1,5"]),
    "a": (6, ["C 2,2 2", "L 4,4 4,0"]),
    "b": (6, ["L 0,6 0,0", "C 2,2 2"]),
    "c": (6, ["A 2,2 2 45 315"]),
    "d": (6, ["L 4,6 4,0", "C 2,2 2"]),
    "e": (6, ["L 0,2 4,2", "A 2,2 2 0 315"]),
    "f": (5, ["L 1,0 1,4.5", "A 2.5,4.5 1.5 45 180", "L 0,4 2.5,4"]),
    "g": (6, ["C 2,2 2", "L 4,4 4,0", "A 2,0 2 200 360"]),
    "h": (6, ["L 0,6 0,0", "A 2,2 2 0 180", "L 4,2 4,0"]),
    "i": (2, ["L 0,0 0,4", "L 0,5.5 0,6"]),
    "j": (4, ["L 2,4 2,-1", "A 1,-1 1 180 360", "L 2,5.5 2,6"]),
    "k": (5, ["L 0,6 0,0", "L 3,4 0,1.5", "L 1.2,2.5 3,0"]),
    "l": (2, ["L 0,6 0,0"]),
    "m": (6, ["L 0,0 0,4", "A 1,3 1 0 180", "L 2,3 2,0", "A 3,3 1 0 180", "L 4,3 4,0"]),
    "n": (6, ["L 0,0 0,4", "A 2,2 2 0 180", "L 4,2 4,0"]),
    "o": (6, ["C 2,2 2"]),
    "p": (6, ["L 0,4 0,-2", "C 2,2 2"]),
    "q": (6, ["L 4,4 4,-2", "C 2,2 2"]),
    "r": (5, ["L 0,0 0,4", "A 2,2 2 45 180"]),
    "s": (5, ["L 3,4 1,4", "A 1,3 1 90 270", "L 1,2 2,2", "A 2,1 1 -90 90", "L 2,0 0,0"]),
    "t": (4, ["L 1,6 1,1", "A 2,1 1 180 270", "L 2,0 2.5,0", "L 0,4 2.5,4"]),
    "u": (6, ["L 0,4 0,2", "A 2,2 2 180 360", "L 4,4 4,0"]),
    "v": (6, ["L 0,4 2,0 4,4"]),
    "w": (6, ["L 0,4 1,0 2,3 3,0 4,4"]),
    "x": (6, ["L 0,4 4,0", "L 0,0 4,4"]),
    "y": (6, ["L 0,4 2,0", "L 4,4 1,-2"]),
    "z": (6, ["L 0,4 4,4 0,0 4,0"]),
    "{": (4, ["L 2,6.5 1.5,6.5 1,6 1,3.5 0,3 1,2.5 1,0 1.5,-0.5 2,-0.5"]),
    "|": (2, ["L 0,6.5 0,-0.5"]),
    "}": (4, ["L 0,6.5 0.5,6.5 1,6 1,3.5 2,3 1,2.5 1,0 0.5,-0.5 0,-0.5"]),
    "~": (6, ["L 0,3 1,4 3,3 4,4"]),
}


def txt_glyph(advance, specs):
    segments, arcs = parse_strokes(specs, TXT_UNIT)
    return Glyph(advance * TXT_UNIT, segments, arcs)


def txt_face():
    glyphs = {ord(c): txt_glyph(*design) for c, design in TXT_DESIGNS.items()}
    return Face(glyphs, x_height=4 * TXT_UNIT, dotless_i=txt_glyph(2, ["L 0,0 0,4"]))


# --------------------------------------------------------------------------------------------
# Hershey fonts: one glyph per line for the codes 32 to 127; columns 0-4 the glyph number,
# 5-7 the number of coordinate pairs, then pairs of letters ('R' is 0): first the left and
# right edges, then the strokes, " R" lifting the pen. y grows downwards; capitals stand from
# -12 to the baseline 9.

HERSHEY_CAP_HEIGHT = 21.0
HERSHEY_BASELINE = 9.0


def read_hershey(path):
    glyphs = {}
    lines = [line for line in path.read_text(encoding="ascii").splitlines() if line.strip()]
    for code, line in zip(range(32, 127), lines):
        count = int(line[5:8])
        data = line[8:8 + 2 * count]
        left, right = ord(data[0]) - 82, ord(data[1]) - 82
        segments, previous = [], None
        for i in range(2, len(data), 2):
            pair = data[i:i + 2]
            if pair == " R":
                previous = None
                continue
            point = ((ord(pair[0]) - 82 - left) / HERSHEY_CAP_HEIGHT,
                     (HERSHEY_BASELINE - (ord(pair[1]) - 82)) / HERSHEY_CAP_HEIGHT)
            if previous is not None and previous != point:
                segments.append(previous + point)
            previous = point
        glyphs[code] = Glyph((right - left) / HERSHEY_CAP_HEIGHT, segments)
    return glyphs


def hershey_face(path):
    glyphs = read_hershey(path)
    # Some faces draw an arrow for the circumflex character; every face gets a caret.
    caret = glyphs[ord("^")]
    glyphs[ord("^")] = Glyph(caret.advance, parse_strokes(["L 0,4 2,6 4,4"], TXT_UNIT)[0]).moved(
        (caret.advance - 4 * TXT_UNIT) / 2, 0)
    x_height = glyphs[ord("x")].bbox()[3]
    # The dotless i keeps the strokes that reach down to the x-height.
    i = glyphs[ord("i")]
    dotless = Glyph(i.advance, [s for s in i.segments if min(s[1], s[3]) <= x_height + 0.05])
    return Face(glyphs, x_height, dotless)


# --------------------------------------------------------------------------------------------
# Latin-1, for any face

def drawn(specs):
    """Strokes drawn on the TXT grid, used at the same size in every face."""
    segments, arcs = parse_strokes(specs, TXT_UNIT)
    return Glyph(0.0, segments, arcs)


# Accents, centred on x = 0 and standing on y = 0 (the cedilla hangs from it).
ACCENTS = {
    "grave": drawn(["L -0.5,1 0.5,0"]),
    "acute": drawn(["L -0.5,0 0.5,1"]),
    "circumflex": drawn(["L -1,0 0,1 1,0"]),
    "tilde": drawn(["L -1,0.2 -0.5,0.8 0.5,0.2 1,0.8"]),
    "diaeresis": drawn(["L -1,0.3 -1,0.8", "L 1,0.3 1,0.8"]),
    "ring": drawn(["C 0,0.6 0.6"]),
    "macron": drawn(["L -1,0.4 1,0.4"]),
    "cedilla": drawn(["L 0,0 0,-0.6", "A 0,-1 0.4 -90 90", "L 0,-1.4 -0.4,-1.3"]),
}
ACCENT_GAP = 0.1  # text heights between a letter and the accent above it

# Accented letters: code -> (base letter, accent).
ACCENTED = {}
for first, base, accents in [
        (0xC0, "A", ["grave", "acute", "circumflex", "tilde", "diaeresis", "ring"]),
        (0xC8, "E", ["grave", "acute", "circumflex", "diaeresis"]),
        (0xCC, "I", ["grave", "acute", "circumflex", "diaeresis"]),
        (0xD1, "N", ["tilde"]),
        (0xD2, "O", ["grave", "acute", "circumflex", "tilde", "diaeresis"]),
        (0xD9, "U", ["grave", "acute", "circumflex", "diaeresis"]),
        (0xDD, "Y", ["acute"]),
        (0xE0, "a", ["grave", "acute", "circumflex", "tilde", "diaeresis", "ring"]),
        (0xE8, "e", ["grave", "acute", "circumflex", "diaeresis"]),
        (0xEC, "ı", ["grave", "acute", "circumflex", "diaeresis"]),
        (0xF1, "n", ["tilde"]),
        (0xF2, "o", ["grave", "acute", "circumflex", "tilde", "diaeresis"]),
        (0xF9, "u", ["grave", "acute", "circumflex", "diaeresis"]),
        (0xFD, "y", ["acute"]),
        (0xFF, "y", ["diaeresis"])]:
    for offset, accent in enumerate(accents):
        ACCENTED[first + offset] = (base, accent)
ACCENTED[0xC7] = ("C", "cedilla")
ACCENTED[0xE7] = ("c", "cedilla")


def with_accent(base, accent):
    x0, y0, x1, y1 = base.bbox()
    mark = ACCENTS[accent]
    y = 0.0 if accent == "cedilla" else y1 + ACCENT_GAP
    return base.plus(mark.moved((x0 + x1) / 2, y))


def accent_alone(face, accent, height):
    """A spacing accent over an empty letter of the given height, as wide as an i."""
    mark = ACCENTS[accent].moved(0, height + ACCENT_GAP if accent != "cedilla" else 0)
    fitted = face.fitted(mark)
    advance = max(fitted.advance, face["i"].advance)
    return mark.moved(advance / 2, 0).with_advance(advance)


def superscript(face, chars, scale=0.55, raise_by=0.45):
    glyph, x = Glyph(), 0.0
    for char in chars:
        part = face[char].scaled(scale)
        glyph = glyph.plus(part.moved(x, raise_by))
        x += part.advance
    return glyph


def fraction(face, numerator, denominator):
    top = face[numerator].scaled(0.45)
    bottom = face[denominator].scaled(0.45)
    width = max(top.bbox()[2], bottom.bbox()[2])
    slash = drawn(["L 0,0 4.2,6"]).moved(width * 0.35, 0)
    return face.fitted(top.moved(0, 0.55).plus(slash, bottom.moved(width * 1.05, 0)))


def guillemets(face, char):
    part = face[char].scaled(0.6)
    x0, y0, x1, y1 = part.bbox()
    part = part.moved(-x0, face.x_height / 2 - (y0 + y1) / 2)
    return face.fitted(part.plus(part.moved((x1 - x0) * 0.7, 0)))


def circled(face, char):
    ring = drawn(["C 3.3,3 3.3"])
    inner = face[char].scaled(0.5)
    x0, y0, x1, y1 = inner.bbox()
    inner = inner.moved(3.3 * TXT_UNIT - (x0 + x1) / 2, 0.5 - (y0 + y1) / 2)
    return face.fitted(ring.plus(inner))


def reflected_below(face, char):
    """The character turned by half a turn, hanging below the x-height like an inverted
    punctuation mark."""
    glyph = face[char]
    x0, y0, x1, y1 = glyph.bbox()
    turned = glyph.half_turned((x0 + x1) / 2, (y0 + y1) / 2)
    return turned.moved(0, face.x_height - y1).with_advance(glyph.advance)


def struck(glyph, x0, y0, x1, y1):
    return glyph.plus(Glyph(0, [(x0, y0, x1, y1)]))


def with_ascender(glyph, top):
    """The glyph with the stem that ends at its lowest point carried on up to top (the thorn
    from the p), along the steepest stroke that leaves that point."""
    low = min(glyph.points(), key=lambda p: p[1])
    best = None
    for x1, y1, x2, y2 in glyph.segments:
        for (ax, ay), (bx, by) in (((x1, y1), (x2, y2)), ((x2, y2), (x1, y1))):
            if (ax, ay) == low and by > ay:
                steepness = (by - ay) / math.hypot(bx - ax, by - ay)
                if best is None or steepness > best[0]:
                    best = (steepness, (bx - ax) / (by - ay))
    slope = best[1] if best else 0.0
    return struck(glyph, low[0], low[1], low[0] + slope * (top - low[1]), top)


def latin1(face):
    glyphs = {}
    g = face.glyphs
    cap = 1.0
    xh = face.x_height

    def bar_across(glyph, y):
        bx0, _, bx1, _ = glyph.bbox()
        return struck(glyph, bx0 - 0.05, y, bx1 + 0.05, y)

    def slashed(glyph):
        bx0, by0, bx1, by1 = glyph.bbox()
        return struck(glyph, bx0 - 0.04, by0 - 0.06, bx1 + 0.04, by1 + 0.06)

    def centred_dot(y):
        dot = face["."]
        dx0, dy0, dx1, dy1 = dot.bbox()
        return dot.moved(0, y - (dy0 + dy1) / 2)

    glyphs[0xA0] = g[32]
    glyphs[0xA1] = reflected_below(face, "!")
    cent = face["c"]
    cx = face.centred_x(cent)
    glyphs[0xA2] = struck(cent, cx, -0.12, cx, xh + 0.12)
    glyphs[0xA3] = face.fitted(drawn(["A 3,4.5 1.5 0 180", "L 1.5,4.5 1.5,1.2 0.3,0 4,0",
                                      "L 0,3 3,3"]))
    glyphs[0xA4] = face.fitted(drawn(["C 2,3 1.5", "L 0.94,1.94 0.2,1.2", "L 3.06,1.94 3.8,1.2",
                                      "L 0.94,4.06 0.2,4.8", "L 3.06,4.06 3.8,4.8"]))
    yen = face["Y"]
    glyphs[0xA5] = bar_across(bar_across(yen, 0.25), 0.42)
    bar = face["|"]
    bx0, by0, bx1, by1 = bar.bbox()
    bar_x, middle = (bx0 + bx1) / 2, (by0 + by1) / 2
    glyphs[0xA6] = Glyph(bar.advance, [(bar_x, by0, bar_x, middle - 0.1),
                                       (bar_x, middle + 0.1, bar_x, by1)])
    glyphs[0xA7] = face.fitted(drawn(["A 2,4.8 0.9 0 270", "C 2,3 0.9", "A 2,1.2 0.9 180 90"]))
    glyphs[0xA8] = accent_alone(face, "diaeresis", cap)
    glyphs[0xA9] = circled(face, "C")
    glyphs[0xAA] = face.fitted(struck(superscript(face, "a"), 0, 0.4,
                                      face["a"].scaled(0.55).bbox()[2], 0.4))
    glyphs[0xAB] = guillemets(face, "<")
    glyphs[0xAC] = face.fitted(drawn(["L 0,3.5 4,3.5 4,2"]))
    glyphs[0xAD] = g[ord("-")]
    glyphs[0xAE] = circled(face, "R")
    glyphs[0xAF] = accent_alone(face, "macron", cap)
    glyphs[0xB0] = face.fitted(drawn(["C 1,5 1"]))
    plus = face["+"]
    px0, py0, px1, py1 = plus.bbox()
    glyphs[0xB1] = struck(plus.moved(0, 0.08), px0, py0 - 0.08, px1, py0 - 0.08)
    glyphs[0xB2] = face.fitted(superscript(face, "2"))
    glyphs[0xB3] = face.fitted(superscript(face, "3"))
    glyphs[0xB4] = accent_alone(face, "acute", cap)
    u = face["u"]
    ux0 = u.bbox()[0]
    glyphs[0xB5] = struck(u, ux0, xh, ux0, -0.33)
    glyphs[0xB6] = face.fitted(drawn(["L 4,-1 4,6 1.5,6", "A 1.5,4.5 1.5 90 270",
                                      "L 1.5,3 3,3", "L 3,6 3,-1"]))
    glyphs[0xB7] = centred_dot(xh / 2).with_advance(face["."].advance)
    glyphs[0xB8] = accent_alone(face, "cedilla", 0)
    glyphs[0xB9] = face.fitted(superscript(face, "1"))
    glyphs[0xBA] = face.fitted(struck(superscript(face, "o"), 0, 0.4,
                                      face["o"].scaled(0.55).bbox()[2], 0.4))
    glyphs[0xBB] = guillemets(face, ">")
    glyphs[0xBC] = fraction(face, "1", "4")
    glyphs[0xBD] = fraction(face, "1", "2")
    glyphs[0xBE] = fraction(face, "3", "4")
    glyphs[0xBF] = reflected_below(face, "?")
    glyphs[0xC6] = face.fitted(drawn(["L 0,0 3,6 7,6", "L 3,6 3,0 7,0", "L 3,3 6,3",
                                      "L 1,2 3,2"]))
    d = face["D"]
    dx0, _, dx1, _ = d.bbox()
    glyphs[0xD0] = struck(d, dx0 - 0.1, 0.5, dx0 + (dx1 - dx0) * 0.4, 0.5)
    glyphs[0xD7] = face.fitted(drawn(["L 0.5,1.5 3.5,4.5", "L 0.5,4.5 3.5,1.5"]))
    glyphs[0xD8] = slashed(face["O"])
    p = face["P"]
    px0 = p.bbox()[0]
    glyphs[0xDE] = face.fitted(Glyph(0, [(px0, 0, px0, 1)]).plus(p.scaled(0.75).moved(
        px0 * 0.25, 0.12)))
    glyphs[0xDF] = face.fitted(drawn(["L 0,0 0,4.6", "A 1.3,4.6 1.3 0 180", "L 2.6,4.6 1.2,3.3",
                                      "L 1.2,3.3 2.2,3.3", "A 2.2,1.65 1.65 -90 90",
                                      "L 2.2,0 1,0"]))
    a, e = face["a"], face["e"]
    ax1 = a.bbox()[2]
    ex0 = e.bbox()[0]
    glyphs[0xE6] = face.fitted(a.plus(e.moved(ax1 - ex0 - 0.04, 0)))
    o = face["o"]
    ox0, _, ox1, oy1 = o.bbox()
    glyphs[0xF0] = o.plus(Glyph(0, [(ox0 + (ox1 - ox0) * 0.75, oy1 * 0.85,
                                     ox0 + (ox1 - ox0) * 0.3, oy1 + 0.35),
                                    (ox0 + (ox1 - ox0) * 0.35, oy1 + 0.1,
                                     ox0 + (ox1 - ox0) * 0.8, oy1 + 0.25)]))
    minus = face["-"]
    mx, my = face.centred_x(minus), minus.bbox()[1]
    dot = face["."]
    dot_offset = mx - face.centred_x(dot)
    glyphs[0xF7] = minus.plus(centred_dot(my + 0.22).moved(dot_offset, 0),
                              centred_dot(my - 0.22).moved(dot_offset, 0))
    glyphs[0xF8] = slashed(o)
    glyphs[0xFE] = with_ascender(face["p"], cap)
    for code, (base, accent) in ACCENTED.items():
        letter = face.dotless_i if base == "ı" else face[base]
        glyphs[code] = with_accent(letter, accent)
    missing = set(range(0xA0, 0x100)) - set(glyphs)
    if missing:
        raise ValueError("Latin-1 incomplete: " + ", ".join(hex(c) for c in sorted(missing)))
    return glyphs


# --------------------------------------------------------------------------------------------
# Files

def record(code, glyph):
    out = struct.pack("<HfIH", code, glyph.advance, 0, len(glyph.segments))
    for segment in glyph.segments:
        out += struct.pack("<4f", *segment)
    out += struct.pack("<H", len(glyph.arcs))
    for cx, cy, r, start, span in glyph.arcs:
        # Angles stay below a turn; an arc across angle 0 ends below its start, and the
        # reader moves its end up by a turn.
        end = start + span if span >= 360 or start + span < 360 else start + span - 360
        out += struct.pack("<5f", cx, cy, r, math.radians(start), math.radians(end))
    return out


def write_sequential(path, glyphs, line_spacing, external_name=""):
    out = struct.pack("<Hf", len(glyphs), line_spacing)
    for code in sorted(glyphs):
        out += record(code, glyphs[code])
    out += external_name.encode("latin-1") + b"\n"
    out += struct.pack("<II", 0, 0)
    path.write_bytes(out)


def write_indexed(path, glyphs, external_name=""):
    # The line spacing field is unused in this layout.
    out = struct.pack("<Hf", len(glyphs), 0.0)
    offsets = {}
    for code in sorted(glyphs):
        offsets[code] = len(out)
        out += record(code, glyphs[code])
    index_offset = len(out)
    out += struct.pack("<H", len(glyphs))
    for code in sorted(glyphs):
        out += struct.pack("<HI", code, offsets[code])
    out += external_name.encode("latin-1") + b"\n"
    out += struct.pack("<II", index_offset, INDEXED_MARKER)
    path.write_bytes(out)


# (file stem, Hershey file or None for TXT, layout, line spacing of the sequential layout)
FONTS = [
    ("TXT", None, "indexed", None),
    ("SIMPLEX", "rowmans.jhf", "sequential", 1.6666666),
    ("DUPLEX", "rowmand.jhf", "indexed", None),
    ("SCRIPT", "scripts.jhf", "sequential", 1.8),
    ("GOTHIC", "gothiceng.jhf", "sequential", 1.7),
]


def build(hershey_dir, out_dir):
    out_dir.mkdir(parents=True, exist_ok=True)
    for stem, source, layout, line_spacing in FONTS:
        face = txt_face() if source is None else hershey_face(hershey_dir / source)
        glyphs = dict(face.glyphs)
        glyphs.update(latin1(face))
        path = out_dir / (stem + ".ncdfnt")
        if layout == "indexed":
            write_indexed(path, glyphs)
        else:
            write_sequential(path, glyphs, line_spacing)
        print(f"{path.relative_to(ROOT) if path.is_relative_to(ROOT) else path}: "
              f"{len(glyphs)} glyphs, {layout}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hershey", type=Path, default=DEFAULT_HERSHEY,
                        help="folder of the Hershey .jhf files")
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT, help="folder to write into")
    args = parser.parse_args()
    build(args.hershey, args.out)


if __name__ == "__main__":
    main()
