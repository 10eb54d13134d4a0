#!/usr/bin/python3
"""Installs the build into a temporary DESTDIR as a package would and checks what a desktop
needs: the program beside its fonts, linetype file and help, started through bin/norvocad;
the desktop entry (desktop-file-validate), the icons and the MIME type (update-mime-database,
whose cache must map the drawing's name and magic to it)."""
import os
import shutil
import subprocess
import sys
import tempfile

MIME = "application/x-norvocad-drawing"


def main(build, drawing):
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as root:
        env = dict(os.environ, DESTDIR=root)
        done = subprocess.run(["cmake", "--install", build, "--prefix", "/usr"], env=env,
                              capture_output=True, text=True)
        check(done.returncode == 0, f"cmake --install failed: {done.stderr}")
        usr = os.path.join(root, "usr")
        program = os.path.join(usr, "lib/norvocad/norvocad")
        expected = [
            "lib/norvocad/norvocad", "lib/norvocad/NorvoCAD.lts", "lib/norvocad/FONTS/TXT.ncdfnt",
            "lib/norvocad/FONTS/SIMPLEX.ncdfnt", "lib/norvocad/help/NorvoCAD.htm",
            "lib/norvocad/help/NorvoCAD_SM2DT.HTM", "share/applications/norvocad.desktop",
            "share/mime/packages/norvocad.xml", "share/icons/hicolor/scalable/apps/norvocad.svg",
            "share/icons/hicolor/48x48/apps/norvocad.png",
            f"share/icons/hicolor/48x48/mimetypes/{MIME.replace('/', '-')}.png",
            "lib/norvocad/Symbols/Electrical/Resistor.NorvoDWG",
            "lib/norvocad/Symbols/Fasteners/Hex bolt M10.NorvoDWG",
            "lib/norvocad/Symbols/Architecture/Door 900.NorvoDWG",
            "lib/norvocad/Symbols/Title block A4.NorvoDWG",
        ]
        for name in expected:
            check(os.path.isfile(os.path.join(usr, name)), f"{name} is not installed")
        link = os.path.join(usr, "bin/norvocad")
        check(os.path.islink(link) and os.readlink(link) == "../lib/norvocad/norvocad",
              "bin/norvocad is not a relative link to lib/norvocad/norvocad")
        check(os.access(program, os.X_OK), "the installed program cannot be run")

        # Started through the link without a display, it finds its fonts (no warning).
        if os.path.exists(link):
            bare = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
            out = os.path.join(root, "out.png")
            done = subprocess.run([link, "--convert", drawing, out], env=bare,
                                  capture_output=True, text=True)
            check(done.returncode == 0 and done.stderr == "" and os.path.isfile(out),
                  f"the installed program's conversion: status {done.returncode}, "
                  f"said {done.stderr!r}")
            # The starter symbols are drawings the program reads.
            symbol = os.path.join(usr, "lib/norvocad/Symbols/Title block A4.NorvoDWG")
            done = subprocess.run([link, "--convert", symbol, out], env=bare,
                                  capture_output=True, text=True)
            check(done.returncode == 0 and done.stderr == "",
                  f"the installed title block's conversion: status {done.returncode}, "
                  f"said {done.stderr!r}")

        desktop = os.path.join(usr, "share/applications/norvocad.desktop")
        if os.path.isfile(desktop):
            with open(desktop, encoding="utf-8") as entry:
                lines = entry.read().splitlines()
            check("Exec=norvocad %f" in lines, "the desktop entry does not start norvocad %f")
            check(f"MimeType={MIME};" in lines, "the desktop entry names no drawing MIME type")
            if shutil.which("desktop-file-validate"):
                done = subprocess.run(["desktop-file-validate", desktop], capture_output=True,
                                      text=True)
                check(done.returncode == 0 and not done.stdout.strip(),
                      f"desktop-file-validate: {done.stdout}{done.stderr}")

        mime = os.path.join(usr, "share/mime")
        if shutil.which("update-mime-database") and os.path.isdir(mime):
            done = subprocess.run(["update-mime-database", mime], capture_output=True, text=True)
            check(done.returncode == 0, f"update-mime-database: {done.stderr}")
            globs = os.path.join(mime, "globs2")
            magic = os.path.join(mime, "magic")
            check(os.path.isfile(globs) and f":{MIME}:*.norvodwg" in open(globs).read().lower(),
                  "the MIME database has no glob for *.NorvoDWG")
            check(os.path.isfile(magic) and b"NRVCAD01" in open(magic, "rb").read(),
                  "the MIME database has no magic NRVCAD01")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
