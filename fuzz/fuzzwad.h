// What the fuzz targets share beyond the test support: a private scratch
// folder as the current directory, the input written there as a file, and
// checks on what loaded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Once, from LLVMFuzzerInitialize: a fresh folder (in memory when /dev/shm
// is there), removed again at exit.
void fuzz_enter_scratch();
// The input as a file; a write that fails ends the run.
void fuzz_write(const char *name, const uint8_t *data, size_t size);
// Every byte of the ten arrays of map, after checking each count; a count
// that does not fit the rules aborts.
std::vector<unsigned char> fuzz_level_bytes();
