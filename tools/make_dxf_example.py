#!/usr/bin/env python3
"""Writes examples/dxf/floor_plan.dxf with ezdxf, as another CAD program would send a drawing:
release 2013, layers with colours, linetypes and lineweights, wide polylines for the walls,
arcs for the doors, blocks of furniture placed rotated and scaled, a solid hatch, a spline, an
ellipse, multi-line texts and a dimension. The README opens it.

usage: tools/make_dxf_example.py [FILE]"""
import math
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "examples/dxf/floor_plan.dxf"
    doc = ezdxf.new("R2013", setup=True)
    # Written as a program would on any day: no time stamps that change between runs.
    doc.header["$TDCREATE"] = 2460000.5
    doc.header["$TDUPDATE"] = 2460000.5
    doc.layers.add("WALLS", color=7, lineweight=50)
    doc.layers.add("DOORS", color=1, lineweight=25)
    doc.layers.add("FURNITURE", color=3, lineweight=18)
    doc.layers.add("AXES", color=5, linetype="CENTER", lineweight=13)
    doc.layers.add("NOTES", color=2)
    doc.layers.add("DIMENSIONS", color=6)
    doc.layers.add("FLOOR", color=8)
    doc.styles.add("NOTES", font="romans.shx")

    chair = doc.blocks.new("CHAIR", base_point=(0, 0))
    chair.add_lwpolyline([(-0.25, -0.25), (0.25, -0.25), (0.25, 0.25), (-0.25, 0.25)],
                         close=True)
    chair.add_arc((0, 0.25), 0.25, 0, 180)
    table = doc.blocks.new("TABLE", base_point=(0, 0))
    table.add_ellipse((0, 0), (0.9, 0), 0.55)
    table.add_blockref("CHAIR", (0, 0.85), dxfattribs={"rotation": 0})
    table.add_blockref("CHAIR", (0, -0.85), dxfattribs={"rotation": 180})
    table.add_blockref("CHAIR", (1.2, 0), dxfattribs={"rotation": -90})
    table.add_blockref("CHAIR", (-1.2, 0), dxfattribs={"rotation": 90})

    msp = doc.modelspace()
    walls = {"layer": "WALLS", "const_width": 0.24}
    msp.add_lwpolyline([(0, 0), (12, 0), (12, 8), (0, 8)], close=True, dxfattribs=walls)
    msp.add_lwpolyline([(7, 0), (7, 3.2)], dxfattribs=walls)
    msp.add_lwpolyline([(7, 4.2), (7, 8)], dxfattribs=walls)
    # A bay window: a bulged segment.
    msp.add_lwpolyline([(3, 8, 0, 0, -0.4), (6, 8)], format="xyseb",
                       dxfattribs={"layer": "WALLS", "const_width": 0.12})
    # Doors: the leaf and its swing.
    msp.add_line((7, 3.2), (8, 3.2), dxfattribs={"layer": "DOORS"})
    msp.add_arc((7, 3.2), 1.0, 0, 90, dxfattribs={"layer": "DOORS"})
    msp.add_line((1, 0), (1, -0.9), dxfattribs={"layer": "DOORS"})
    msp.add_arc((1, 0), 0.9, 270, 360, dxfattribs={"layer": "DOORS"})
    # A rug with a hole under the first table, as a solid hatch drawn before it.
    rug = msp.add_hatch(color=252, dxfattribs={"layer": "FLOOR"})
    rug.paths.add_polyline_path([(2, 3), (5, 3), (5, 5), (2, 5)], is_closed=True)
    rug.paths.add_polyline_path([(3.1, 3.6), (3.9, 3.6), (3.9, 4.4), (3.1, 4.4)], is_closed=True)
    # Furniture, placed and turned.
    msp.add_blockref("TABLE", (3.5, 4), dxfattribs={"layer": "FURNITURE"})
    msp.add_blockref("TABLE", (9.5, 5.5), dxfattribs={"layer": "FURNITURE", "rotation": 90,
                                                      "xscale": 0.8, "yscale": 0.8})
    msp.add_blockref("CHAIR", (10.5, 1.2), dxfattribs={"layer": "FURNITURE", "rotation": 30})
    # A plant bed as a spline through its points.
    msp.add_spline([(8, 7.5), (9, 6.8), (10.5, 7.2), (11.6, 6.6)],
                   dxfattribs={"layer": "FURNITURE", "color": 94})
    # Axes of the walls, dashed.
    msp.add_line((-1, 4), (13, 4), dxfattribs={"layer": "AXES"})
    msp.add_line((7, -1), (7, 9), dxfattribs={"layer": "AXES"})
    # Room names and a note.
    msp.add_mtext("LIVING\\PROOM", dxfattribs={"layer": "NOTES", "style": "NOTES",
                                              "char_height": 0.35, "insert": (1, 7.3)})
    msp.add_mtext("STUDY", dxfattribs={"layer": "NOTES", "style": "NOTES", "char_height": 0.35,
                                       "insert": (8.6, 2.6)})
    note = msp.add_text("Plan 1:50 %%c 60 mm pipes", dxfattribs={"layer": "NOTES",
                                                                "style": "NOTES",
                                                                "height": 0.25})
    note.set_placement((6, -1.6), align=TextEntityAlignment.CENTER)
    dim = msp.add_linear_dim(base=(0, -1), p1=(0, 0), p2=(12, 0),
                             dxfattribs={"layer": "DIMENSIONS"},
                             override={"dimtxt": 0.3, "dimasz": 0.25})
    dim.render()
    # What the program cannot show: a raster-free xline, left out and said.
    msp.add_xline((0, 0), (1, 1), dxfattribs={"layer": "AXES"})
    doc.set_modelspace_vport(height=12, center=(6, 3.5))
    doc.saveas(path)


if __name__ == "__main__":
    main()
