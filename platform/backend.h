// What the kit's model asks of the backend that shows the picture and
// delivers input: the SDL window, the browser page, or the scripted driver of
// the tests.  Each backend defines all of these; the choice is made at link
// time.
//
// The rules of input live in the model (poll.cpp), once for every backend:
// which reads are polls, when a poll may wait and for how long, what a
// termination request does.  A backend only brings in what arrived, shows the
// picture and waits:
//
//   poll:      be_pump; if it brought nothing new, be_wait(limit), be_pump
//   not a poll (the reads of several keys in one pass, fg_intkey): be_peek
//   con_getkey with an empty buffer: polls until a keystroke is there
//   fg_waitfor: be_waitfor
#pragma once

// Input reads, named so that a scripted driver can tell which call polled.
enum be_read { BE_MOUSEPOS, BE_KBTEST, BE_INTKEY, BE_GETKEY };

// Makes the display ready, or prints why it cannot be and ends the program
// with exit code 1.  Called by the first kit or console call; on success it
// sets kit_ready.
void be_open();
extern int kit_ready;

// A poll, named by the read that made it (arg: fg_kbtest's scan code).
// Hands what arrived since the last one to the modelled devices (key_down,
// key_up, key_stroke, key_push_front, mq_move, mq_button, then mq_apply) and
// shows the picture if it changed.  Non-zero when anything new arrived: an
// event, or a pointer event handed on by mq_apply.  The test driver consumes
// one step of its script here and always reports something new.
int be_pump(be_read call, int arg);

// An input read that is not a poll: it sees the state the last poll brought.
// A window does nothing; the test driver counts these, so that a program that
// never polls ends with a report instead of hanging.
void be_peek(be_read call, int arg);

// Sleeps until an input event arrives, a termination request comes
// (terminate.h), or ms milliseconds pass; ms < 0 is no limit.  The backend
// wakes earlier only for what it shows that changes on its own: a changed
// picture waiting for the display's next refresh, the blinking text screen,
// the bell's device to close.  Called only after be_pump found nothing new;
// the model calls be_pump again after it.
void be_wait(int ms);

// Waits that many ticks of the PC clock (18.2 a second), the display live
// meanwhile; returns early once a termination request has come.
void be_waitfor(int ticks);

// Sounds the bell.
void be_beep();

// The shown window or the pointer was moved by the program; the system
// pointer follows the page pixel it is over.
void be_viewmoved();

// A file was written whole at path (the PWAD, kaz.inf); a backend that keeps
// files in storage of its own makes them lasting there.  0 when that storage
// refused them (full, or not allowed): the folder then holds its previous
// files again, and the write counts as failed.  A file whose failure goes
// unmentioned (heed 0) need not hold the program up: the backend may finish
// storing it after returning 1, and a refusal then leaves the folder as it is.
int be_filewritten(const char *path, int heed);
