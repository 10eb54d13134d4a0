#!/usr/bin/python3
"""Draws the user interface's bitmaps and the program icon into resources/images/.

Run by hand after changing a picture:  /usr/bin/python3 tools/make_artwork.py [OUTPUT_DIR]
Needs Pillow (python3-pil). Everything is drawn from the shapes below, so the same run always
writes the same bytes; tests/resources/artwork_check.py holds the committed files to that.

Command images are designed on a 14 x 14 grid of pixel centres (0 to 13) with 1-pixel strokes;
the larger sets map the same coordinates onto their cells and stroke with 2 pixels, so every
resolution shows the same picture. Cells have a transparent background.
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw

OUTPUT = Path(__file__).resolve().parent.parent / "resources" / "images"

INK = (40, 40, 40, 255)
GREY = (140, 140, 140, 255)
BLUE = (0, 90, 180, 255)
RED = (205, 30, 30, 255)
GREEN = (20, 140, 50, 255)
WHITE = (255, 255, 255, 255)
PAPER = (250, 250, 246, 255)
NAVY = (22, 52, 96, 255)
ORANGE = (240, 140, 20, 255)

GRID = 14


class Cell:
    """One command image: 14-grid coordinates mapped onto a cell of `size` pixels at (x0, 0)."""

    def __init__(self, draw, x0, size):
        self.draw = draw
        self.x0 = x0
        self.k = size / GRID
        self.width = 1 if size < 2 * GRID else 2

    def p(self, x, y):
        return (self.x0 + round((x + 0.5) * self.k - 0.5), round((y + 0.5) * self.k - 0.5))

    def box(self, x1, y1, x2, y2):
        a, b = self.p(x1, y1), self.p(x2, y2)
        # A thick stroke grows inwards from the box, so pull the far edges in to keep it centred.
        grow = self.width - 1
        return (a[0], a[1], b[0] + grow, b[1] + grow)

    def line(self, points, colour=INK, thick=False):
        width = self.width * (2 if thick else 1)
        self.draw.line([self.p(x, y) for x, y in points], fill=colour, width=width, joint=None)
        if width > 1:
            # Pillow leaves thick segment ends flat and short; square caps keep corners closed.
            for x, y in points:
                self.square(x, y, 0, colour, width)

    def square(self, x, y, half, colour, width=None):
        width = width or self.width
        cx, cy = self.p(x, y)
        lo = -(width - 1) // 2
        hi = width // 2
        r = round(half * self.k)
        self.draw.rectangle((cx - r + lo, cy - r + lo, cx + r + hi, cy + r + hi), fill=colour)

    def dot(self, x, y, colour=INK):
        self.square(x, y, 0, colour)

    def grip(self, x, y, colour=BLUE):
        """The small filled square that marks a picked point."""
        cx, cy = self.p(x, y)
        r = max(1, round(self.k))
        self.draw.rectangle((cx - r, cy - r, cx + r, cy + r), fill=colour)

    def rect(self, x1, y1, x2, y2, colour=INK, fill=None):
        self.draw.rectangle(self.box(x1, y1, x2, y2), outline=colour, fill=fill, width=self.width)

    def fill_rect(self, x1, y1, x2, y2, colour):
        a, b = self.p(x1, y1), self.p(x2, y2)
        grow = self.width - 1
        self.draw.rectangle((a[0], a[1], b[0] + grow, b[1] + grow), fill=colour)

    def polygon(self, points, fill, outline=None):
        self.draw.polygon([self.p(x, y) for x, y in points], fill=fill, outline=outline)

    def ellipse(self, x1, y1, x2, y2, colour=INK, fill=None, thick=False):
        width = self.width * (2 if thick else 1)
        self.draw.ellipse(self.box(x1, y1, x2, y2), outline=colour, fill=fill, width=width)

    def arc(self, x1, y1, x2, y2, start, end, colour=INK):
        """Arc of the ellipse in the box, angles in degrees counter-clockwise from +x."""
        self.draw.arc(self.box(x1, y1, x2, y2), -end, -start, fill=colour, width=self.width)

    def dashed(self, a, b, colour=INK, dash=2, gap=1):
        steps = max(abs(b[0] - a[0]), abs(b[1] - a[1]))
        for i in range(0, steps + 1, dash + gap):
            j = min(steps, i + dash - 1)
            self.line([(a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps),
                       (a[0] + (b[0] - a[0]) * j / steps, a[1] + (b[1] - a[1]) * j / steps)],
                      colour)

    def arrow_head(self, x, y, dx, dy, colour=INK, size=2):
        """A filled head with its tip at (x, y) pointing along (dx, dy), one of the 8 directions."""
        px, py = -dy, dx
        self.polygon([(x, y), (x - size * dx + size * px, y - size * dy + size * py),
                      (x - size * dx - size * px, y - size * dy - size * py)], colour, colour)

    def letter_a(self, x, y, height, colour=INK):
        half = height / 3
        self.line([(x, y + height), (x + half, y), (x + 2 * half, y + height)], colour)
        self.line([(x + half / 2, y + height * 2 / 3), (x + half * 1.5, y + height * 2 / 3)], colour)


# --- Command images, one function per command id --------------------------------------------

def undo(c):
    c.arc(3, 3, 11, 11, -90, 90, INK)
    c.line([(7, 11), (4, 11)], INK)
    c.line([(7, 3), (4, 3)], INK)
    c.arrow_head(1, 3, -1, 0, BLUE, 2)


def redo(c):
    c.arc(2, 3, 10, 11, 90, 270, INK)
    c.line([(6, 11), (9, 11)], INK)
    c.line([(6, 3), (9, 3)], INK)
    c.arrow_head(12, 3, 1, 0, BLUE, 2)


def grid(c):
    for y in range(1, 13, 3):
        for x in range(1, 13, 3):
            c.dot(x, y)


def grid_snap(c):
    for y in range(1, 13, 3):
        for x in range(1, 13, 3):
            c.dot(x, y, GREY)
    c.line([(7, 2), (7, 12)], BLUE)
    c.line([(2, 7), (12, 7)], BLUE)
    c.rect(5, 5, 9, 9, BLUE)


def magnifier(c, x, y, r):
    c.ellipse(x - r, y - r, x + r, y + r, INK)
    d = r * 0.75
    c.line([(x + d + 1, y + d + 1), (min(13, x + d + 4), min(13, y + d + 4))], INK, thick=True)


def zoom_all(c):
    c.rect(4, 4, 9, 9, BLUE)
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        tx, ty = 6.5 + sx * 6.5, 6.5 + sy * 6.5
        c.line([(6.5 + sx * 3.5, 6.5 + sy * 3.5), (tx, ty)], INK)
        c.line([(tx, ty - sy * 3), (tx, ty), (tx - sx * 3, ty)], INK)


def zoom_window(c):
    c.dashed((0, 0), (10, 0), BLUE)
    c.dashed((0, 0), (0, 8), BLUE)
    c.dashed((0, 8), (5, 8), BLUE)
    c.dashed((10, 0), (10, 5), BLUE)
    magnifier(c, 8, 8, 2.5)


def zoom_in_out(c):
    magnifier(c, 5, 5, 4.5)
    c.line([(3, 5), (7, 5)], INK)
    c.line([(5, 3), (5, 7)], INK)
    c.line([(10, 1), (13, 1)], BLUE)


def zoom_extents(c):
    # The view's corners closing in on the objects they fit.
    for x, y, dx, dy in ((0, 0, 1, 1), (13, 0, -1, 1), (0, 13, 1, -1), (13, 13, -1, -1)):
        c.line([(x, y + 3 * dy), (x, y), (x + 3 * dx, y)], INK)
    c.line([(3, 9), (5, 4), (8, 9), (10, 4)], BLUE)


def command_palette(c):
    for y in (1, 5.5, 10):
        for x in (1, 5.5, 10):
            c.rect(x, y, x + 2.5, y + 2.5, INK, fill=BLUE if (x, y) == (5.5, 5.5) else None)


def line(c):
    c.line([(2, 11), (11, 2)], INK)
    c.grip(2, 11)
    c.grip(11, 2)


def circle_radius(c):
    c.ellipse(0.5, 0.5, 12.5, 12.5, INK)
    c.line([(6.5, 6.5), (12, 6.5)], BLUE)
    c.grip(6.5, 6.5)


def erase(c):
    c.line([(1, 12), (12, 1)], GREY)
    c.line([(3, 3), (10, 10)], RED, thick=True)
    c.line([(10, 3), (3, 10)], RED, thick=True)


def rectangle(c):
    c.rect(1, 3, 12, 10, INK)
    c.grip(1, 10)
    c.grip(12, 3)


def text(c):
    c.letter_a(1, 2, 10)
    c.line([(9, 1), (9, 12)], BLUE)
    c.line([(8, 1), (10, 1)], BLUE)
    c.line([(8, 12), (10, 12)], BLUE)


def insert(c):
    c.polygon([(1, 7), (4.5, 4), (8, 7)], None, INK)
    c.rect(2, 7, 7, 12, INK)
    c.line([(12, 1), (7, 6)], BLUE)
    c.arrow_head(6, 7, -1, 1, BLUE, 2)


def move(c):
    c.line([(6.5, 1), (6.5, 12)], INK)
    c.line([(1, 6.5), (12, 6.5)], INK)
    c.arrow_head(6.5, 0, 0, -1, BLUE, 2)
    c.arrow_head(6.5, 13, 0, 1, BLUE, 2)
    c.arrow_head(0, 6.5, -1, 0, BLUE, 2)
    c.arrow_head(13, 6.5, 1, 0, BLUE, 2)


def copy(c):
    c.rect(1, 1, 7, 7, GREY)
    c.rect(5, 5, 12, 12, BLUE, fill=WHITE)


def arc_3_points(c):
    c.arc(1, 2, 12, 13, 0, 180, INK)
    c.grip(1, 7.5)
    c.grip(6.5, 2)
    c.grip(12, 7.5)


def arc_centre(c):
    c.arc(1, 1, 12, 12, 0, 135, INK)
    c.line([(6.5, 6.5), (12, 6.5)], GREY)
    c.line([(6.5, 6.5), (2.5, 2.5)], GREY)
    c.grip(6.5, 6.5)


def text_styles(c):
    c.letter_a(0, 1, 12)
    c.letter_a(8, 6, 6, BLUE)


def layers(c):
    # Bottom sheet first, so each sheet above covers the one below.
    for y, colour in ((8, GREY), (4.5, INK), (1, BLUE)):
        c.polygon([(0, y + 2.5), (6.5, y), (13, y + 2.5), (6.5, y + 5)], WHITE, colour)


def line_style(c):
    c.line([(0, 2), (13, 2)], RED)
    c.dashed((0, 6.5), (13, 6.5), GREEN, 3, 2)
    c.line([(0, 11), (13, 11)], BLUE, thick=True)


def trace(c):
    c.polygon([(0, 11), (5, 3), (13, 9), (13, 12), (5, 6), (2, 12)], INK, INK)


def circle_diameter(c):
    c.ellipse(0.5, 0.5, 12.5, 12.5, INK)
    c.line([(1, 12), (12, 1)], BLUE)
    c.grip(2.5, 10.5)
    c.grip(10.5, 2.5)


def circle_3_points(c):
    c.ellipse(0.5, 0.5, 12.5, 12.5, INK)
    c.grip(6.5, 0.5)
    c.grip(1.5, 10)
    c.grip(11.5, 10)


def free_line(c):
    points = [(x / 2, 6.5 - 4 * math.sin(x / 2 * math.pi / 4.5)) for x in range(0, 27)]
    c.line([(round(x), round(y)) for x, y in points], INK)


def rotate(c):
    c.arc(1, 1, 12, 12, 20, 300, INK)
    c.arrow_head(10.5, 11, 1, 1, BLUE, 2)
    c.grip(6.5, 6.5)


def scale(c):
    c.rect(0, 7, 5, 12, INK)
    c.rect(0, 1, 11, 12, GREY)
    c.line([(5, 7), (10, 2)], BLUE)
    c.arrow_head(11, 1, 1, -1, BLUE, 2)


def ellipse_centre(c):
    c.ellipse(0, 3, 13, 10, INK)
    c.line([(6.5, 6.5), (13, 6.5)], BLUE)
    c.grip(6.5, 6.5)


def ellipse_axis(c):
    c.ellipse(0, 3, 13, 10, INK)
    c.line([(0, 6.5), (13, 6.5)], BLUE)
    c.grip(1, 6.5)
    c.grip(12, 6.5)


def bring_to_front(c):
    c.rect(0, 0, 7, 7, GREY, fill=WHITE)
    c.rect(4, 4, 12, 12, BLUE, fill=BLUE)


def send_to_back(c):
    c.rect(0, 0, 7, 7, BLUE, fill=BLUE)
    c.rect(4, 4, 12, 12, GREY, fill=WHITE)


def match_properties(c):
    c.line([(12, 1), (8, 5)], INK)
    c.polygon([(6, 4), (9, 7), (5, 11), (2, 8)], BLUE, BLUE)
    c.line([(0, 12), (6, 12)], BLUE, thick=True)


def snap_object(c):
    c.line([(1, 12), (8, 5)], INK)
    c.rect(6, 3, 10, 7, BLUE)
    c.ellipse(6, 0, 13, 7, GREY)


def snap_intersection(c):
    c.line([(0, 2), (13, 11)], INK)
    c.line([(0, 11), (13, 2)], INK)
    c.line([(4, 4), (9, 9)], BLUE)
    c.line([(9, 4), (4, 9)], BLUE)
    c.rect(4, 4, 9, 9, BLUE)


def drawing_settings(c):
    for y, knob in ((2, 9), (6.5, 3), (11, 7)):
        c.line([(0, y), (13, y)], GREY)
        c.fill_rect(knob - 1, y - 1.5, knob + 1, y + 1.5, BLUE)


def chamfer(c):
    c.line([(1, 12), (1, 6)], INK)
    c.line([(7, 1), (12, 1)], INK)
    c.line([(1, 6), (7, 1)], BLUE)
    c.dashed((1, 5), (1, 1), GREY, 1, 1)
    c.dashed((1, 1), (6, 1), GREY, 1, 1)


def mirror(c):
    c.dashed((6.5, 0), (6.5, 13), GREY, 2, 1)
    c.polygon([(5, 2), (5, 11), (0, 11)], None, INK)
    c.polygon([(8, 2), (8, 11), (13, 11)], BLUE, BLUE)


def solid(c):
    c.polygon([(1, 12), (3, 2), (11, 1), (13, 10)], BLUE, INK)


def polyline(c):
    c.line([(0, 12), (3, 3), (7, 9), (11, 2)], INK)
    for x, y in ((0, 12), (3, 3), (7, 9), (11, 2)):
        c.grip(min(12, max(1, x)), y)


def donut(c):
    c.ellipse(0.5, 0.5, 12.5, 12.5, INK, fill=INK)
    c.ellipse(4, 4, 9, 9, INK, fill=(0, 0, 0, 0))


def enter_default(c):
    c.line([(11, 1), (11, 8), (3, 8)], GREEN, thick=True)
    c.arrow_head(0, 8, -1, 0, GREEN, 3)


def dialog(c):
    c.rect(0, 1, 13, 12, INK, fill=WHITE)
    c.fill_rect(0, 1, 13, 3, BLUE)
    for y in (6, 9.5):
        for x in (3, 6.5, 10):
            c.dot(x, y)


def stop(c):
    c.polygon([(4, 0), (9, 0), (13, 4), (13, 9), (9, 13), (4, 13), (0, 9), (0, 4)], RED, RED)
    c.fill_rect(3, 5.5, 10, 7.5, WHITE)


# The main toolbar's buttons in order, and then the rest of the recent-command image table;
# the table's position of a command is its image index.
RECENT_COMMANDS = [
    (57643, undo), (57644, redo), (32776, grid), (32777, grid_snap), (32783, zoom_all),
    (32781, zoom_window), (32778, line), (32785, circle_radius), (32790, erase),
    (32861, zoom_in_out), (32826, command_palette), (32867, rectangle), (32793, text),
    (32792, insert), (32814, move), (32815, copy), (32786, arc_3_points), (32825, text_styles),
    (32824, layers), (32787, line_style), (32868, trace), (32788, circle_diameter),
    (32789, circle_3_points), (32827, free_line), (32828, rotate), (32829, scale),
    (32833, ellipse_centre), (32832, ellipse_axis), (32836, bring_to_front),
    (32837, send_to_back), (32840, match_properties), (32822, snap_object),
    (32823, snap_intersection), (32794, drawing_settings), (32866, chamfer), (32876, mirror),
    (32791, solid), (32784, arc_centre), (32838, polyline), (32881, donut),
    # Not in the handheld's table: Zoom Extents, which only the desktop toolbar shows.
    (32900, zoom_extents),
]
TOOLBAR_BUTTONS = 11
PROMPT_BAR = [(32818, enter_default), (32817, dialog), (32819, stop)]


def strip(images, size):
    picture = Image.new("RGBA", (size * len(images), size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    for i, (_, paint) in enumerate(images):
        paint(Cell(draw, i * size, size))
    return picture


# --- The program icon: shapes in a 0..1 square, drawn as pixels and as SVG ------------------

ICON_SHAPES = [
    ("roundrect", (0.03, 0.03, 0.97, 0.97, 0.18), NAVY),
    ("circle", (0.40, 0.40, 0.26, 0.07), ORANGE),
    ("triangle", ((0.22, 0.84), (0.22, 0.24), (0.82, 0.84)), WHITE),
    ("triangle", ((0.33, 0.76), (0.33, 0.51), (0.58, 0.76)), NAVY),
    ("line", ((0.14, 0.14), (0.86, 0.14), 0.05), WHITE),
]


def icon(size):
    # Large icons are drawn four times over and reduced, which smooths their edges; the
    # 16-pixel one is drawn as it stands so every pixel stays crisp.
    over = 1 if size <= 16 else 4
    s = size * over
    picture = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    for kind, geometry, colour in ICON_SHAPES:
        if kind == "roundrect":
            x1, y1, x2, y2, r = geometry
            draw.rounded_rectangle((x1 * s, y1 * s, x2 * s - 1, y2 * s - 1), radius=r * s,
                                   fill=colour)
        elif kind == "circle":
            cx, cy, r, w = geometry
            draw.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s),
                         outline=colour, width=max(1, round(w * s)))
        elif kind == "triangle":
            draw.polygon([(x * s, y * s) for x, y in geometry], fill=colour)
        else:
            a, b, w = geometry
            draw.line([(a[0] * s, a[1] * s), (b[0] * s, b[1] * s)], fill=colour,
                      width=max(1, round(w * s)))
    if over > 1:
        picture = picture.resize((size, size), Image.BOX)
    return picture


def svg_colour(colour):
    return "#%02x%02x%02x" % colour[:3]


def icon_svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
             'viewBox="0 0 1 1">']
    for kind, geometry, colour in ICON_SHAPES:
        fill = svg_colour(colour)
        if kind == "roundrect":
            x1, y1, x2, y2, r = geometry
            parts.append(f'<rect x="{x1}" y="{y1}" width="{x2 - x1:.2f}" height="{y2 - y1:.2f}" '
                         f'rx="{r}" fill="{fill}"/>')
        elif kind == "circle":
            cx, cy, r, w = geometry
            parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r - w / 2:.3f}" fill="none" '
                         f'stroke="{fill}" stroke-width="{w}"/>')
        elif kind == "triangle":
            points = " ".join(f"{x},{y}" for x, y in geometry)
            parts.append(f'<polygon points="{points}" fill="{fill}"/>')
        else:
            a, b, w = geometry
            parts.append(f'<line x1="{a[0]}" y1="{a[1]}" x2="{b[0]}" y2="{b[1]}" '
                         f'stroke="{fill}" stroke-width="{w}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


# --- The busy picture and the About picture -------------------------------------------------

def busy():
    picture = Image.new("RGBA", (64, 64), PAPER)
    draw = ImageDraw.Draw(picture)
    draw.rectangle((0, 0, 63, 63), outline=GREY)
    # An hourglass: two frames, sand run mostly into the lower bulb.
    draw.rectangle((16, 8, 47, 11), fill=NAVY)
    draw.rectangle((16, 52, 47, 55), fill=NAVY)
    draw.line([(20, 12), (20, 18), (30, 31), (20, 45), (20, 51)], fill=INK, width=2)
    draw.line([(43, 12), (43, 18), (33, 31), (43, 45), (43, 51)], fill=INK, width=2)
    draw.polygon([(25, 21), (38, 21), (32, 29)], fill=ORANGE)
    draw.line([(31, 31), (31, 44)], fill=ORANGE, width=2)
    draw.polygon([(22, 50), (41, 50), (41, 47), (31, 42), (22, 47)], fill=ORANGE)
    return picture


# Capital letters of the name on a 4 x 6 grid, each a list of polylines.
WORDMARK = {
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.67, 4), (3.33, 4)]],
    "D": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 1), (3, 0), (0, 0)]],
}


def about(scale):
    """The About picture; scale 1 fits a 240-pixel screen, scale 2 the high-resolution one."""
    width, height = 200 * scale, 90 * scale
    picture = Image.new("RGBA", (width, height), PAPER)
    draw = ImageDraw.Draw(picture)
    draw.rectangle((0, 0, width - 1, height - 1), outline=NAVY, width=scale)
    mark = icon(48 * scale)
    picture.alpha_composite(mark, (10 * scale, 10 * scale))
    # The name, stroked on a grid of 3 pixels per unit (6 on the large picture).
    unit = 3 * scale
    x = 68 * scale
    for ch in "NORVOCAD":
        for stroke in WORDMARK[ch]:
            draw.line([(x + px * unit, 14 * scale + py * unit) for px, py in stroke],
                      fill=NAVY if ch in "NORVO" else ORANGE, width=2 * scale, joint="curve")
        x += 5 * unit
    # A small drafted part below the name: a plate with a bore, two holes and a centre line.
    top, left = 50 * scale, 68 * scale
    draw.rectangle((left, top, left + 110 * scale, top + 30 * scale), outline=INK, width=scale)
    cy = top + 15 * scale
    for cx, r in ((left + 55 * scale, 10 * scale), (left + 18 * scale, 5 * scale),
                  (left + 92 * scale, 5 * scale)):
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), outline=BLUE, width=scale)
    for x0 in range(left - 6 * scale, left + 116 * scale, 9 * scale):
        draw.line([(x0, cy), (x0 + 5 * scale, cy)], fill=RED, width=1)
    return picture


def artwork():
    """Every picture by file name: PNG images and the icon's SVG text."""
    images = {
        "toolbar.png": strip(RECENT_COMMANDS[:TOOLBAR_BUTTONS], 14),
        "toolbar_hires.png": strip(RECENT_COMMANDS[:TOOLBAR_BUTTONS], 37),
        "recent_commands.png": strip(RECENT_COMMANDS, 14),
        "recent_commands_hires.png": strip(RECENT_COMMANDS, 37),
        "prompt_bar.png": strip(PROMPT_BAR, 14),
        "prompt_bar_hires.png": strip(PROMPT_BAR, 30),
        "busy.png": busy(),
        "about.png": about(1),
        "about_hires.png": about(2),
    }
    for size in (16, 32, 48, 64, 128, 256):
        images[f"norvocad_{size}.png"] = icon(size)
    images["norvocad.svg"] = icon_svg()
    return images


def main(argv):
    if len(argv) > 2:
        sys.exit("usage: make_artwork.py [OUTPUT_DIR]")
    folder = Path(argv[1]) if len(argv) == 2 else OUTPUT
    folder.mkdir(parents=True, exist_ok=True)
    for name, content in artwork().items():
        if isinstance(content, str):
            (folder / name).write_text(content, encoding="utf-8")
        else:
            # Fixed options and no text chunks, so that the bytes depend only on the pixels.
            content.save(folder / name, format="PNG", optimize=False, compress_level=9)


if __name__ == "__main__":
    main(sys.argv)
