// The mouse as the program sees it: a position in page coordinates kept
// within limits, two buttons, and a masked cursor shown over the picture.
#include "platform/backend.h"
#include "platform/fg.h"
#include "platform/model.h"
#include <cstring>

// A pointing device is there unless a test says otherwise.
int mouse_present = 1;

// Position in page coordinates and the button bits (bit 0 left, bit 1 right).
int mouse_x = VIEW_W / 2, mouse_y = VIEW_H / 2, mouse_buttons = 0;

// The rectangle the position is kept in, edges included.
int mouse_minx = 0, mouse_maxx = VIEW_W - 1, mouse_miny = 0, mouse_maxy = VIEW_H - 1;

// Whether the cursor is composed over the picture.
int mouse_visible = 0;

// The cursor: AND mask then XOR mask, 16 rows each, most significant bit
// leftmost; and the pixel of it that marks the position.  An arrow until the
// program sets its own.
static const unsigned short arrow_masks[32] = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF,
    0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F, 0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
    0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};
unsigned short mouse_masks[32];
int mouse_hotx = 0, mouse_hoty = 0;

static void mouse_defaults()
{
    mouse_minx = pan_x;
    mouse_maxx = pan_x + VIEW_W - 1;
    mouse_miny = pan_y;
    mouse_maxy = pan_y + VIEW_H - 1;
    mouse_x = (mouse_minx + mouse_maxx + 1) / 2;
    mouse_y = (mouse_miny + mouse_maxy + 1) / 2;
    mouse_visible = 0;
    std::memcpy(mouse_masks, arrow_masks, sizeof mouse_masks);
    mouse_hotx = mouse_hoty = 0;
}

void mouse_reset()
{
    mouse_present = 1;
    mouse_buttons = 0;
    mouse_defaults();
}

void mouse_place(int x, int y)
{
    mouse_x = x < mouse_minx ? mouse_minx : x > mouse_maxx ? mouse_maxx : x;
    mouse_y = y < mouse_miny ? mouse_miny : y > mouse_maxy ? mouse_maxy : y;
}

// Resets the driver: the cursor hidden, the arrow shape, the position in the
// middle of the shown window.  Two buttons.
int fg_mouseini()
{
    kit_enter();
    if (!mouse_present)
        return -1;
    mouse_defaults();
    vid_changed = 1;
    be_viewmoved();
    return 2;
}

void fg_mousefin()
{
    kit_enter();
    mouse_visible = 0;
    vid_changed = 1;
}

void fg_mousevis(int visible)
{
    kit_enter();
    mouse_visible = visible != 0;
    vid_changed = 1;
}

void fg_mousepos(int *x, int *y, int *buttons)
{
    kit_enter();
    kit_read(BE_MOUSEPOS, 0);
    *x = mouse_x;
    *y = mouse_y;
    *buttons = mouse_buttons;
    mq_seen();
}

void fg_mouselim(int minx, int maxx, int miny, int maxy)
{
    kit_enter();
    mouse_minx = minx < maxx ? minx : maxx;
    mouse_maxx = minx < maxx ? maxx : minx;
    mouse_miny = miny < maxy ? miny : maxy;
    mouse_maxy = miny < maxy ? maxy : miny;
    mouse_place(mouse_x, mouse_y);
    vid_changed = 1;
}

void fg_mousemov(int x, int y)
{
    kit_enter();
    mouse_place(x, y);
    mq_drop_moves();
    vid_changed = 1;
    be_viewmoved();
}

void fg_mouseptr(const unsigned short *masks, int hotx, int hoty)
{
    kit_enter();
    std::memcpy(mouse_masks, masks, sizeof mouse_masks);
    mouse_hotx = hotx;
    mouse_hoty = hoty;
    vid_changed = 1;
}
