// A real engine as the judge of a saved level: Debian's chocolate-doom plays a
// short demo of our own on the IWAD plus the PWAD.
#pragma once
#include <string>
#include <vector>

// The engine's binary, or empty when it is not installed.
std::string engine_path();

// A vanilla demo of `tics` tics of walking and turning on ExMy.
std::vector<unsigned char> engine_demo(int episode, int mission, int tics);

// Plays `tics` tics of walking and turning on ExMy with the PWAD loaded.
// Returns 1 when the engine timed the demo ("timed N gametics"), 0 when it
// refused; `log` receives its standard error.
int play_level(const std::string &iwad, const std::string &pwad, int episode, int mission, int tics,
               std::string &log);
