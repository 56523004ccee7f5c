// The SDL window's view of the keyboard: SDL's keys to the PC's scan codes,
// the keystrokes keys make, and typed text to code page 437.
#include "platform/sdl/keymap.h"
#include <gtest/gtest.h>
#include <vector>

TEST(PlatformSdlKeys, ScanCodes)
{
    const struct {
        SDL_Scancode key;
        int scan;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_1, 2},         {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_Q, 16},        {SDL_SCANCODE_W, 17},
        {SDL_SCANCODE_RETURN, 28},    {SDL_SCANCODE_KP_ENTER, 28}, {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_RCTRL, 29},     {SDL_SCANCODE_A, 30},        {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_Z, 44},         {SDL_SCANCODE_M, 50},        {SDL_SCANCODE_LALT, 56},
        {SDL_SCANCODE_RALT, 56},      {SDL_SCANCODE_SPACE, 57},    {SDL_SCANCODE_F1, 59},
        {SDL_SCANCODE_F10, 68},       {SDL_SCANCODE_HOME, 71},     {SDL_SCANCODE_UP, 72},
        {SDL_SCANCODE_KP_8, 72},      {SDL_SCANCODE_LEFT, 75},     {SDL_SCANCODE_RIGHT, 77},
        {SDL_SCANCODE_DOWN, 80},      {SDL_SCANCODE_PAGEDOWN, 81}, {SDL_SCANCODE_DELETE, 83},
        {SDL_SCANCODE_F11, 87},       {SDL_SCANCODE_F12, 88},      {SDL_SCANCODE_APPLICATION, 0},
        {SDL_SCANCODE_LGUI, 0},       {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keymap_scan(c.key), c.scan) << SDL_GetScancodeName(c.key);
}

TEST(PlatformSdlKeys, KeysThatTypeAControlCharacter)
{
    const struct {
        SDL_Scancode key;
        int ctrl, code;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0, 27},   {SDL_SCANCODE_RETURN, 0, 13},
        {SDL_SCANCODE_KP_ENTER, 0, 13}, {SDL_SCANCODE_BACKSPACE, 0, 8},
        {SDL_SCANCODE_TAB, 0, 9},       {SDL_SCANCODE_A, 1, 1},
        {SDL_SCANCODE_Z, 1, 26},        {SDL_SCANCODE_A, 0, -1},
        {SDL_SCANCODE_1, 1, -1},        {SDL_SCANCODE_UP, 0, -1},
        {SDL_SCANCODE_ESCAPE, 1, 27},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keymap_code(c.key, c.ctrl), c.code)
            << SDL_GetScancodeName(c.key) << (c.ctrl ? " with Ctrl" : "");
}

// The cursor and editing keys and F1-F10 make 0 and their scan code; the
// keypad does only without Num Lock, and its - and + never.
TEST(PlatformSdlKeys, ExtendedKeystrokes)
{
    const struct {
        SDL_Scancode key;
        int numlock, scan;
    } cases[] = {
        {SDL_SCANCODE_UP, 0, 72},        {SDL_SCANCODE_UP, 1, 72},
        {SDL_SCANCODE_KP_8, 0, 72},      {SDL_SCANCODE_KP_8, 1, 0},
        {SDL_SCANCODE_KP_PERIOD, 0, 83}, {SDL_SCANCODE_KP_PERIOD, 1, 0},
        {SDL_SCANCODE_KP_MINUS, 0, 0},   {SDL_SCANCODE_KP_PLUS, 0, 0},
        {SDL_SCANCODE_HOME, 0, 71},      {SDL_SCANCODE_PAGEUP, 0, 73},
        {SDL_SCANCODE_END, 0, 79},       {SDL_SCANCODE_INSERT, 0, 82},
        {SDL_SCANCODE_DELETE, 0, 83},    {SDL_SCANCODE_F1, 0, 59},
        {SDL_SCANCODE_F10, 0, 68},       {SDL_SCANCODE_F11, 0, 0},
        {SDL_SCANCODE_A, 0, 0},          {SDL_SCANCODE_ESCAPE, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keymap_extended(c.key, c.numlock), c.scan)
            << SDL_GetScancodeName(c.key) << (c.numlock ? " with Num Lock" : "");
}

// What typed text becomes: printable ASCII as it is, the rest through code
// page 437, and what the code page lacks (or a control character) nothing.
TEST(PlatformSdlKeys, TypedTextToCodePage437)
{
    const struct {
        const char *utf8;
        std::vector<int> codes;
    } cases[] = {
        {"a", {'a'}},
        {"Zz 9:\\", {'Z', 'z', ' ', '9', ':', '\\'}},
        {"\xC3\xA9", {0x82}},                   // é
        {"\xC3\xBC\xC3\x9F", {0x81, 0xE1}},     // ü ß
        {"\xC2\xBD\xE2\x96\x91", {0xAB, 0xB0}}, // ½ ░
        {"\xCE\xA9", {0xEA}},                   // Ω
        {"a\xE2\x82\xAC"
         "b",
         {'a', 'b'}},                         // € is not in the code page
        {"\xE6\x97\xA5\xF0\x9F\x98\x80", {}}, // 日 and an emoji
        {"\t\x7F", {}},
        {"x\xC3", {'x'}}, // cut short: its bits give a control character
    };
    for (const auto &c : cases) {
        unsigned char out[32];
        int n = keymap_text(c.utf8, out, 32);
        EXPECT_EQ(std::vector<int>(out, out + n), c.codes) << c.utf8;
    }
}

TEST(PlatformSdlKeys, TypedTextStopsAtTheRoomGiven)
{
    unsigned char out[4] = {0, 0, 0, 0};
    EXPECT_EQ(keymap_text("abc", out, 2), 2);
    EXPECT_EQ(out[1], 'b');
    EXPECT_EQ(out[2], 0);
}
