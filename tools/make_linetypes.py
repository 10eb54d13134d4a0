#!/usr/bin/env python3
"""Writes resources/NorvoCAD.lts, the linetype definition file, from the tables below.

Run by hand after changing a table:  python3 tools/make_linetypes.py
The file is UTF-16 little-endian with a byte-order mark and CR LF line ends: a header line
(which the reader skips), then three lines per linetype: name, description, pattern. A pattern
lists lengths in millimetres at linetype scale 1, dashes positive and gaps negative, in
dash-gap pairs; a dash of length 0 is a dot.
"""

from decimal import Decimal
from pathlib import Path

OUTPUT = Path(__file__).resolve().parent.parent / "resources" / "NorvoCAD.lts"
HEADER = ("NorvoCAD linetypes: name, description, pattern in mm at linetype scale 1 "
          "(made by tools/make_linetypes.py)")

# The classic drafting linetypes grew up in inches; their lengths are multiples of a quarter
# inch, kept here so that drawings exchanged with other programs look alike.
CLASSIC_UNIT = Decimal("6.35")
# (name, description, pattern in CLASSIC_UNITs), listed as the line type dialog offers them.
CLASSIC = [
    ("DASHED", "Dashed", ["2", "-1"]),
    ("HIDDEN", "Hidden", ["1", "-0.5"]),
    ("CENTER", "Center", ["5", "-1", "1", "-1"]),
    ("PHANTOM", "Phantom", ["5", "-1", "1", "-1", "1", "-1"]),
    ("DOT", "Dot", ["0", "-1"]),
    ("DASHDOT", "Dash dot", ["2", "-1", "0", "-1"]),
    ("BORDER", "Border", ["2", "-1", "2", "-1", "0", "-1"]),
    ("DIVIDE", "Divide", ["2", "-1", "0", "-1", "0", "-1"]),
]
# Each classic linetype also comes at half and at double size.
CLASSIC_SIZES = [("", "", Decimal("1")), ("2", " (.5x)", Decimal("0.5")),
                 ("X2", " (2x)", Decimal("2"))]

# ISO 128 element lengths for a pen width d of 1.0 mm.
ISO_DASH = Decimal("12")  # 12 d
ISO_LONG_DASH = Decimal("24")  # 24 d
ISO_SHORT_DASH = Decimal("6")  # 6 d
ISO_GAP = Decimal("-3")  # 3 d
ISO_SPACE = Decimal("-18")  # 18 d
ISO_DOT = Decimal("0.5")  # 0.5 d
D, L, S, G, SP, DOT = ISO_DASH, ISO_LONG_DASH, ISO_SHORT_DASH, ISO_GAP, ISO_SPACE, ISO_DOT
ISO = [
    ("ISO02W100", "ISO dash", [D, G]),
    ("ISO03W100", "ISO dash space", [D, SP]),
    ("ISO04W100", "ISO long-dash dot", [L, G, DOT, G]),
    ("ISO05W100", "ISO long-dash double-dot", [L, G, DOT, G, DOT, G]),
    ("ISO06W100", "ISO long-dash triple-dot", [L, G, DOT, G, DOT, G, DOT, G]),
    ("ISO07W100", "ISO dot", [DOT, G]),
    ("ISO08W100", "ISO long-dash short-dash", [L, G, S, G]),
    ("ISO09W100", "ISO long-dash double-short-dash", [L, G, S, G, S, G]),
    ("ISO10W100", "ISO dash dot", [D, G, DOT, G]),
    ("ISO11W100", "ISO double-dash dot", [D, G, D, G, DOT, G]),
    ("ISO12W100", "ISO dash double-dot", [D, G, DOT, G, DOT, G]),
    ("ISO13W100", "ISO double-dash double-dot", [D, G, D, G, DOT, G, DOT, G]),
    ("ISO14W100", "ISO dash triple-dot", [D, G, DOT, G, DOT, G, DOT, G]),
    ("ISO15W100", "ISO double-dash triple-dot", [D, G, D, G, DOT, G, DOT, G, DOT, G]),
]

# Millimetres per character of the little picture that ends each description.
CLASSIC_PICTURE_UNIT = CLASSIC_UNIT / 2
ISO_PICTURE_UNIT = -ISO_GAP
PICTURE_MIN_LENGTH = 24


def picture(pattern, unit):
    """Draws the pattern in characters: "_" for dashes, "." for dots, blanks for gaps."""
    period = ""
    for index, value in enumerate(pattern):
        count = int(abs(value) / unit + Decimal("0.5"))
        if index % 2 == 1:
            period += " " * max(1, count)
        elif value * 2 < unit:
            period += "."
        else:
            period += "_" * count
    text = period
    while len(text) < PICTURE_MIN_LENGTH:
        text += period
    return text.rstrip()


def number(value):
    return format(value.normalize(), "f")


def linetypes():
    result = []
    for name, word, units in CLASSIC:
        for name_suffix, word_suffix, size in CLASSIC_SIZES:
            pattern = [Decimal(u) * CLASSIC_UNIT * size for u in units]
            description = f"{word}{word_suffix} {picture(pattern, CLASSIC_PICTURE_UNIT)}"
            result.append((name + name_suffix, description, pattern))
    for name, word, pattern in ISO:
        result.append((name, f"{word} {picture(pattern, ISO_PICTURE_UNIT)}", pattern))
    return result


def check(records):
    names = [name for name, _, _ in records]
    assert len(set(names)) == len(names), "a name is used twice"
    descriptions = [description.upper() for _, description, _ in records]
    for a in descriptions:
        for b in descriptions:
            # The line type dialog finds an entry by the beginning of its text.
            assert a == b or not b.startswith(a), f"{a!r} begins {b!r}"
    for name, _, pattern in records:
        assert len(pattern) >= 2 and len(pattern) % 2 == 0, f"{name}: not dash-gap pairs"
        assert all(v >= 0 for v in pattern[0::2]), f"{name}: a dash is negative"
        assert all(v < 0 for v in pattern[1::2]), f"{name}: a gap is not negative"


def main():
    records = linetypes()
    check(records)
    lines = [HEADER]
    for name, description, pattern in records:
        lines += [name, description, ",".join(number(v) for v in pattern)]
    text = "\ufeff" + "".join(line + "\r\n" for line in lines)
    OUTPUT.write_bytes(text.encode("utf-16-le"))
    print(f"wrote {len(records)} linetypes to {OUTPUT}")


if __name__ == "__main__":
    main()
