// Termination requests: SIGTERM (a desktop session ending, a service manager
// stopping the program), SIGINT (Ctrl+C in the terminal that started it) and
// SIGHUP (that terminal closed).  The program ends at its next input read or
// wait, on the main thread: the hook runs first (the editor saves an unsaved
// level there), then the text screen comes back and the program ends with
// exit code 0, or 1 when the hook could not do its work (an edit that could
// not be saved is a failure, not a clean end).  A signal that was ignored when the program started
// (nohup, a background job) stays ignored.
#pragma once

// The hook run before ending, 1 when it did its work; nullptr for none.
// Also starts listening.
void term_sethook(int (*hook)());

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
