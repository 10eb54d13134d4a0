#!/usr/bin/python3
"""Checks the layer rules of docs/architecture.md on the source tree: every #include goes only to
its own folder or one below it, Qt only in gui/ and output/, the suites, benchmarks, fuzz targets
and tools include only what their programs link, and the CMake libraries link the same way.
The checker first proves on small trees of its own that it finds each kind of fault."""
import os
import re
import sys
import tempfile
import unittest

# The layers, lowest first: a folder may include its own headers and those of the folders before it.
LAYERS = ["platform", "resources", "model", "render", "files", "commands", "app", "output", "gui"]
LEVEL = {name: index for index, name in enumerate(LAYERS)}
# Qt may be pulled in from output/ upwards; app/ reaches output/ only through an interface. Qt sits
# between the two, so a helper that brings in Qt alone is told apart from one that brings in output/.
QT_LEVEL = LEVEL["output"] - 0.5
# model/, render/ and files/ link as the one library norvocad_core, so a program that links it
# links all three.
CORE_TOP = LEVEL["files"]

# What each folder outside the layers may pull in: what its programs link. The suites of the
# layers up to files/ link norvocad_core; bench/, fuzz/ and tools/ are headless programs.
REACH = {
    "tests/platform": CORE_TOP, "tests/resources": CORE_TOP, "tests/model": CORE_TOP,
    "tests/render": CORE_TOP, "tests/files": CORE_TOP, "tests/commands": LEVEL["commands"],
    "tests/app": LEVEL["app"], "tests/output": LEVEL["output"], "tests/gui": LEVEL["gui"],
    "bench": LEVEL["app"], "fuzz": LEVEL["app"], "tools": LEVEL["app"],
}
# Each CMake library of the layers: the levels of the folders it holds.
LIBRARY_LEVELS = {"norvocad_" + name: (LEVEL[name], LEVEL[name])
                  for name in ("platform", "resources", "commands", "app", "output", "gui")}
LIBRARY_LEVELS["norvocad_core"] = (LEVEL["model"], CORE_TOP)
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Q[A-Za-z]|Qt[A-Za-z]*/|q[a-z0-9_]*\.h$)")


def level_name(level):
    return "Qt" if level == QT_LEVEL else LAYERS[level] + "/"


def allowed_text(level):
    return ", ".join(level_name(index) for index in range(level + 1))


def home_of(relative):
    """The folder whose rule a file keeps: a layer, a suite, bench, fuzz or tools; None if none."""
    parts = relative.split("/")
    if parts[0] in LEVEL:
        return parts[0]
    if parts[0] == "tests" and len(parts) > 2:
        return "tests/" + parts[1]
    if parts[0] in ("bench", "fuzz", "tools"):
        return parts[0]
    return None


def source_folders(root):
    """The tree's top folders, build folders and hidden ones left out."""
    return [name for name in sorted(os.listdir(root))
            if os.path.isdir(os.path.join(root, name)) and not name.startswith((".", "build"))]


def reach_of(home):
    return LEVEL[home] if home in LEVEL else REACH.get(home)


class Tree:
    """The includes of one source tree, read once."""

    def __init__(self, root):
        self.root = root
        self.includes = {}
        for top in source_folders(root):
            for folder, subfolders, files in os.walk(os.path.join(root, top)):
                subfolders[:] = sorted(s for s in subfolders if s != "fuzz_corpus")
                for name in sorted(files):
                    if name.endswith(SOURCES):
                        path = os.path.join(folder, name)
                        self.includes[os.path.relpath(path, root)] = self._read(path)
        self._pulls = {}

    @staticmethod
    def _read(path):
        found = []
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if match:
                    found.append((number, match.group(1), match.group(2)))
        return found

    def resolve(self, source, kind, name):
        """The tree-relative file an include names, "Qt" for a Qt header, None for others."""
        if kind == "<" and QT_HEADER.match(name):
            return "Qt"
        candidates = [name]
        if kind == '"':
            candidates.insert(0, os.path.join(os.path.dirname(source), name))
        for candidate in candidates:
            relative = os.path.normpath(candidate)
            if os.path.isfile(os.path.join(self.root, relative)) and home_of(relative):
                return relative
        return None

    def pull(self, relative, seen=()):
        """The highest level a file brings in: a layer's file its layer, a helper what it includes."""
        if relative == "Qt":
            return QT_LEVEL
        home = home_of(relative)
        if home in LEVEL:
            return LEVEL[home]
        if relative not in self._pulls:
            level = 0
            for _, kind, name in self.includes.get(relative, []):
                target = self.resolve(relative, kind, name)
                if target and target not in seen:
                    level = max(level, self.pull(target, seen + (relative,)))
            self._pulls[relative] = level
        return self._pulls[relative]

    def include_faults(self):
        faults = []
        for source, includes in sorted(self.includes.items()):
            home = home_of(source)
            reach = reach_of(home)
            if reach is None:
                faults.append(f"{source}: no layer rule covers {home or os.path.dirname(source)}/")
                continue
            for number, kind, name in includes:
                target = self.resolve(source, kind, name)
                if target is None:
                    continue
                where = f"{source}:{number}: "
                shown = f"<{name}>" if kind == "<" else f'"{name}"'
                if target == "Qt":
                    if reach < QT_LEVEL:
                        faults.append(where + f"includes the Qt header {shown}: "
                                      "only gui/ and output/ use Qt")
                    continue
                if home in LEVEL and home_of(target) not in LEVEL:
                    faults.append(where + f"includes {shown}, which is no layer's header")
                    continue
                level = self.pull(target)
                if level > reach:
                    via = "" if home_of(target) in LEVEL else f", which brings in {level_name(level)}"
                    faults.append(where + f"includes {shown}{via}: {home}/ may use "
                                  f"{allowed_text(reach)} only")
        return faults


def cmake_faults(root):
    """Each CMake library links only libraries below it, and only gui/ and output/ name Qt."""
    faults = []
    lists = [os.path.join(root, "CMakeLists.txt")] if os.path.isfile(
        os.path.join(root, "CMakeLists.txt")) else []
    for top in source_folders(root):
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders.sort()
            if "CMakeLists.txt" in files:
                lists.append(os.path.join(folder, "CMakeLists.txt"))
    for path in lists:
        relative = os.path.relpath(path, root)
        home = home_of(relative)
        reach = reach_of(home) if home else None
        with open(path, encoding="utf-8") as text:
            body = re.sub(r"#[^\n]*", "", text.read())
        if "Qt6" in body and (reach is None or reach < QT_LEVEL):
            faults.append(f"{relative}: names Qt6: only gui/ and output/ (and their suites) use Qt")
        for call in re.finditer(r"target_link_libraries\s*\(([^)]*)\)", body):
            words = call.group(1).split()
            target, libraries = words[0], words[1:]
            own = LIBRARY_LEVELS.get(target)
            for library in libraries:
                levels = LIBRARY_LEVELS.get(library)
                if levels is None:
                    continue
                if own is not None and levels[1] >= own[0] and library != target:
                    faults.append(f"{relative}: {target} links {library}, which is not below it")
                elif own is None and reach is not None and levels[1] > reach:
                    faults.append(f"{relative}: {target} links {library}: {home}/ may use "
                                  f"{allowed_text(reach)} only")
    return faults


def faults_of(root):
    return Tree(root).include_faults() + cmake_faults(root)


class CheckerFindsFaults(unittest.TestCase):
    """Small trees, each with one kind of fault or none, and what the checker must say of them."""

    CASES = [
        ("an include down a layer and within one", {
            "model/a.h": '#include "platform/b.h"\n#include "model/c.h"\n#include <vector>\n',
            "platform/b.h": "", "model/c.h": ""}, []),
        ("model/ reaching render/", {
            "model/a.cpp": '#include "render/b.h"\n', "render/b.h": ""},
         ['model/a.cpp:1: includes "render/b.h": model/ may use platform/, resources/, model/ only']),
        ("render/ reaching files/ inside the one core library", {
            "render/a.cpp": '\n#include "files/b.h"\n', "files/b.h": ""},
         ['render/a.cpp:2: includes "files/b.h"']),
        ("an include up a layer written relative to the file", {
            "commands/a.cpp": '#include "../app/b.h"\n', "app/b.h": ""},
         ['commands/a.cpp:1: includes "../app/b.h"']),
        ("app/ reaching output/, which it reaches only through an interface", {
            "app/a.cpp": '#include <output/b.h>\n', "output/b.h": "#include <QPdfWriter>\n",
            "gui/c.cpp": '#include "output/b.h"\n#include "app/a.h"\n', "app/a.h": ""},
         ['app/a.cpp:1: includes <output/b.h>: app/ may use']),
        ("Qt outside gui/ and output/", {
            "app/a.cpp": "#include <QString>\n", "render/b.cpp": "#include <QtGui/QImage>\n",
            "gui/c.cpp": "#include <QWidget>\n"},
         ["app/a.cpp:1: includes the Qt header <QString>",
          "render/b.cpp:1: includes the Qt header <QtGui/QImage>"]),
        ("a layer including a test's helper", {
            "files/a.cpp": '#include "tests/files/helper.h"\n', "tests/files/helper.h": ""},
         ['files/a.cpp:1: includes "tests/files/helper.h", which is no layer\'s header']),
        ("a suite reaching past what its program links", {
            "tests/model/a_test.cpp": '#include "commands/b.h"\n#include "files/c.h"\n',
            "commands/b.h": "", "files/c.h": ""},
         ['tests/model/a_test.cpp:1: includes "commands/b.h": tests/model/ may use']),
        ("a helper that brings Qt into a headless suite", {
            "tests/app/a_test.cpp": '#include "tests/gui/fixture.h"\n',
            "tests/gui/fixture.h": "#include <QTest>\n",
            "tests/gui/b_test.cpp": '#include "fixture.h"\n#include "gui/window.h"\n',
            "gui/window.h": "",
            "tests/commands/c_test.cpp": '#include "tests/app/helper.h"\n',
            "tests/app/helper.h": '#include "app/d.h"\n', "app/d.h": ""},
         ['tests/app/a_test.cpp:1: includes "tests/gui/fixture.h", which brings in Qt: tests/app/',
          'tests/commands/c_test.cpp:1: includes "tests/app/helper.h", which brings in app/']),
        ("a tool reaching the front end", {
            "tools/a.cpp": '#include "gui/b.h"\n#include "app/c.h"\n', "gui/b.h": "", "app/c.h": ""},
         ['tools/a.cpp:1: includes "gui/b.h": tools/ may use']),
        ("a source in a folder no rule covers", {
            "tests/a_test.cpp": "", "tests/platform/b_test.cpp": "", "examples/c.cpp": "",
            "build-x/d.cpp": '#include "gui/e.h"\n', ".hidden/f.cpp": ""},
         ["examples/c.cpp: no layer rule covers examples/",
          "tests/a_test.cpp: no layer rule covers tests/"]),
        ("a library linking one above it and Qt in the core", {
            "CMakeLists.txt": "add_library(norvocad_core STATIC)\n"
                              "target_link_libraries(norvocad_core PUBLIC norvocad_resources)\n",
            "commands/CMakeLists.txt": "target_link_libraries(norvocad_commands PUBLIC\n"
                                       "    norvocad_app norvocad_core)\n",
            "render/CMakeLists.txt": "# Qt6 stays out\nfind_package(Qt6 REQUIRED COMPONENTS Gui)\n",
            "gui/CMakeLists.txt": "target_link_libraries(norvocad_gui PUBLIC norvocad_app Qt6::Widgets)\n",
            "tools/CMakeLists.txt": "target_link_libraries(norvocad_tool PRIVATE norvocad_gui)\n"},
         ["commands/CMakeLists.txt: norvocad_commands links norvocad_app, which is not below it",
          "render/CMakeLists.txt: names Qt6",
          "tools/CMakeLists.txt: norvocad_tool links norvocad_gui: tools/ may use"]),
    ]

    def test_each_fault_is_found_and_nothing_else(self):
        for description, files, expected in self.CASES:
            with self.subTest(description), tempfile.TemporaryDirectory() as root:
                for relative, text in files.items():
                    os.makedirs(os.path.join(root, os.path.dirname(relative)), exist_ok=True)
                    with open(os.path.join(root, relative), "w", encoding="utf-8") as out:
                        out.write(text)
                faults = faults_of(root)
                self.assertEqual(len(faults), len(expected), "\n".join(faults))
                for fault, start in zip(sorted(faults), sorted(expected)):
                    self.assertTrue(fault.startswith(start), f"{fault!r} is not {start!r}...")


class TheTreeKeepsItsLayers(unittest.TestCase):
    ROOT = None

    def test_no_include_or_link_runs_up_a_layer(self):
        tree = Tree(self.ROOT)
        self.assertGreater(len(tree.includes), 100, "the tree's sources were not found")
        faults = tree.include_faults() + cmake_faults(self.ROOT)
        if faults:
            self.fail("\n" + "\n".join(faults))


if __name__ == "__main__":
    # The tree to check: the first argument, or the one this file lies in.
    given = len(sys.argv) > 1 and not sys.argv[1].startswith("-")
    TheTreeKeepsItsLayers.ROOT = os.path.abspath(
        sys.argv.pop(1) if given else os.path.join(os.path.dirname(__file__), ".."))
    unittest.main()
