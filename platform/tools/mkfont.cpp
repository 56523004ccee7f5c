// Builds the kit's two code page 437 fonts (8x8 for the graphics mode, 8x16
// for the text screen) from Debian's console fonts, which are PSF1 files
// indexed by Unicode.  Each of the 256 characters is looked up through the
// fonts' Unicode tables, in the order the fonts are given; no glyph is drawn
// here.  A character that no 8-line font holds is taken from the finished
// 16-line font by merging its row pairs.
//
// Usage: kaz_mkfont OUTPUT.cpp --8 FONT.psf.gz... --16 FONT.psf.gz...
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// Code page 437 in Unicode.  Character 0 is blank on the PC; its entry is
// never looked up.
const unsigned short cp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Fonts that lack a pointer triangle often hold it under its newer name.
unsigned short alternative(unsigned short u)
{
    if (u == 0x25BA)
        return 0x25B6;
    if (u == 0x25C4)
        return 0x25C0;
    return 0;
}

struct psf_font {
    std::string path;
    int height = 0;
    std::vector<unsigned char> glyphs;              // count * height bytes
    std::vector<std::vector<unsigned short>> names; // Unicode names per glyph
};

int readgz(const char *path, std::vector<unsigned char> &out)
{
    gzFile f = gzopen(path, "rb");
    if (!f)
        return 0;
    unsigned char buf[8192];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0)
        out.insert(out.end(), buf, buf + n);
    gzclose(f);
    return n == 0;
}

// PSF1: magic 0x36 0x04, mode (bit 0: 512 glyphs, bit 1: Unicode table), the
// glyph height, the glyphs, then per glyph 16-bit names ended by 0xFFFF, with
// 0xFFFE opening combining sequences that a single character never needs.
int loadpsf(const char *path, psf_font &font)
{
    std::vector<unsigned char> d;
    if (!readgz(path, d) || d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) {
        std::fprintf(stderr, "mkfont: %s is not a PSF1 font\n", path);
        return 0;
    }
    int count = (d[2] & 1) ? 512 : 256;
    font.path = path;
    font.height = d[3];
    size_t end = 4 + size_t(count) * font.height;
    if (!(d[2] & 2) || d.size() < end) {
        std::fprintf(stderr, "mkfont: %s has no Unicode table\n", path);
        return 0;
    }
    font.glyphs.assign(d.begin() + 4, d.begin() + end);
    font.names.assign(count, {});
    int g = 0, sequence = 0;
    for (size_t i = end; i + 1 < d.size() && g < count; i += 2) {
        unsigned short u = d[i] | d[i + 1] << 8;
        if (u == 0xFFFF) {
            g++;
            sequence = 0;
        } else if (u == 0xFFFE) {
            sequence = 1;
        } else if (!sequence) {
            font.names[g].push_back(u);
        }
    }
    return 1;
}

// True for the Unicode names of characters 1 to 255.
bool iscp437(unsigned short u)
{
    for (int c = 1; c < 256; c++)
        if (cp437[c] == u)
            return true;
    return false;
}

// The glyph that shows character c, or -1.  Fonts stand in for missing shapes
// with a near one (a solid triangle drawn as an arrow, double lines as single
// ones): a glyph belongs to the character it names first, so two characters
// never share a glyph, and the others are looked for in the next font.
int findglyph(const psf_font &font, int c)
{
    unsigned short wanted[2] = {cp437[c], alternative(cp437[c])};
    for (unsigned short u : wanted) {
        for (size_t g = 0; u && g < font.names.size(); g++) {
            for (unsigned short n : font.names[g]) {
                if (n == u)
                    return int(g);
                if (iscp437(n))
                    break;
            }
        }
    }
    return -1;
}

// Fills rows[c * height ...] from the fonts; missing[c] is set when none
// holds character c.
void build(const std::vector<psf_font> &fonts, int height, std::vector<unsigned char> &rows,
           std::vector<int> &missing)
{
    rows.assign(256 * size_t(height), 0);
    missing.assign(256, 1);
    missing[0] = 0;
    for (int c = 1; c < 256; c++) {
        for (const psf_font &f : fonts) {
            int g = findglyph(f, c);
            if (g < 0)
                continue;
            std::memcpy(&rows[size_t(c) * height], &f.glyphs[size_t(g) * height], height);
            missing[c] = 0;
            break;
        }
    }
}

void emit(FILE *out, const char *name, const std::vector<unsigned char> &rows, int height)
{
    std::fprintf(out, "extern const unsigned char %s[256][%d] = {\n", name, height);
    for (int c = 0; c < 256; c++) {
        std::fprintf(out, "    {");
        for (int r = 0; r < height; r++)
            std::fprintf(out, "0x%02X%s", rows[size_t(c) * height + r], r + 1 < height ? "," : "");
        std::fprintf(out, "}, // %d\n", c);
    }
    std::fprintf(out, "};\n\n");
}

int loadall(int argc, char **argv, std::vector<psf_font> &f8, std::vector<psf_font> &f16)
{
    std::vector<psf_font> *into = nullptr;
    for (int i = 2; i < argc; i++) {
        if (!std::strcmp(argv[i], "--8")) {
            into = &f8;
        } else if (!std::strcmp(argv[i], "--16")) {
            into = &f16;
        } else {
            psf_font font;
            if (!into || !loadpsf(argv[i], font))
                return 0;
            int want = into == &f8 ? 8 : 16;
            if (font.height != want) {
                std::fprintf(stderr, "mkfont: %s is not %d lines high\n", argv[i], want);
                return 0;
            }
            into->push_back(font);
        }
    }
    return !f8.empty() && !f16.empty();
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<psf_font> f8, f16;
    if (argc < 2 || !loadall(argc, argv, f8, f16)) {
        std::fprintf(stderr, "usage: kaz_mkfont OUTPUT.cpp --8 FONT... --16 FONT...\n");
        return 1;
    }
    std::vector<unsigned char> rows8, rows16;
    std::vector<int> miss8, miss16;
    build(f16, 16, rows16, miss16);
    build(f8, 8, rows8, miss8);
    for (int c = 0; c < 256; c++) {
        if (miss16[c]) {
            std::fprintf(stderr, "mkfont: no font holds character %d (U+%04X)\n", c, cp437[c]);
            return 1;
        }
        for (int r = 0; miss8[c] && r < 8; r++)
            rows8[size_t(c) * 8 + r] =
                rows16[size_t(c) * 16 + 2 * r] | rows16[size_t(c) * 16 + 2 * r + 1];
    }
    FILE *out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    std::fprintf(out, "// Generated by kaz_mkfont from");
    for (const psf_font &f : f8)
        std::fprintf(out, " %s", f.path.c_str());
    for (const psf_font &f : f16)
        std::fprintf(out, " %s", f.path.c_str());
    std::fprintf(out, ".\n#include \"platform/font.h\"\n\n");
    emit(out, "font8x8", rows8, 8);
    emit(out, "font8x16", rows16, 16);
    std::fprintf(out, "extern const unsigned short cp437_unicode[256] = {");
    for (int c = 0; c < 256; c++)
        std::fprintf(out, "%s0x%04X,", c % 8 ? " " : "\n    ", cp437[c]);
    std::fprintf(out, "\n};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
