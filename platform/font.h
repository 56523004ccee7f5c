// The code page 437 fonts, generated at build time from Debian's console
// fonts (tools/mkfont.cpp): one byte per glyph row, most significant bit
// leftmost.
#pragma once

extern const unsigned char font8x8[256][8];     // the graphics mode's characters
extern const unsigned char font8x16[256][16];   // the text screen's characters
extern const unsigned short cp437_unicode[256]; // what each character stands for
