// Scan codes of the keys the editor tests as held (fg_kbtest), while the
// kit's keyboard handler is on.  They are key positions, not characters:
// KEY_W is the key where a US keyboard has its W.
#pragma once

constexpr int KEY_ESC = 1;
constexpr int KEY_W = 17;
constexpr int KEY_CTRL = 29;
constexpr int KEY_ALT = 56;
constexpr int KEY_F9 = 67;
// The handler reports codes 1 to NUMSCANS - 1.
constexpr int NUMSCANS = 128;
