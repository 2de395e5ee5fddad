#pragma once
// The entry points every reader target defines: libFuzzer calls them in the fuzzing build,
// the replay program of the normal build calls them on every saved input.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione);

// Stops the run the way a sanitizer finding does, so that a broken invariant is saved as a
// crash input too.
[[noreturn]] inline void Violazione() {
    __builtin_trap();
}
