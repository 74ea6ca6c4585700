#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What every fuzz target defines; libFuzzer, or our own driver without it, calls it on each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// A broken promise ends the run as a crash, which the fuzzer reports with the input that broke it.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
