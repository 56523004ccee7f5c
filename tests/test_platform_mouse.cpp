// The mouse: positions kept within the limits, the window-to-page mapping,
// the cursor shown over the picture but never part of the page, and the
// window's event queue that lets every click be seen by a poll.
#include "platform/fg.h"
#include "platform/headless.h"
#include "platform/model.h"
#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

void editor_screen()
{
    hl_reset();
    fg_setmode(20);
    fg_resize(640, 400);
    EXPECT_EQ(fg_mouseini(), 2);
}

struct reading {
    int x, y, buttons;
};

// One poll of the window's queue, as fg_mousepos makes it.
reading poll_queue()
{
    mq_apply();
    reading r = {mouse_x, mouse_y, mouse_buttons};
    mq_seen();
    return r;
}

} // namespace

TEST(PlatformMouse, PositionStaysWithinTheLimits)
{
    editor_screen();
    fg_pan(20, 40);
    fg_mouselim(20, 339, 40, 239);
    int minx, maxx, miny, maxy;
    hl_mouselimits(&minx, &maxx, &miny, &maxy);
    EXPECT_EQ(minx, 20);
    EXPECT_EQ(maxy, 239);
    fg_mousemov(0, 500);
    int x, y;
    hl_pointer(&x, &y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 239);
    hl_move(1000, -5);
    hl_move(100, 100);
    int b;
    fg_mousepos(&x, &y, &b);
    EXPECT_EQ(x, 339);
    EXPECT_EQ(y, 40);
    fg_mousepos(&x, &y, &b);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    fg_mouselim(200, 250, 150, 160); // narrowing the limits pulls the pointer in
    hl_pointer(&x, &y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 150);
}

TEST(PlatformMouse, NoPointingDevice)
{
    hl_reset();
    hl_set_nomouse(1);
    EXPECT_EQ(fg_mouseini(), -1);
    hl_set_nomouse(0);
    EXPECT_EQ(fg_mouseini(), 2);
}

TEST(PlatformMouse, PictureIsTheLargestCentredFourByThree)
{
    struct {
        int w, h, x, y, pw, ph;
    } cases[] = {
        {960, 720, 0, 0, 960, 720},
        {1920, 1080, 240, 0, 1440, 1080},
        {800, 1000, 0, 200, 800, 600},
        {321, 200, 27, 0, 266, 200},
    };
    for (auto c : cases) {
        int x, y, w, h;
        fit_picture(c.w, c.h, &x, &y, &w, &h);
        EXPECT_EQ(x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.pw) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.ph) << c.w << "x" << c.h;
    }
}

TEST(PlatformMouse, WindowPositionsMapToPagePixels)
{
    editor_screen();
    fg_pan(320, 200);
    // A 1440x1080 picture at (240, 0): a page pixel is 4.5 window pixels
    // wide and 5.4 high.
    struct {
        int wx, wy, x, y;
    } cases[] = {
        {240, 0, 320, 200},     {244, 5, 320, 200}, {245, 6, 321, 201},
        {1679, 1079, 639, 399}, {239, 0, 319, 200}, {0, -100, 266, 181},
    };
    for (auto c : cases) {
        int x, y;
        window_to_page(c.wx, c.wy, 240, 0, 1440, 1080, &x, &y);
        EXPECT_EQ(x, c.x) << c.wx << "," << c.wy;
        EXPECT_EQ(y, c.y) << c.wx << "," << c.wy;
    }
    // Warping to a page pixel lands on a window position that maps back to it.
    for (int px : {320, 321, 500, 639})
        for (int py : {200, 255, 399}) {
            int wx, wy, x, y;
            ASSERT_TRUE(page_to_window(px, py, 240, 0, 1440, 1080, &wx, &wy));
            window_to_page(wx, wy, 240, 0, 1440, 1080, &x, &y);
            EXPECT_EQ(x, px);
            EXPECT_EQ(y, py);
        }
    int wx, wy;
    EXPECT_FALSE(page_to_window(319, 250, 240, 0, 1440, 1080, &wx, &wy));
}

// A press and release both made between two polls: the first poll sees the
// button down, the next one up.  A press after a move is seen where the
// pointer went, and a drag's release where it ended.
TEST(PlatformMouse, EveryClickIsSeenByAPoll)
{
    editor_screen();
    fg_mouselim(0, 319, 0, 199);
    mq_move(10, 20);
    mq_button(1, 1);
    mq_button(1, 0);
    reading r = poll_queue();
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.buttons, 0) << "the pointer arrives before it clicks";
    r = poll_queue();
    EXPECT_EQ(r.buttons, 1);
    EXPECT_EQ(r.x, 10);
    r = poll_queue();
    EXPECT_EQ(r.buttons, 0);
    EXPECT_EQ(mq_length(), 0);

    mq_button(2, 1);
    mq_move(30, 40);
    mq_move(50, 60);
    mq_button(2, 0);
    r = poll_queue();
    EXPECT_EQ(r.buttons, 2);
    EXPECT_EQ(r.x, 10);
    r = poll_queue();
    EXPECT_EQ(r.buttons, 2) << "the drag is seen at its end while still held";
    EXPECT_EQ(r.x, 50);
    r = poll_queue();
    EXPECT_EQ(r.buttons, 0);
    EXPECT_EQ(r.y, 60);
}

// Reads that are not fg_mousepos may hand events on, but a press stays
// until fg_mousepos has reported it.
TEST(PlatformMouse, PressWaitsForTheMouseRead)
{
    editor_screen();
    mq_button(1, 1);
    mq_button(1, 0);
    mq_apply();
    mq_apply();
    mq_apply();
    EXPECT_EQ(mouse_buttons, 1);
    EXPECT_EQ(mq_length(), 1);
    mq_seen();
    mq_apply();
    EXPECT_EQ(mouse_buttons, 0);
}

// The cursor is composed over the shown picture: the AND mask blacks out,
// the XOR mask inverts, and the page keeps its own pixels.
TEST(PlatformMouse, CursorShowsButIsNotOnThePage)
{
    editor_screen();
    const unsigned short cross[32] = {
        0xFC7F, 0xFC7F, 0xFC7F, 0xF83F, 0xC287, 0xC107, 0xC287, 0xF83F, 0xFC7F, 0xFC7F, 0xFC7F,
        0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x0000, 0x0100, 0x0100, 0x0100, 0x0100, 0x1EF0,
        0x0100, 0x0100, 0x0100, 0x0100, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    };
    unsigned char grey[3] = {20, 20, 20};
    fg_setdacs(90, 1, grey);
    fg_setcolor(90);
    fg_rect(0, 639, 0, 399);
    fg_mouseptr(cross, 7, 5);
    fg_mousemov(160, 50);
    fg_mousevis(1);
    EXPECT_TRUE(hl_cursor_visible());
    EXPECT_EQ(fg_getpixel(160, 49), 90);
    EXPECT_EQ(fg_getpixel(160, 45), 90);

    std::vector<unsigned char> rgb(320 * 200 * 3);
    render_view(rgb.data());
    auto shown = [&](int x, int y) { return rgb[(y * 320 + x) * 3]; };
    EXPECT_EQ(shown(160, 49), 255) << "an arm is blacked out and inverted: white";
    EXPECT_EQ(shown(160, 45), 0) << "the outline is black";
    EXPECT_EQ(shown(160, 50), 81) << "the hot spot is transparent";
    EXPECT_EQ(shown(150, 50), 81);
    // Where both masks are set the picture shows inverted.
    unsigned short invert[32];
    for (int r = 0; r < 16; r++) {
        invert[r] = 0xFFFF;
        invert[16 + r] = 0x8000;
    }
    fg_mouseptr(invert, 0, 0);
    render_view(rgb.data());
    EXPECT_EQ(shown(160, 50), 255 - 81);
    EXPECT_EQ(shown(161, 50), 81);
    fg_mousevis(0);
    render_view(rgb.data());
    EXPECT_EQ(shown(160, 50), 81);
}

// A pointer and hot spot at the ends of the int range: the cursor is off the
// picture, and the pixel is in no window, without overflowing on the way.
TEST(PlatformMouse, CursorAtTheEndsOfTheIntRange)
{
    editor_screen();
    unsigned short inverting[32];
    for (unsigned short &row : inverting)
        row = 0xFFFF;
    fg_pan(320, 200);
    fg_mouselim(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    fg_mouseptr(inverting, INT_MAX, INT_MIN);
    fg_mousevis(1);
    std::vector<unsigned char> rgb(320 * 200 * 3, 1);
    for (int at : {INT_MIN, INT_MAX}) {
        fg_mousemov(at, at);
        render_view(rgb.data());
        EXPECT_EQ(rgb, std::vector<unsigned char>(320 * 200 * 3, 0)) << at;
        int wx, wy;
        EXPECT_FALSE(page_to_window(at, at, 0, 0, 960, 720, &wx, &wy));
    }
}
