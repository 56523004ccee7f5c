// The 80x25 colour text screen: character and attribute cells that the
// program writes directly, the hardware cursor, console output and key reads.
#include "platform/console.h"
#include "platform/backend.h"
#include "platform/model.h"
#include <cstring>

// Two bytes per cell: the code page 437 character, then its attribute.
unsigned char text_cells[TEXT_COLS * TEXT_ROWS * 2];

// The hardware cursor's column and row.
int text_curx = 0, text_cury = 0;

// Bells sounded so far; tests count them.
long text_bells = 0;

// A blank screen: spaces, light grey on black.
void text_reset()
{
    for (int i = 0; i < TEXT_COLS * TEXT_ROWS; i++) {
        text_cells[2 * i] = ' ';
        text_cells[2 * i + 1] = 0x07;
    }
    text_curx = text_cury = 0;
    vid_changed = 1;
}

unsigned char *con_textmem()
{
    kit_enter();
    return text_cells;
}

void con_setcursor(int x, int y)
{
    kit_enter();
    text_curx = x < 0 ? 0 : x >= TEXT_COLS ? TEXT_COLS - 1 : x;
    text_cury = y < 0 ? 0 : y >= TEXT_ROWS ? TEXT_ROWS - 1 : y;
    vid_changed = 1;
}

// Past the last row everything moves up a row and a blank row appears.
static void newline()
{
    text_curx = 0;
    if (text_cury < TEXT_ROWS - 1) {
        text_cury++;
        return;
    }
    std::memmove(text_cells, text_cells + TEXT_COLS * 2, (TEXT_ROWS - 1) * TEXT_COLS * 2);
    for (int c = 0; c < TEXT_COLS; c++) {
        text_cells[((TEXT_ROWS - 1) * TEXT_COLS + c) * 2] = ' ';
        text_cells[((TEXT_ROWS - 1) * TEXT_COLS + c) * 2 + 1] = 0x07;
    }
}

// Characters take the attribute already in their cell.  A line feed starts
// the next line at its first column, as the C library's text output does.
void con_write(const char *text)
{
    kit_enter();
    for (const char *p = text; *p; p++) {
        unsigned char ch = (unsigned char)*p;
        if (ch == '\r') {
            text_curx = 0;
        } else if (ch == '\n') {
            newline();
        } else if (ch == '\b') {
            if (text_curx > 0)
                text_curx--;
        } else if (ch == 7) {
            text_bells++;
            be_beep();
        } else {
            text_cells[(text_cury * TEXT_COLS + text_curx) * 2] = ch;
            if (++text_curx == TEXT_COLS)
                newline();
        }
    }
    vid_changed = 1;
}

int con_getkey()
{
    kit_enter();
    kit_read(BE_GETKEY, 0);
    kit_waitkey();
    return key_take();
}
