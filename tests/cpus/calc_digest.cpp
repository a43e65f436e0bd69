// Runs every calculator operation over a fixed large input set and prints one digest of all output bits, so that
// builds for different CPUs can be compared by a single line.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calibration.hpp"
#include "calc/conversion.hpp"

namespace {

// 64-bit FNV-1a over the outputs' bytes, least significant byte first whatever the CPU's byte order.
class Digest {
public:
    void addByte(std::uint8_t byte) {
        hash_ = (hash_ ^ byte) * prime;
    }
    void add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) addByte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void add(float value) { add(std::bit_cast<std::uint32_t>(value), 4); }
    void add(double value) { add(std::bit_cast<std::uint64_t>(value), 8); }
    void add(std::int32_t value) { add(static_cast<std::uint32_t>(value), 4); }
    void add(std::string_view text) {
        for (const char c : text) addByte(static_cast<std::uint8_t>(c));
        addByte(0);  // ends the text, so that "1" "23" differs from "12" "3"
    }
    std::uint64_t value() const { return hash_; }

private:
    static constexpr std::uint64_t offsetBasis = 0xCBF29CE484222325;
    static constexpr std::uint64_t prime = 0x100000001B3;
    std::uint64_t hash_ = offsetBasis;
};

struct Part {
    const char* name;
    std::uint64_t outputs;
    std::uint64_t digest;
};

constexpr std::int32_t highestPlainObjective = 1'000'000;

// Every objective from -1,000,000 to 1,000,000 but 0, and the ends of the 32-bit range, in each state a user can
// reach: before any pick, after each row's pick, after a first pick of no row. Both results, and the text of the
// calibration result as the window shows it.
Part formulas() {
    const std::optional<std::int32_t> firstPicks[] = {std::nullopt, 0, 1, 2, 3, -1};
    std::vector<std::int32_t> objectives;
    for (std::int32_t o = 1; o <= highestPlainObjective; ++o) {
        objectives.push_back(o);
        objectives.push_back(-o);
    }
    for (const std::int32_t o : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                                 518830247, 1037660494, 1114557055, 2075320988}) {
        objectives.push_back(o);
    }
    Digest digest;
    std::uint64_t outputs = 0;
    for (const auto& pick : firstPicks) {
        calc::CalibrationState state;
        state.seedDefaults(4.0);
        if (pick) state.selectResolution(*pick);
        for (const std::int32_t objective : objectives) {
            state.setObjective(objective);
            state.computeResults();
            digest.add(state.unitResult);
            digest.add(state.calibrationResult);
            digest.add(calc::realToText(state.calibrationResult));
            outputs += 3;
        }
    }
    return {"computeResults", outputs, digest.value()};
}

// Every 4093rd bit pattern from 0 (a prime stride, so it meets every exponent, both signs, subnormals and NaNs),
// and every single around 1e-39 to 1e-38, where the multiples of 1e-44 give way to six digits.
Part realToText() {
    Digest digest;
    std::uint64_t outputs = 0;
    const auto take = [&](std::uint32_t bits) {
        digest.add(calc::realToText(std::bit_cast<float>(bits)));
        ++outputs;
    };
    for (std::uint64_t bits = 0; bits <= std::numeric_limits<std::uint32_t>::max(); bits += 4093) {
        take(static_cast<std::uint32_t>(bits));
    }
    for (std::uint32_t bits = 0x000A'0000; bits < 0x0080'0000; bits += 7) take(bits);
    return {"realToText", outputs, digest.value()};
}

// The full-width GBK form of an ASCII text: each printable character as 0xA3 and its code plus 0x80.
std::string fullWidth(std::string_view ascii) {
    std::string text;
    for (const char c : ascii) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x21 && code <= 0x7E) {
            text += static_cast<char>(0xA3);
            text += static_cast<char>(code + 0x80);
        } else {
            text += c;
        }
    }
    return text;
}

// Texts of up to 16 significant digits times a power of ten of at most 22, the case some libraries round twice.
std::vector<std::string> shortDecimals() {
    std::mt19937_64 random(53);  // the engine's sequence is fixed by the standard
    std::vector<std::string> texts;
    for (int i = 0; i < 100'000; ++i) {
        std::string digits = std::to_string(random() % (std::uint64_t{1} << 53));
        digits.resize(std::min<std::size_t>(digits.size(), 1 + random() % 16));
        const int exponent = static_cast<int>(random() % 45) - 22;
        texts.push_back(digits + "e" + std::to_string(exponent));
    }
    return texts;
}

// The corpus texts and the short decimals, as typed and in full-width forms: the double and its 32-bit truncation.
std::optional<Part> textToNumber(const char* corpusPath) {
    std::ifstream file(corpusPath);
    if (!file) return std::nullopt;
    std::vector<std::string> texts;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        texts.push_back(line.substr(0, line.find('\t')));
    }
    for (std::string& text : shortDecimals()) texts.push_back(std::move(text));
    Digest digest;
    std::uint64_t outputs = 0;
    for (const std::string& text : texts) {
        for (const std::string& form : {text, fullWidth(text)}) {
            const double value = calc::textToNumber(form);
            digest.add(value);
            digest.add(calc::truncateToInt32(value));
            outputs += 2;
        }
    }
    return Part{"textToNumber", outputs, digest.value()};
}

// The expected output, when a file of it is given: all of it must match, so a part that differs shows which.
std::optional<std::string> readAll(const char* path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: calc_digest DECIMAL-CORPUS.tsv [EXPECTED-OUTPUT]\n";
        return 2;
    }
    calc::resetFloatingPointUnit();
    const std::optional<Part> texts = textToNumber(argv[1]);
    if (!texts) {
        std::cerr << "calc_digest: cannot read " << argv[1] << '\n';
        return 2;
    }
    const std::array<Part, 3> parts = {formulas(), realToText(), *texts};
    Digest all;
    std::string output;
    char line[96];
    for (const Part& part : parts) {
        std::snprintf(line, sizeof line, "%-14s %9llu outputs  %016llx\n", part.name,
                      static_cast<unsigned long long>(part.outputs), static_cast<unsigned long long>(part.digest));
        output += line;
        all.add(part.digest, 8);
    }
    std::snprintf(line, sizeof line, "%-14s %9s          %016llx\n", "all", "", static_cast<unsigned long long>(all.value()));
    output += line;
    std::cout << output;
    if (argc == 3) {
        const std::optional<std::string> expected = readAll(argv[2]);
        if (!expected) {
            std::cerr << "calc_digest: cannot read " << argv[2] << '\n';
            return 2;
        }
        if (output != *expected) {
            std::cout << "differs from " << argv[2] << ", which holds:\n" << *expected;
            return 1;
        }
        std::cout << "equal to " << argv[2] << '\n';
    }
    return 0;
}
