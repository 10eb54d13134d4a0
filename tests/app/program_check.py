#!/usr/bin/python3
"""Runs the norvocad program as a user would and checks what it prints, its exit status and the
files it writes; PNG pictures are opened with Pillow, a reader written elsewhere."""
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image


def main(program, version, drawing):
    program = os.path.abspath(program)
    drawing = os.path.abspath(drawing)
    failures = []

    def run(args, cwd, status, stdout=None, stderr=""):
        done = subprocess.run([program, *args], cwd=cwd, capture_output=True, text=True)
        if done.returncode != status:
            failures.append(f"{args}: status {done.returncode}, not {status}")
        if stdout is not None and done.stdout != stdout:
            failures.append(f"{args}: printed {done.stdout!r}, not {stdout!r}")
        if done.stderr != stderr:
            failures.append(f"{args}: said {done.stderr!r}, not {stderr!r}")

    def check(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        run(["--version"], folder, 0, stdout=f"norvocad {version}\n")
        run(["--convert", "missing.NorvoDWG", "out.png"], folder, 1,
            stderr="norvocad: cannot open missing.NorvoDWG: no such file\n")
        run(["--convert", drawing, "out.gif"], folder, 2,
            stderr="norvocad: cannot write out.gif: unknown kind of output "
                   "(the name must end in .NorvoDWG, .dxf, .bmp, .png, .pdf or .svg)\n")
        check(not os.listdir(folder), f"failures left {os.listdir(folder)}")

        # A script draws and saves without a display; a failed check names its line.
        with open(os.path.join(folder, "draw.script"), "w") as script:
            script.write("command line\ntap 20 20\ntap 60 20\nsave-as drawn.NorvoDWG\n"
                         "check entities 2\n")
        env_without_display = {k: v for k, v in os.environ.items()
                               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        done = subprocess.run([program, "--script", "draw.script"], cwd=folder,
                              capture_output=True, text=True, env=env_without_display)
        check(done.returncode == 1, f"--script: status {done.returncode}, not 1")
        check(done.stderr == "norvocad: draw.script:5: check failed: 1 entities, expected 2\n",
              f"--script said {done.stderr!r}")
        check(os.path.exists(os.path.join(folder, "drawn.NorvoDWG")), "--script saved nothing")
        # A view past the largest surface is refused, by scripts and the window alike, before
        # anything runs; the window also at the screen's device pixels.
        too_large = ("norvocad: --size 16385x16385 is too large: a view holds at most 268435456 "
                     "pixels (16384x16384) (norvocad --help lists the options)\n")
        run(["--script", "draw.script", "--size", "16385x16385"], folder, 2, stderr=too_large)
        run(["--size", "16385x16385"], folder, 2, stderr=too_large)
        done = subprocess.run([program, "--size", "10000x10000"], cwd=folder, capture_output=True,
                              text=True,
                              env=dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR="2"))
        check(done.returncode == 2, f"a window of 20000x20000 device pixels: status {done.returncode}")
        check("norvocad: --size 10000x10000 is too large: at 2 device pixels a pixel" in done.stderr,
              f"a window of 20000x20000 device pixels said {done.stderr!r}")
        for name in ("draw.script", "drawn.NorvoDWG"):
            os.remove(os.path.join(folder, name))

        # PDF and SVG without a display: a page of the paper's size that Poppler opens, an SVG
        # in millimetres; page options only with such an output, and a page that cannot be made
        # refused in one line.
        for name in ("gallery.pdf", "gallery.svg"):
            done = subprocess.run([program, "--convert", drawing, name, "--paper", "A3",
                                   "--landscape", "--fit", "--area", "extents"], cwd=folder,
                                  capture_output=True, text=True, env=env_without_display)
            check(done.returncode == 0 and done.stderr == "",
                  f"--convert to {name} without a display: {done.returncode} {done.stderr!r}")
        info = subprocess.run(["pdfinfo", "gallery.pdf"], cwd=folder, capture_output=True,
                              text=True)
        check(info.returncode == 0 and "Page size:       1190.55 x 841.89 pts (A3)" in info.stdout,
              f"pdfinfo: {info.stdout!r} {info.stderr!r}")
        with open(os.path.join(folder, "gallery.svg"), encoding="utf-8") as svg:
            check('width="420mm" height="297mm"' in svg.read(), "the SVG is not A3 landscape")
        run(["--convert", drawing, "gallery.png", "--mono"], folder, 2,
            stderr="norvocad: --paper, --landscape, --scale, --fit, --area and --mono belong to a "
                   ".pdf or .svg output (norvocad --help lists the options)\n")
        run(["--convert", drawing, "tiny.pdf", "--paper", "1x1"], folder, 1,
            stderr="norvocad: cannot write tiny.pdf: the margins leave no room on the paper\n")
        check(not os.path.exists(os.path.join(folder, "tiny.pdf")), "a failed PDF was written")
        for name in ("gallery.pdf", "gallery.svg"):
            os.remove(os.path.join(folder, name))
        # Save As in a script: the PNG through the bitmap options, the PDF and SVG through the
        # page options; a refused option keeps the dialog open and fails the line.
        with open(os.path.join(folder, "pages.script"), "w") as script:
            script.write("command line\ntap 20 20\ntap 60 20\n"
                         "bitmap-options 300 200 white\nsave-as drawn.png png\n"
                         "page-options paper A3 landscape scale 1:2\nsave-as drawn.pdf pdf\n"
                         "page-options fit mono\nsave-as drawn.svg svg\n"
                         "page-options scale 1:0\nsave-as bad.pdf pdf\n")
        done = subprocess.run([program, "--script", "pages.script"], cwd=folder,
                              capture_output=True, text=True, env=env_without_display)
        check(done.returncode == 1 and done.stderr ==
              "norvocad: pages.script:11: the page options dialog refused the values: The scale "
              "must be two positive numbers such as 1:50.\n", f"pages.script: {done.stderr!r}")
        png = Image.open(os.path.join(folder, "drawn.png"))
        check(png.size == (300, 200) and png.mode == "P", f"drawn.png is {png.size} {png.mode}")
        info = subprocess.run(["pdfinfo", "drawn.pdf"], cwd=folder, capture_output=True, text=True)
        check("Page size:       1190.55 x 841.89 pts (A3)" in info.stdout, f"drawn.pdf: {info.stdout!r}")
        with open(os.path.join(folder, "drawn.svg"), encoding="utf-8") as svg:
            text = svg.read()
            # The options not given stay as the last Save As left them.
            check('width="420mm" height="297mm"' in text, "drawn.svg is not on A3 landscape")
        check(not os.path.exists(os.path.join(folder, "bad.pdf")), "a refused page was written")
        for name in ("pages.script", "drawn.png", "drawn.pdf", "drawn.svg"):
            os.remove(os.path.join(folder, name))

        # The window without a display: one line of ours, not the toolkit's advice to reinstall.
        done = subprocess.run([program], cwd=folder, capture_output=True, text=True,
                              env=env_without_display, timeout=60)
        check(done.returncode == 1, f"the window without a display: status {done.returncode}, not 1")
        check(done.stderr == "norvocad: there is no display to open the window on (no X or "
                             "Wayland session); --convert and --script work without one\n",
              f"the window without a display said {done.stderr!r}")

        # A drawing named like an option, after "--"; the PNG shows what the bitmap shows.
        shutil.copy(drawing, os.path.join(folder, "--white"))
        run(["--convert", "--size", "120x90", "--", "--white", "gallery.png"], folder, 0)
        run(["--convert", "--size", "120x90", "--", "--white", "gallery.bmp"], folder, 0)
        png = Image.open(os.path.join(folder, "gallery.png"))
        check(png.format == "PNG" and png.mode == "P", f"{png.format} {png.mode} picture")
        png = png.convert("RGB")
        check(png.size == (120, 90), f"--size 120x90 gives {png.size}")
        check(png.getpixel((0, 0)) == (0, 0, 0), f"black picture's corner {png.getpixel((0, 0))}")
        bitmap = Image.open(os.path.join(folder, "gallery.bmp")).convert("RGB")
        check(list(png.getdata()) == list(bitmap.getdata()), "the PNG and the bitmap differ")

        empty = os.path.join(folder, "empty.NorvoDWG")
        open(empty, "wb").close()
        run(["--convert", "empty.NorvoDWG", "empty.png", "--white"], folder, 0,
            stderr="norvocad: warning: empty.NorvoDWG holds no drawing (0 bytes); "
                   "an empty drawing is written.\n")
        white = Image.open(os.path.join(folder, "empty.png")).convert("RGB")
        check(white.getpixel((239, 319)) == (255, 255, 255), "the empty picture is not white")

        # The program alone in a folder, without its FONTS beside it: said once, texts or not.
        alone = os.path.join(folder, "alone")
        os.mkdir(alone)
        shutil.copy(program, alone)
        program = os.path.join(alone, os.path.basename(program))
        run(["--convert", drawing, "texts.png"], folder, 0,
            stderr=f"norvocad: warning: The font folder {alone}/FONTS is missing; "
                   "texts are drawn without letters.\n")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
