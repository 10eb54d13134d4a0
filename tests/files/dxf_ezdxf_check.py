#!/usr/bin/python3
"""Reads the DXF file that `norvocad --convert` writes with ezdxf, an independent reader, strictly:
its audit must report no error, and the model space must hold the entities named on the command
line, TYPE=COUNT each."""
import collections
import os
import subprocess
import sys
import tempfile

import ezdxf


def main(program, drawing, *expected_counts):
    expected = {k: int(v) for k, v in (item.split("=") for item in expected_counts)}
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out.dxf")
        subprocess.run([program, "--convert", drawing, out], check=True)
        doc = ezdxf.readfile(out)
        auditor = doc.audit()
        for error in auditor.errors:
            print("FAIL: audit:", error.message)
        counts = collections.Counter(e.dxftype() for e in doc.modelspace())
        if dict(counts) != expected:
            print("FAIL: entities", dict(counts), "expected", expected)
            return 1
        return 1 if auditor.errors else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
