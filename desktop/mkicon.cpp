// Makes the program's icon from its own text screen: a box in the colours of
// the level screen's first episode with the title in it, its drop shadow and
// the shaded background, drawn by the kit's text screen with its font and
// colours, so the icon is what KAZ shows, cut out and scaled up.
//
//   kaz_mkicon SIZE OUT.png     a SIZE x SIZE picture, SIZE a multiple of 48
//                               below 64, or of 64
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/headless.h"
#include "platform/model.h"

namespace {

// Code page 437's single-line box and shade characters.
enum {
    TOPLEFT = 0xDA,
    TOPRIGHT = 0xBF,
    BOTTOMLEFT = 0xC0,
    BOTTOMRIGHT = 0xD9,
    ACROSS = 0xC4,
    DOWN = 0xB3,
    LIGHTSHADE = 0xB0,
    MEDIUMSHADE = 0xB1
};

// The level screen's colours: episode 1's box, the background and shadows.
enum { BOXATTR = 0x1F, BACKATTR = 0x07 };

// A text cell is 8 x 16 pixels, so a picture twice as many cells wide as
// high is square.
enum { CELLW = 8, CELLH = 16 };

void put(int col, int row, int ch, int attr)
{
    unsigned char *cell = text_cells + (row * TEXT_COLS + col) * 2;
    cell[0] = (unsigned char)ch;
    cell[1] = (unsigned char)attr;
}

// The box takes all but the last column, and all but the last row when
// there are four; the shadow falls right of it and below it, on the shaded
// background, as on the level screen.
void compose(int cols, int rows)
{
    int boxw = cols - 1, boxh = rows > 3 ? rows - 1 : rows;
    for (int row = 0; row < boxh; row++)
        for (int col = 0; col < boxw; col++) {
            int edge = row == 0 || row == boxh - 1;
            int ch = col == 0          ? (row == 0          ? TOPLEFT
                                          : row == boxh - 1 ? BOTTOMLEFT
                                                            : DOWN)
                     : col == boxw - 1 ? (row == 0          ? TOPRIGHT
                                          : row == boxh - 1 ? BOTTOMRIGHT
                                                            : DOWN)
                     : edge            ? int(ACROSS)
                                       : int(' ');
            put(col, row, ch, BOXATTR);
        }
    const char title[] = "KAZ";
    for (int i = 0; i < 3; i++)
        put((boxw - 3) / 2 + i, boxh / 2, title[i], BOXATTR);
    for (int row = 0; row < boxh; row++)
        put(boxw, row, row == 0 ? MEDIUMSHADE : LIGHTSHADE, BACKATTR);
    for (int col = 0; col < cols && boxh < rows; col++)
        put(col, boxh, col == 0 ? MEDIUMSHADE : LIGHTSHADE, BACKATTR);
}

} // namespace

int main(int argc, char **argv)
{
    int size = argc == 3 ? std::atoi(argv[1]) : 0;
    // Small icons show a box of five cells, larger ones a box of seven on
    // its background, each cell scaled up whole.
    int cols = size > 0 && size < 64 && size % 48 == 0 ? 6 : size >= 64 && size % 64 == 0 ? 8 : 0;
    if (!cols) {
        std::fprintf(stderr, "usage: kaz_mkicon SIZE OUT.png (SIZE 48, or a multiple of 64)\n");
        return 2;
    }
    int rows = cols / 2, scale = size / (cols * CELLW);
    compose(cols, rows);
    std::vector<unsigned char> screen(size_t(TEXT_PIXW) * TEXT_PIXH * 3),
        icon(size_t(size) * size * 3);
    render_text(screen.data(), 1, 0);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            for (int k = 0; k < 3; k++)
                icon[(size_t(y) * size + x) * 3 + k] =
                    screen[(size_t(y / scale) * TEXT_PIXW + x / scale) * 3 + k];
    if (!hl_write_png(argv[2], icon.data(), size, size)) {
        std::fprintf(stderr, "kaz_mkicon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
