#!/usr/bin/python3
"""Opens bitmaps and PNG pictures that `norvocad --convert` writes with Pillow, an independent
reader, and checks their size, palette and background, and that a PNG holds the bitmap's pixels."""
import os
import subprocess
import sys
import tempfile

from PIL import Image

# The colour index colours 1 to 7 of every CAD palette.
ACI_FIRST_SEVEN = [(255, 0, 0), (255, 255, 0), (0, 255, 0), (0, 255, 255), (0, 0, 255),
                   (255, 0, 255), (255, 255, 255)]


def convert(program, drawing, out, *options):
    subprocess.run([program, "--convert", drawing, out, *options], check=True)
    return Image.open(out)


def main(program, drawing):
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        plain = convert(program, drawing, os.path.join(folder, "plain.bmp"))
        check(plain.size == (240, 320), f"default size is {plain.size}")
        check(plain.mode == "P", f"mode is {plain.mode}, not a palette picture")
        palette = plain.getpalette()[: 3 * 256]
        entries = [tuple(palette[i : i + 3]) for i in range(0, len(palette), 3)]
        check(entries[0] == (0, 0, 0), f"entry 0 is {entries[0]}")
        check(entries[1:8] == ACI_FIRST_SEVEN, f"entries 1 to 7 are {entries[1:8]}")
        check(plain.getpixel((0, 0)) == 0, "the black picture's corner is not black")

        white = convert(program, drawing, os.path.join(folder, "white.bmp"),
                        "--size", "241x100", "--white")
        check(white.size == (241, 100), f"--size 241x100 gives {white.size}")
        size = os.path.getsize(os.path.join(folder, "white.bmp"))
        check(size == 1078 + 244 * 100, f"file of {size} bytes")
        rgb = white.convert("RGB")
        corners = [rgb.getpixel(p) for p in [(0, 0), (240, 0), (0, 99), (240, 99)]]
        check(all(c == (255, 255, 255) for c in corners), f"white picture corners {corners}")

        # The PNG of the same options: a palette picture of the same indices and colours, and
        # compressed (the bitmap stores a byte a pixel).
        for name, options in [("white", ["--size", "241x100", "--white"]),
                              ("large", ["--size", "1920x1080"])]:
            bmp = convert(program, drawing, os.path.join(folder, name + ".bmp"), *options)
            png_path = os.path.join(folder, name + ".png")
            png = convert(program, drawing, png_path, *options)
            png.load()
            check(png.format == "PNG" and png.mode == "P", f"{name}.png is {png.format} {png.mode}")
            check(png.size == bmp.size, f"{name}.png is {png.size}, the bitmap {bmp.size}")
            check(list(png.getdata()) == list(bmp.getdata()),
                  f"{name}.png does not hold the bitmap's indices")
            check(png.getpalette()[: 3 * 256] == bmp.getpalette()[: 3 * 256],
                  f"{name}.png has another palette")
            png_size = os.path.getsize(png_path)
            bmp_size = os.path.getsize(os.path.join(folder, name + ".bmp"))
            check(png_size * 10 < bmp_size, f"{name}.png of {png_size} bytes, the bitmap {bmp_size}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
