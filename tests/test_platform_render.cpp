// The picture as the browser's canvas takes it (RGBA) is the picture the
// window and the PNGs show (RGB), every pixel opaque: on the text screen with
// blinking characters and the cursor, and in the window with the mouse cursor.
#include "platform/console.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "platform/model.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The RGB picture's pixels with an opaque alpha after each.
std::vector<unsigned char> opaque(const std::vector<unsigned char> &rgb)
{
    std::vector<unsigned char> rgba;
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    return rgba;
}

} // namespace

TEST(PlatformRender, RgbaIsTheRgbPictureOpaque)
{
    hl_reset();
    unsigned char *cells = con_textmem();
    for (int i = 0; i < TEXT_COLS * TEXT_ROWS; i++) {
        cells[2 * i] = (unsigned char)(i * 7);
        cells[2 * i + 1] = (unsigned char)(i * 13); // blinking ones among them
    }
    con_setcursor(5, 3);
    for (int blink_on : {0, 1}) {
        std::vector<unsigned char> rgb(TEXT_PIXW * TEXT_PIXH * 3), rgba(TEXT_PIXW * TEXT_PIXH * 4);
        render_text_rows(rgb.data(), blink_on, 1, 0, TEXT_ROWS - 1);
        render_text_rows(rgba.data(), blink_on, 1, 0, TEXT_ROWS - 1, 4);
        EXPECT_EQ(rgba, opaque(rgb)) << "text, blink " << blink_on;
    }

    fg_setmode(20);
    fg_resize(640, 400);
    for (int c = 0; c < 256; c++) {
        fg_setcolor(c);
        fg_rect(c, c + 40, c, c + 20);
    }
    unsigned short cursor[32];
    for (int r = 0; r < 16; r++) {
        cursor[r] = 0xF0F0;      // blacked out where 0
        cursor[16 + r] = 0x3C3C; // inverted where 1
    }
    fg_mouseini();
    fg_mouseptr(cursor, 3, 3);
    fg_mousemov(100, 60);
    fg_mousevis(1);
    std::vector<unsigned char> rgb(VIEW_W * VIEW_H * 3), rgba(VIEW_W * VIEW_H * 4);
    render_view(rgb.data());
    render_view(rgba.data(), 4);
    EXPECT_EQ(rgba, opaque(rgb)) << "the window";
}
