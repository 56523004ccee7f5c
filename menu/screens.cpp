// The level screen and its error box as constant text-mode images: cells of
// character (code page 437) and attribute, row by row.  They are composed at
// compile time from the layout below, so the images and the layout cannot
// drift apart, and the program sees them as plain constant byte arrays.
#include "menu/levelscreen.h"

#include <cstddef>

namespace {

constexpr int COLS = 80;

// Colours as VGA text attributes: background in the high nibble.
constexpr unsigned char SHADE = 0x07;    // grey on black: background and shadows
constexpr unsigned char BAR = 0x70;      // black on light grey: title and help lines
constexpr unsigned char FIELD = 0x0F;    // bright white on black: the location field
constexpr unsigned char ERRBOX = 0x4F;   // bright white on red
constexpr unsigned char ERRBLINK = 0xCF; // the same, blinking

// Code page 437 single-line box characters and shades.
constexpr unsigned char TL = 0xDA, TR = 0xBF, BL = 0xC0, BR = 0xD9;
constexpr unsigned char HZ = 0xC4, VT = 0xB3, TEEL = 0xC3, TEER = 0xB4;
constexpr unsigned char LIGHTSHADE = 0xB0, MEDSHADE = 0xB1;

constexpr const char *EPISODES[3] = {"Knee Deep in the Dead", "Shores Of Hell", "Inferno"};

constexpr const char *LEVELS[3][9] = {
    {"Hangar", "Nuclear Plant", "Toxin Refinery", "Command Control", "Phobos Lab",
     "Central Processing", "Computer Station", "Phobos Anomaly", "Military Base"},
    {"Deimos Anomaly", "Containment Area", "Refinery", "Deimos Lab", "Command Center",
     "Halls of the Damned", "Spawning Vats", "Tower of Babel", "Fortress of Mystery"},
    {"Hell Keep", "Slough of Despair", "Pandemonium", "House of Pain", "Unholy Cathedral",
     "Mt. Erebus", "Gate to Limbo", "Dis", "Warrens"},
};

constexpr unsigned char EPISODECOLOR[3] = {0x1F, 0x2F, 0x4F}; // on blue, green, red

// A text-mode image being composed; `row0` is the screen row of its first row.
template <std::size_t N> struct Image {
    unsigned char b[N]{};
    int row0 = 0;

    constexpr void put(int row, int col, unsigned char ch, unsigned char attr)
    {
        std::size_t at = (static_cast<std::size_t>(row - row0) * COLS + col) * 2;
        b[at] = ch;
        b[at + 1] = attr;
    }
    constexpr void fill(int row, int col0, int col1, unsigned char ch, unsigned char attr)
    {
        for (int c = col0; c <= col1; c++)
            put(row, c, ch, attr);
    }
    constexpr void text(int row, int col, const char *s, unsigned char attr)
    {
        for (; *s; s++)
            put(row, col++, static_cast<unsigned char>(*s), attr);
    }
    // A row of spaces with the text from column `col`.
    constexpr void line(int row, int col, const char *s, unsigned char attr)
    {
        fill(row, 0, COLS - 1, ' ', attr);
        text(row, col, s, attr);
    }
    // A single-line frame, its inside blank.
    constexpr void frame(int top, int left, int bottom, int right, unsigned char attr)
    {
        for (int r = top; r <= bottom; r++) {
            unsigned char edge = r == top || r == bottom ? HZ : ' ';
            fill(r, left + 1, right - 1, edge, attr);
            put(r, left, r == top ? TL : r == bottom ? BL : VT, attr);
            put(r, right, r == top ? TR : r == bottom ? BR : VT, attr);
        }
    }
    // A shadow one cell right of and one row below a box.
    constexpr void shadow(int top, int left, int bottom, int right)
    {
        for (int r = top + 1; r <= bottom; r++)
            put(r, right + 1, LIGHTSHADE, SHADE);
        fill(bottom + 1, left + 1, right + 1, LIGHTSHADE, SHADE);
    }
};

constexpr void episodebox(Image<4000> &img, int ep)
{
    int left = 1 + 26 * ep, right = left + 23;
    unsigned char attr = EPISODECOLOR[ep];
    img.frame(2, left, 14, right, attr);
    img.text(3, left + 1, EPISODES[ep], attr);
    img.fill(4, left + 1, right - 1, HZ, attr);
    img.put(4, left, TEEL, attr);
    img.put(4, right, TEER, attr);
    for (int m = 0; m < 9; m++) {
        img.put(5 + m, left + 1, static_cast<unsigned char>('1' + m), attr);
        img.text(5 + m, left + 3, LEVELS[ep][m], attr);
    }
    img.shadow(2, left, 14, right);
}

constexpr Image<4000> buildmenu()
{
    Image<4000> img;
    img.line(0, 1, "KAZ v1.0", BAR);
    for (int r = 1; r <= 21; r++)
        img.fill(r, 0, COLS - 1, MEDSHADE, SHADE);
    for (int ep = 0; ep < 3; ep++)
        episodebox(img, ep);
    img.frame(17, 6, 19, 70, 0x1F);
    img.text(18, 7, "WAD File Location:", 0x1F);
    img.fill(18, 25, 69, ' ', FIELD);
    img.shadow(17, 6, 19, 70);
    img.line(22, 1, "Use A-Z,0-9,:,.,\\ to change WAD File Location", BAR);
    img.line(23, 1, "Use Arrow keys to select level, <Return> to Edit Level", BAR);
    img.line(24, 1, "<ESC> to Quit", BAR);
    return img;
}

constexpr Image<480> builderror()
{
    Image<480> img;
    img.row0 = 22;
    img.frame(22, 0, 24, COLS - 1, ERRBOX);
    img.text(23, 1, " WAD FILE NOT FOUND. ", ERRBLINK);
    img.text(23, 22, "Please check location and try again...", ERRBOX);
    return img;
}

constexpr Image<4000> MENUIMAGE = buildmenu();
constexpr Image<480> ERRIMAGE = builderror();

} // namespace

const unsigned char (&KAZMENU)[4000] = MENUIMAGE.b;
const unsigned char (&BADWADLOC)[480] = ERRIMAGE.b;
