// The 80x25 colour text screen and the keyboard as the level screen sees them:
// 4000 bytes of character/attribute cells written directly, a hardware cursor,
// console output at the cursor, and key reads without echo.
#pragma once

// The text video memory: row r, column c is at byte r * 160 + c * 2.
unsigned char *con_textmem();

// Places the hardware cursor at column x, row y.
void con_setcursor(int x, int y);

// Writes text at the cursor without touching attributes; handles CR, LF,
// backspace and the bell (character 7).
void con_write(const char *text);

// Reads one key without echo: its character code, or 0 followed (on the next
// call) by the scan code of an extended key.
int con_getkey();
