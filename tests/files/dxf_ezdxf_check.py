#!/usr/bin/python3
"""Reads every DXF file the files tests export with ezdxf, an independent reader, strictly.

Runs the test program's DXF tests with NORVOCAD_DXF_PEER_FOLDER set, so that they keep each
exported file beside the entity counts per DXF type taken from its drawing; then each file must
read, its audit must find nothing to report or to fix, and its model space must hold those
counts."""
import collections
import glob
import json
import os
import subprocess
import sys
import tempfile

import ezdxf


def check(path):
    """The faults of one file, as texts."""
    with open(path[:-4] + ".json", encoding="ascii") as counts_file:
        expected = json.load(counts_file)
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:  # noqa: BLE001 - any refusal is the finding
        return [f"not read: {error}"]
    auditor = doc.audit()
    faults = [f"audit: {error.message}" for error in auditor.errors]
    faults += [f"audit fixed: {fix.message}" for fix in auditor.fixes]
    found = collections.Counter(e.dxftype() for e in doc.modelspace())
    counts = {}
    for key in expected:
        types = key.split("+")
        counts[key] = sum(found.pop(t, 0) for t in types)
    counts.update(found)
    counts = {key: count for key, count in counts.items() if count}
    if counts != expected:
        faults.append(f"entities {counts}, expected {expected}")
    return faults


def main(test_program, test_filter):
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, NORVOCAD_DXF_PEER_FOLDER=folder)
        subprocess.run([test_program, f"--gtest_filter={test_filter}"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        files = sorted(glob.glob(os.path.join(folder, "*.dxf")))
        if not files:
            print("FAIL: the tests kept no DXF file")
            return 1
        failed = 0
        for path in files:
            for fault in check(path):
                print(f"FAIL: {os.path.basename(path)}: {fault}")
                failed = 1
        print(f"{len(files)} DXF files read")
        return failed


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
