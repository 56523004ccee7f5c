// What the kit's model asks of the backend that shows the picture and
// delivers input: the SDL window, or the scripted driver of the tests.  Each
// backend defines all of these; the choice is made at link time.
#pragma once

// Input reads, named so that a scripted driver can tell which call polled.
enum be_read { BE_MOUSEPOS, BE_KBTEST, BE_INTKEY, BE_GETKEY };

// Makes the display ready, or prints why it cannot be and ends the program
// with exit code 1.  Called by the first kit or console call; on success it
// sets kit_ready.
void be_open();
extern int kit_ready;

// Brings the input state up to date before an input read; arg is the scan
// code of fg_kbtest.
void be_poll(be_read call, int arg);

// Returns when the keystroke buffer holds something.
void be_waitkey();

// Waits that many ticks of the PC clock.
void be_waitfor(int ticks);

// Sounds the bell.
void be_beep();

// The shown window or the pointer was moved by the program; the system
// pointer follows the page pixel it is over.
void be_viewmoved();

// A file was written whole at path (the PWAD, kaz.inf); a backend that keeps
// files in storage of its own makes them lasting there.
void be_filewritten(const char *path);
