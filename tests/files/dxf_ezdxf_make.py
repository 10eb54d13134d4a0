#!/usr/bin/env python3
"""Writes the DXF files that the reader's tests open, made by ezdxf as another program would
make them: one file per DXF version that ezdxf writes, each entity on a layer of its own
(E_LINE, E_ARC, ...) so that the test finds it, plus files for code pages and escapes.

usage: dxf_ezdxf_make.py FOLDER
The values are chosen so that what the DXF reference says they mean can be written down in the
test by hand (a mirrored arc's end points, a nested reference's line, a hatch's area)."""
import math
import os
import sys

import ezdxf

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def on(name):
    return {"layer": "E_" + name}


def tables(doc):
    doc.linetypes.add("DASHDOT4", pattern=[1.0, 0.5, -0.25, 0.0, -0.25], description="dash dot")
    doc.layers.add("OFFLAYER", color=5).off()
    doc.layers.add("FROZEN", color=6).freeze()
    locked = doc.layers.add("LOCKED", color=1, linetype="DASHDOT4")
    locked.lock()
    if doc.dxfversion > "AC1009":
        locked.dxf.lineweight = 35
    doc.styles.add("ROMANSTYLE", font="romans.shx")
    doc.styles.add("ARIALSTYLE", font="arial.ttf")
    doc.layers.add("CURRENT", color=3)
    doc.header["$INSBASE"] = (1.0, 2.0, 0.0)
    doc.header["$CLAYER"] = "CURRENT"
    doc.header["$CECOLOR"] = 4
    doc.header["$TEXTSTYLE"] = "ROMANSTYLE"


def common(doc, msp):
    msp.add_line((1, 2), (3, 4), dxfattribs=on("LINE"))
    msp.add_line((0, 0), (1, 0), dxfattribs={"layer": "E_BYBLOCK", "color": 0})
    msp.add_arc((10, 0), 2, 30, 120, dxfattribs=on("ARC"))
    # Seen from below: the object's x runs to the world's -x.
    msp.add_arc((5, 5), 1, 0, 90, dxfattribs={"layer": "E_OCSARC", "extrusion": (0, 0, -1)})
    msp.add_circle((2, 3), 4, dxfattribs={"layer": "E_OCSCIRCLE", "extrusion": (0, 0, -1)})
    msp.add_circle((0, 0), 1, dxfattribs={"layer": "E_CIRCLE", "color": 3})
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)], dxfattribs=on("SOLID"))
    msp.add_trace([(5, 0), (6, 0), (5, 1), (6, 1)], dxfattribs=on("TRACE"))
    msp.add_text("Hi", dxfattribs={"layer": "E_TEXT", "insert": (7, 8), "height": 2,
                                   "rotation": 30, "width": 0.8, "oblique": 15})
    msp.add_text("%%c10 %%d %%p", dxfattribs={"layer": "E_PERCENT", "insert": (0, -20),
                                               "height": 1})
    centred = msp.add_text("CENTRE", dxfattribs={"layer": "E_CENTRE", "height": 2})
    centred.set_placement((50, 50), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    msp.add_point((3, 3), dxfattribs=on("POINT"))
    pline = msp.add_polyline2d([(0, 0), (4, 0), (4, 4)], dxfattribs=on("POLYLINE"))
    pline.vertices[0].dxf.bulge = 1.0
    pline.vertices[0].dxf.start_width = 0.5
    pline.vertices[0].dxf.end_width = 1.0
    pline.close(True)
    inner = doc.blocks.new("INNER")
    inner.add_line((0, 0), (1, 0), dxfattribs={"layer": "E_NESTED"})
    outer = doc.blocks.new("OUTER", base_point=(0, 0))
    outer.add_blockref("INNER", (1, 0), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
    msp.add_blockref("OUTER", (10, 10), dxfattribs={"layer": "E_INSERT", "xscale": 3,
                                                    "yscale": 3, "rotation": 90})
    msp.add_blockref("INNER", (100, 100), dxfattribs={"layer": "E_MINSERT", "column_count": 2,
                                                       "row_count": 3, "column_spacing": 5,
                                                       "row_spacing": 7})
    based = doc.blocks.new("BASED", base_point=(1, 1))
    based.add_circle((1, 1), 0.5, dxfattribs={"layer": "E_BASED"})
    msp.add_blockref("BASED", (20, 20), dxfattribs={"layer": "E_BASEDREF"})
    # A text with a character the code page lacks, which ezdxf writes as \U+ escape.
    msp.add_text("caf\u00e9 \u4e2d", dxfattribs={"layer": "E_UNICODE", "insert": (0, -30)})
    doc.layout().add_line((0, 0), (1, 1), dxfattribs={"layer": "E_PAPER"})


def later(doc, msp):
    msp.add_ellipse((0, 0), (4, 0), 0.5, 0, math.pi / 2, dxfattribs=on("ELLIPSE"))
    msp.add_ellipse((0, 0), (0, 3), 0.5, 0, math.tau, dxfattribs=on("FULLELLIPSE"))
    msp.add_lwpolyline([(0, 0, 0.5, 1.0, 1.0), (2, 0, 0, 0, 0), (2, 2, 0, 0, 0)],
                       format="xyseb", close=True, dxfattribs=on("LWPOLYLINE"))
    msp.add_lwpolyline([(0, 0, 0, 0, 1.0), (2, 0, 0, 0, 0)], format="xyseb",
                       dxfattribs={"layer": "E_OCSLW", "extrusion": (0, 0, -1)})
    msp.add_line((0, 0), (1, 0), dxfattribs={"layer": "E_TRUECOLOR", "true_color": 0xFF0000,
                                             "lineweight": 50})
    msp.add_mtext("A\\PB{\\fArial|b1;C}\\S1^2;", dxfattribs={"layer": "E_MTEXT",
                                                           "insert": (0, 50),
                                                           "char_height": 2})
    msp.add_open_spline([(0, 0), (1, 2), (3, 2), (4, 0)], degree=3,
                        dxfattribs=on("SPLINE"))
    hatch = msp.add_hatch(color=2, dxfattribs=on("HATCH"))
    hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
    hatch.paths.add_polyline_path([(3, 3), (7, 3), (7, 7), (3, 7)], is_closed=True)
    pattern = msp.add_hatch(dxfattribs=on("PATTERN"))
    pattern.set_pattern_fill("ANSI31")
    pattern.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)], is_closed=True)
    dim = msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0), dxfattribs=on("DIMENSION"))
    dim.render()
    msp.add_attdef("TAG", (0, 0))
    ref = msp.add_blockref("INNER", (30, 30), dxfattribs=on("ATTRIBREF"))
    ref.add_attrib("NAME", "attribute text", (31, 31), dxfattribs={"layer": "E_ATTRIB"})
    msp.add_xline((0, 0), (1, 1))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for version in VERSIONS:
        doc = ezdxf.new(version)
        msp = doc.modelspace()
        tables(doc)
        common(doc, msp)
        if version != "R12":
            later(doc, msp)
        doc.saveas(os.path.join(folder, version + ".dxf"))
    # A file of release 2000 in the Cyrillic code page.
    doc = ezdxf.new("R2000")
    doc.encoding = "cp1251"  # ezdxf writes the header's $DWGCODEPAGE from it
    doc.modelspace().add_text("\u041f\u0440\u0438\u0432\u0435\u0442",
                              dxfattribs={"layer": "E_CYRILLIC"})
    doc.saveas(os.path.join(folder, "cyrillic.dxf"))


if __name__ == "__main__":
    main()
