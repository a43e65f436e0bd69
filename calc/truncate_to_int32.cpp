// The objective's integer conversion: a double truncated toward zero to 64 bits, then its low 32 bits.
#include "calc/conversion.hpp"

#include <cstdint>

namespace calc {

std::int32_t truncateToInt32(double value) {
    constexpr double twoTo63 = 9223372036854775808.0;
    if (!(value > -twoTo63 && value < twoTo63)) {  // NaN, infinities and magnitudes from 2^63 on
        return 0;
    }
    const auto truncated = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(truncated)));
}

}  // namespace calc
