// What the fuzz targets share besides the reference library: the single an input stands for, and the failure
// report that libFuzzer keeps the input of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Prints what failed, the input bytes in hex and the detail, then aborts (libFuzzer keeps the input).
[[noreturn]] void fail(const char* what, const std::uint8_t* data, std::size_t size, const std::string& detail);

// The single a fuzz input stands for: its first four bytes, little-endian, missing bytes zero.
std::uint32_t singleBitsOf(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz

#define FUZZ_CHECK(condition, data, size, detail)                      \
    do {                                                               \
        if (!(condition)) fuzz::fail(#condition, data, size, detail);  \
    } while (false)
