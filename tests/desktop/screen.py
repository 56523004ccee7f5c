"""What a window dump (xwd) of KAZ's text screen shows, cell by cell.

    screen.py DUMP.xwd field   the location field's text cells that show ink,
                               as a string of '#' and '.' (45 cells)
    screen.py DUMP.xwd title   the title bar's background colour, "r,g,b"

The window shows the 640x400 text screen (80x25 cells of 8x16 pixels) scaled
to the largest 4:3 picture centred in it.  A cell shows ink when a pixel of
its glyph rows 1-11 (above the cursor's lines) is bright white.
"""
import struct
import sys

COLS, ROWS, CELLW, CELLH = 80, 25, 8, 16
FIELDROW, FIELDCOL, FIELDLEN = 18, 25, 45


def load(path):
    data = open(path, "rb").read()
    head = struct.unpack(">25I", data[:100])
    header_size, width, height = head[0], head[4], head[5]
    byte_order, bpp, stride, ncolors = head[7], head[11], head[12], head[19]
    if bpp != 32:
        sys.exit("screen.py: %d bits a pixel, 32 expected" % bpp)
    pixels = data[header_size + 12 * ncolors:]

    def rgb(x, y):
        p = pixels[y * stride + 4 * x: y * stride + 4 * x + 4]
        value = struct.unpack("<I" if byte_order == 0 else ">I", p)[0]
        return (value >> 16) & 255, (value >> 8) & 255, value & 255

    return width, height, rgb


def picture(width, height):
    w = min(width, height * 4 // 3)
    h = w * 3 // 4
    return (width - w) // 2, (height - h) // 2, w, h


def main():
    width, height, rgb = load(sys.argv[1])
    px, py, pw, ph = picture(width, height)

    def at(tx, ty):
        return rgb(px + tx * pw // (COLS * CELLW), py + ty * ph // (ROWS * CELLH))

    if sys.argv[2] == "title":
        print("%d,%d,%d" % at(CELLW * 40 + 4, CELLH // 2))
        return
    cells = ""
    for c in range(FIELDCOL, FIELDCOL + FIELDLEN):
        ink = any(min(at(c * CELLW + x, FIELDROW * CELLH + y)) > 200
                  for x in range(CELLW) for y in range(1, 12))
        cells += "#" if ink else "."
    print(cells)


if __name__ == "__main__":
    main()
