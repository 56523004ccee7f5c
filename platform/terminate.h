// Termination requests: SIGTERM (a desktop session ending, a service manager
// stopping the program), SIGINT (Ctrl+C in the terminal that started it) and
// SIGHUP (that terminal closed).  The program ends at its next input read or
// wait, on the main thread: the hook runs first (the editor saves an unsaved
// level there), then the text screen comes back and the program ends with
// exit code 0.  A signal that was ignored when the program started (nohup, a
// background job) stays ignored.
#pragma once

// The hook run before ending; nullptr for none.  Also starts listening.
void term_sethook(void (*hook)());

// Installs the signal handlers, once; the backends call it when they open.
void term_listen();

// Non-zero once a request has come.
int term_requested();

// A descriptor that becomes readable when a request comes, for a backend
// whose wait cannot be interrupted by the signal itself; -1 when there is none.
int term_fd();

// Ends the program if a request has come: the model calls it after every
// input read and wait.  Runs the hook only once, even when the hook itself
// reads input.
void term_check();
