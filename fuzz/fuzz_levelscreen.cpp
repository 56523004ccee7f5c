// kaz.inf and the level screen's key reader: the input is kaz.inf, whose
// first line is the location, and the bytes after that line are typed on the
// level screen (0 and the next byte make an extended key).  At every wait the
// screen must be the level screen's image with the location in its field,
// the highlight on a level and the error box, if any, over the help lines.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/fuzzwad.h"
#include "menu/levelscreen.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "support/fixture.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_enter_scratch();
    std::filesystem::copy_file(objects_dat_path(), "OBJECTS.DAT");
    return 0;
}

namespace {

constexpr int FIELDROW = 18, FIELDCOL = 25, FIELDLEN = 45;

bool highlit(int row, int col)
{
    return row == yc() && col >= xc() && col < xc() + 20;
}

void checkscreen()
{
    size_t n = strlen(wadloc);
    if (n > FIELDLEN || ep < 1 || ep > 3 || miss < 1 || miss > 9)
        abort();
    const unsigned char *cells = hl_text();
    bool errorbox = memcmp(cells + 22 * 160, BADWADLOC, sizeof BADWADLOC) == 0;
    for (int row = 0; row < 25; row++)
        for (int col = 0; col < 80; col++) {
            int at = (row * 80 + col) * 2;
            if (errorbox && row >= 22)
                continue;
            unsigned char ch = KAZMENU[at], attr = KAZMENU[at + 1];
            if (row == FIELDROW && col >= FIELDCOL && col < FIELDCOL + FIELDLEN) {
                size_t i = col - FIELDCOL;
                ch = i < n ? (unsigned char)wadloc[i] : ' ';
            }
            if (cells[at] != ch ||
                (cells[at + 1] != attr && !(highlit(row, col) && cells[at + 1] == 0x0F)))
                abort();
        }
    int x, y;
    hl_textcursor(&x, &y);
    if (x != FIELDCOL + (int)n || y != FIELDROW)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write("kaz.inf", data, size);
    const uint8_t *eol = (const uint8_t *)memchr(data, '\n', size);
    std::string keys = eol ? std::string((const char *)eol + 1, data + size - eol - 1) : "";
    hl_reset();
    int idles = 0;
    hl_on_idle([&] {
        // A location that opens a level: the editor is left with Esc.
        if (fg_getmode() != 3) {
            hl_press_key(1);
            return;
        }
        checkscreen();
        if (++idles > 1000)
            abort();
        hl_step step;
        step.typed = idles == 1 ? keys : "\x1b";
        hl_queue(step);
    });
    if (kazmain() != 0)
        abort();
    hl_on_idle(nullptr);
    return 0;
}
