// The fuzz targets' failure report and input decoding.
#include "check.hpp"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

// Reports a failed check on stderr and aborts, and builds a single's bit pattern from the first
// input bytes.
std::string hexBytes(const std::uint8_t* data, std::size_t size) {
    std::string hex;
    char byte[4];
    // Shows at most 256 bytes; the dots appear only when some were cut.
    for (std::size_t i = 0; i < size && i < 256; ++i) {
        std::snprintf(byte, sizeof byte, "%02X", data[i]);
        hex += byte;
    }
    return size > 256 ? hex + "..." : hex;
}

}  // namespace

void fail(const char* what, const std::uint8_t* data, std::size_t size, const std::string& detail) {
    std::fprintf(stderr, "\nFAILED: %s\n  input (%zu bytes): %s\n  %s\n", what, size, hexBytes(data, size).c_str(),
                 detail.c_str());
    std::abort();
}

std::uint32_t singleBitsOf(const std::uint8_t* data, std::size_t size) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i) {
        // Bytes 00 00 80 3F give 3F800000, the single 1.0; an empty input gives 0.
        bits |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    }
    return bits;
}

}  // namespace fuzz
