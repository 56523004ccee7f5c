// Flat and wall texture pictures, compared with pictures the test composes
// itself from the WAD's bytes: Freedoom's whole catalog, and small WADs whose
// textures leave holes, stick out, or hold damaged lumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/picklist.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/catalog.h"
#include "support/fixture.h"
#include "support/screen.h"
#include "support/wadimage.h"
#include "wad/wad.h"

namespace {

using Page = std::vector<unsigned char>;

// ---- An independent reading of a WAD file -------------------------------

struct Texture {
    std::string name;
    int w, h;
    struct Place {
        int xorg, yorg, patch;
    };
    std::vector<Place> parts;
};

struct WadFile : WadImage {
    explicit WadFile(const std::string &path) : WadImage(read_file(path)) {}
    const WadLump *entry(const std::string &name) const
    {
        int32_t i = find(name);
        return i < 0 ? nullptr : &dir[i];
    }
    // TEXTURE1 then TEXTURE2, each definition's placements cut to its lump.
    std::vector<Texture> textures() const
    {
        std::vector<Texture> out;
        for (const char *lname : {"TEXTURE1", "TEXTURE2"}) {
            const WadLump *l = entry(lname);
            if (!l)
                continue;
            long n = le32(&bytes[l->offset]), end = l->offset + l->size;
            for (long i = 0; i < n; i++) {
                long def = l->offset + le32(&bytes[l->offset + 4 + 4 * i]);
                Texture t;
                char name[9] = {};
                memcpy(name, &bytes[def], 8);
                t.name = name;
                t.w = le16(&bytes[def + 12]);
                t.h = le16(&bytes[def + 14]);
                int count = (uint16_t)le16(&bytes[def + 20]);
                for (int p = 0; p < count && def + 22 + 10 * (p + 1) <= end; p++) {
                    long at = def + 22 + 10 * p;
                    t.parts.push_back(
                        {le16(&bytes[at]), le16(&bytes[at + 2]), (uint16_t)le16(&bytes[at + 4])});
                }
                out.push_back(t);
            }
        }
        return out;
    }
    std::vector<std::string> pnames() const
    {
        std::vector<std::string> out;
        const WadLump *l = entry("PNAMES");
        for (long i = 0; l && i < le32(&bytes[l->offset]); i++) {
            std::string name;
            for (int k = 0; k < 8 && bytes[l->offset + 4 + 8 * i + k]; k++)
                name += (char)toupper(bytes[l->offset + 4 + 8 * i + k]);
            out.push_back(name);
        }
        return out;
    }
    // The texture's w x h pixels: colour 90 where no patch lands, later
    // patches over earlier ones, anything outside the lumps left out.
    std::vector<int> compose(const Texture &t) const
    {
        std::vector<int> px(t.w * t.h, 90);
        auto names = pnames();
        for (auto &p : t.parts) {
            const WadLump *l = p.patch < (int)names.size() ? entry(names[p.patch]) : nullptr;
            if (!l || l->size < 8)
                continue;
            long end = l->offset + l->size;
            int w = (uint16_t)le16(&bytes[l->offset]);
            for (long c = 0; c < w && l->offset + 8 + 4 * (c + 1) <= end; c++) {
                long at = l->offset + le32(&bytes[l->offset + 8 + 4 * c]);
                if (at < l->offset || at >= end)
                    continue;
                while (at < end && bytes[at] != 255) {
                    int d = bytes[at];
                    if (at + 3 > end)
                        break;
                    int n = bytes[at + 1];
                    if (at + 3 + n + 1 > end)
                        break;
                    for (int k = 0; k < n; k++) {
                        int x = p.xorg + c, y = p.yorg + d + k;
                        if (x >= 0 && x < t.w && y >= 0 && y < t.h)
                            px[y * t.w + x] = bytes[at + 3 + k];
                    }
                    at += n + 4;
                }
            }
        }
        return px;
    }
};

// ---- The screen ---------------------------------------------------------

// The dialogs' screen with the mouse held inside the visible window.
void setup(int tx = 0, int ty = 0)
{
    dialog_screen(tx, ty);
    fg_mouselim(topx, topx + 319, topy, topy + 199);
}

// The page as it must look with texture t shown over `base`: the frame and
// the picture, centred on the visible window and cut to it.
Page withwall(Page base, const Texture &t, const std::vector<int> &px)
{
    int cx = 160 - t.w / 2, cy = 100 - t.h / 2;
    int x1 = topx + cx - 5, y1 = topy + cy - 5, x2 = topx + cx + t.w + 5, y2 = topy + cy + t.h + 5;
    auto inwindow = [](int x, int y) {
        return x >= topx && x < topx + 320 && y >= topy && y < topy + 200;
    };
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (inwindow(x, y))
                base[y * 640 + x] = x == x1 || y == y1 ? 82 : x == x2 || y == y2 ? 98 : 90;
    for (int ty = 0; ty < t.h; ty++)
        for (int tx = 0; tx < t.w; tx++)
            if (inwindow(topx + cx + tx, topy + cy + ty))
                base[(topy + cy + ty) * 640 + topx + cx + tx] = px[ty * t.w + tx];
    return base;
}

// Pixels that differ, outside an optional rectangle left out of the count.
long differ(const Page &a, const Page &b, int sx1 = 1, int sy1 = 1, int sx2 = 0, int sy2 = 0)
{
    if (sx1 > sx2 && a == b)
        return 0;
    long n = 0;
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 640; x++)
            if (a[y * 640 + x] != b[y * 640 + x] && !(x >= sx1 && x <= sx2 && y >= sy1 && y <= sy2))
                n++;
    return n;
}

struct OpenWad {
    explicit OpenWad(const std::string &path) : name(path)
    {
        wadfilename = name.c_str();
        ok = read_wad_dir() && getwalls() && getfloors();
    }
    ~OpenWad()
    {
        releasemem();
        closewad();
    }
    std::string name;
    bool ok;
};

// Shows catalog entry i without the wait and checks the page against the
// composition; then checks that putting the area back restores the page.
void checkwall(const WadFile &wad, const std::vector<Texture> &tex, int i)
{
    SCOPED_TRACE(tex[i].name);
    ASSERT_EQ(std::string(wtextures[i].name, strnlen(wtextures[i].name, 8)), tex[i].name);
    Page before = page_copy();
    int ax, ay, aw, ah;
    unsigned char *saved = drawwall(i, ax, ay, aw, ah);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(differ(page_copy(), withwall(before, tex[i], wad.compose(tex[i]))), 0);
    fg_setclip(0, 639, 0, 399);
    restoreimage(ax, ay, aw, ah, saved);
    EXPECT_EQ(differ(page_copy(), before), 0);
}

// ---- Freedoom -------------------------------------------------------------

class FreedoomPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (freedoom_path().empty())
            GTEST_SKIP() << "Freedoom is not installed";
        wad = std::make_unique<WadFile>(freedoom_path());
        open = std::make_unique<OpenWad>(freedoom_path());
        ASSERT_TRUE(open->ok);
        tex = wad->textures();
        ASSERT_EQ((int)tex.size(), numwalls);
    }
    // The texture with the most pixels.
    int largest() const
    {
        int best = 0;
        for (int i = 1; i < (int)tex.size(); i++)
            if (tex[i].w * tex[i].h > tex[best].w * tex[best].h)
                best = i;
        return best;
    }
    std::unique_ptr<WadFile> wad;
    std::unique_ptr<OpenWad> open;
    std::vector<Texture> tex;
};

TEST_F(FreedoomPreview, EveryWallTextureMatchesItsPatches)
{
    setup();
    for (int i = 0; i < numwalls; i++) {
        topx = i * 20 % 340;
        topy = i * 40 % 220;
        checkwall(*wad, tex, i);
        if (HasFailure())
            return;
    }
}

// The wall list's entry 0, eight bytes as each row shows.
char notexture[8] = {'-'};

// Through the list, as the sidedef dialog opens it: Preview shows the
// texture until the right button alone is pressed, then the list is back.
TEST_F(FreedoomPreview, WallPreviewFromTheList)
{
    setup(120, 60);
    std::vector<char *> names{notexture};
    for (int i = 0; i < numwalls; i++)
        names.push_back(wtextures[i].name);
    int pick = largest(), lx = topx, ly = topy + 53;
    int bx = lx + 64 + 23, by = ly + 21; // Preview
    Page before = page_copy(), list, shown;
    stages.push_back([&] {
        list = page_copy();
        hl_click(bx + 5, by + 5);
    });
    stages.push_back([&] {
        shown = page_copy();
        Page want = withwall(list, tex[pick], wad->compose(tex[pick]));
        // The pushed Preview button may show beside the frame.
        EXPECT_EQ(differ(shown, want, bx, by, bx + 66, by + 10), 0);
        hl_buttons(3);
        hl_buttons(1);
        hl_buttons(0);
    });
    stages.push_back([&] {
        EXPECT_EQ(differ(page_copy(), shown), 0) << "only the right button alone ends it";
        hl_rightclick(10 + topx, 10 + topy);
    });
    stages.push_back([&] {
        EXPECT_EQ(differ(page_copy(), list), 0) << "the list as it was, Preview up";
        hl_click(bx + 5, ly + 10);
    });
    EXPECT_EQ(picklist(names.data(), numwalls + 1, lx, ly, 64, 'W', pick + 1), pick + 1);
    EXPECT_EQ(differ(page_copy(), before), 0);
}

TEST_F(FreedoomPreview, NoTextureShowsNothing)
{
    setup();
    std::vector<char *> names{notexture};
    for (int i = 0; i < numwalls; i++)
        names.push_back(wtextures[i].name);
    int bx = 64 + 23, by = 53 + 21;
    Page list;
    stages.push_back([&] {
        list = page_copy();
        hl_click(bx + 5, by + 5);
    });
    stages.push_back([&] {
        EXPECT_EQ(differ(page_copy(), list), 0) << "nothing shown, the button back up";
        hl_click(bx + 5, 53 + 10);
    });
    EXPECT_EQ(picklist(names.data(), numwalls + 1, 0, 53, 64, 'W', 0), 0);
}

// The flat beside the list is the lump's 4,096 bytes and follows the cursor;
// Preview off puts the screen back.
TEST_F(FreedoomPreview, FlatFollowsTheCursor)
{
    setup();
    std::vector<char *> names;
    for (int i = 0; i < numfloors; i++)
        names.push_back(ftextures[i]);
    const int fx = 64 + 97, fy = 68, bx = 64 + 23, by = fy + 21;
    Page before = page_copy();
    auto flatshown = [&](int i) {
        const WadLump *l = wad->entry(std::string(ftextures[i], strnlen(ftextures[i], 8)));
        if (!l)
            return false;
        for (int r = 0; r < 64; r++)
            if (memcmp(hl_page() + (fy + r) * 640 + fx, &wad->bytes[l->offset + 64 * r], 64) != 0)
                return false;
        return true;
    };
    auto areakept = [&] {
        for (int r = 0; r < 64; r++)
            if (memcmp(hl_page() + (fy + r) * 640 + fx, &before[(fy + r) * 640 + fx], 64) != 0)
                return false;
        return true;
    };
    stages.push_back([&] {
        EXPECT_TRUE(flatshown(0));
        hl_click(64 + 15, fy + 61); // line down
    });
    stages.push_back([&] {
        EXPECT_TRUE(flatshown(1));
        hl_click(bx + 5, by + 5);
    });
    stages.push_back([&] {
        EXPECT_TRUE(areakept());
        hl_click(64 + 15, fy + 61);
    });
    stages.push_back([&] {
        EXPECT_TRUE(areakept()) << "no flat while Preview is off";
        hl_click(bx + 5, by + 5);
    });
    stages.push_back([&] {
        EXPECT_TRUE(flatshown(2));
        hl_click(bx + 5, fy + 10);
    });
    EXPECT_EQ(picklist(names.data(), numfloors, 0, fy, 64, 'F', -1), 2);
    EXPECT_EQ(differ(page_copy(), before), 0);
}

// ---- Small WADs -------------------------------------------------------------

// An 8 x 8 patch of two posts per column with gaps and colour-0 pixels.
std::vector<unsigned char> gappy()
{
    std::vector<unsigned char> out;
    put16(out, 8);
    put16(out, 8);
    put16(out, 0);
    put16(out, 0);
    for (int c = 0; c < 8; c++)
        put32(out, 40 + c * 14);
    for (int c = 0; c < 8; c++) {
        for (int b : {1, 3, 0, 0, 10 + c, 20 + c, 0})
            out.push_back(b);
        for (int b : {5, 2, 0, 30 + c, 0, 0, 255})
            out.push_back(b);
    }
    return out;
}

// Four columns: 0 (with an empty post) and 3 sound, 1 pointing past the
// lump, 2 with a second post running past it.
std::vector<unsigned char> broken()
{
    std::vector<unsigned char> out;
    put16(out, 4);
    put16(out, 8);
    put16(out, 0);
    put16(out, 0);
    put32(out, 24);
    put32(out, 10000);
    put32(out, 43);
    put32(out, 35);
    for (int b : {0, 2, 0, 40, 41, 0, 4, 0, 0, 0, 255})
        out.push_back(b);
    for (int b : {2, 3, 0, 50, 51, 52, 0, 255})
        out.push_back(b);
    for (int b : {0, 1, 0, 60, 0, 3, 50, 0, 1, 2})
        out.push_back(b);
    return out;
}

void placement(std::vector<unsigned char> &out, int xorg, int yorg, int patch)
{
    put16(out, xorg);
    put16(out, yorg);
    put16(out, patch);
    put16(out, 0);
    put16(out, 0);
}

std::vector<unsigned char> textures()
{
    struct Def {
        const char *name;
        int w, h, count;
        std::vector<std::array<int, 3>> parts;
    };
    const std::vector<Def> defs = {
        // Holes, a patch partly outside, one missing lump, one number past PNAMES.
        {"MIXED", 16, 12, 5, {{-3, 2, 0}, {12, -4, 0}, {4, 6, 0}, {0, 0, 2}, {0, 0, 7}}},
        {"DAMAGED", 8, 8, 1, {{0, 0, 1}}},
        // Larger than the window in both directions.
        {"HUGE", 400, 260, 4, {{0, 0, 0}, {196, 126, 0}, {36, 26, 0}, {392, 252, 0}}},
        // Claims four placements; the lump ends after the first.
        {"SHORT", 8, 8, 4, {{1, 1, 0}}},
    };
    std::vector<unsigned char> out;
    put32(out, defs.size());
    long at = 4 + 4 * defs.size();
    for (auto &d : defs) {
        put32(out, at);
        at += 22 + 10 * d.parts.size();
    }
    for (auto &d : defs) {
        putname(out, d.name);
        put32(out, 0);
        put16(out, d.w);
        put16(out, d.h);
        put32(out, 0);
        put16(out, d.count);
        for (auto &p : d.parts)
            placement(out, p[0], p[1], p[2]);
    }
    return out;
}

class SmallWad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // What follows TEXTURE1 reads as a placement of GOOD at (0, 0).
        std::vector<unsigned char> after;
        placement(after, 0, 0, 0);
        std::vector<unsigned char> pnames;
        put32(pnames, 3);
        putname(pnames, "good");
        putname(pnames, "broken");
        putname(pnames, "missing");
        WadBuilder b;
        b.lump("TEXTURE1", textures())
            .lump("AFTER", after)
            .lump("PNAMES", pnames)
            .lump("GOOD", gappy())
            .lump("BROKEN", broken());
        ASSERT_TRUE(b.write(scratch.path() + "/small.wad"));
        wad = std::make_unique<WadFile>(scratch.path() + "/small.wad");
        open = std::make_unique<OpenWad>(scratch.path() + "/small.wad");
        ASSERT_TRUE(open->ok);
        tex = wad->textures();
        ASSERT_EQ(numwalls, 4);
    }
    ScratchDir scratch{false};
    std::unique_ptr<WadFile> wad;
    std::unique_ptr<OpenWad> open;
    std::vector<Texture> tex;
};

TEST_F(SmallWad, HolesStayPanelColourAndNothingSticksOut)
{
    setup(20, 40);
    checkwall(*wad, tex, 0);
    auto px = wad->compose(tex[0]);
    EXPECT_EQ(px[0 * 16 + 0], 90) << "no patch here";
    EXPECT_EQ(px[3 * 16 + 0], 0) << "a colour-0 pixel of the patch";
    EXPECT_EQ(px[4 * 16 + 0], 10 + 3);
}

TEST_F(SmallWad, DamagedPatchLosesOnlyItsBadColumns)
{
    setup();
    checkwall(*wad, tex, 1);
    auto px = wad->compose(tex[1]);
    EXPECT_EQ(px[0 * 8 + 0], 40);
    EXPECT_EQ(px[3 * 8 + 0], 90) << "an empty post draws nothing";
    EXPECT_EQ(px[1 * 8 + 1], 90);
    EXPECT_EQ(px[0 * 8 + 2], 60);
    EXPECT_EQ(px[3 * 8 + 2], 90);
    EXPECT_EQ(px[4 * 8 + 3], 52);
}

TEST_F(SmallWad, LargeTextureIsCutToTheWindow)
{
    setup(300, 180);
    checkwall(*wad, tex, 2);
}

TEST_F(SmallWad, PlacementsPastTheLumpAreLeftOut)
{
    setup();
    ASSERT_EQ(tex[3].parts.size(), 1u);
    checkwall(*wad, tex, 3);
}

} // namespace
