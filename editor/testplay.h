// Test-play: the open level, as it is now, played in a DOOM engine.
#pragma once

// Plays the level named level (E1M1 to E3M9) and returns when the engine
// has ended; shows "No Game Engine Found" when there is none to start.
void testplay(const char *level);

// Removes the temporary PWAD and folder of a test-play still running; the
// program is about to end.
void endtestplay();
