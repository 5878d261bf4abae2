#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The entry points libFuzzer calls.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

/** A broken invariant is a finding: say which, and abort so that the fuzzer keeps the input. */
#define FUZZ_CHECK(condition) \
    do { if (! (condition)) { std::fprintf (stderr, "invariant broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); std::abort(); } } while (false)
