// Times textToNumber and realToText against the libraries a C++ programmer would pick instead, in one process on
// the same inputs: rounds of every function on every input set, the functions' order turned by one each round.
//   bench_conversion [--rounds N]    one row per set, function and round: "time SET FUNCTION ROUND NS-PER-CALL"
//   bench_conversion --instructions  one pass of each, marked for callgrind ("calls SET FUNCTION CALLS")
// bench/conversion_table.py runs it in several pinned processes and under callgrind, and writes the tables.
#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <double-conversion/double-conversion.h>
#include <fast_float/fast_float.h>
#include <fmt/format.h>

#if ORVANTA_HAVE_CALLGRIND
#include <valgrind/callgrind.h>
#endif

#include "calc/conversion.hpp"

namespace {

// What every measured call feeds, so that no call can be left out.
std::uint64_t sink = 0;

// ---- The inputs -------------------------------------------------------------------------------------------------

std::vector<std::string> corpusTexts() {
    // A corpus that cannot be opened ends the program with status 1 instead of yielding an empty
    // set, whose time per call would divide by zero.
    std::ifstream file(ORVANTA_DECIMAL_CORPUS);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", ORVANTA_DECIMAL_CORPUS);
        std::exit(1);
    }
    std::vector<std::string> texts;
    for (std::string line; std::getline(file, line);) {
        // Only the field before the first tab is kept: "12.5", a tab and a note give "12.5". A
        // line without a tab is kept whole, because substr then gets npos as its length.
        if (!line.empty() && line[0] != '#') texts.push_back(line.substr(0, line.find('\t')));
    }
    return texts;
}

// What a user types into the objective box: 1 to 6 digits, up to 4 of them after a point.
std::vector<std::string> typedTexts() {
    // The seed is fixed, so each process that runs the benchmark times the same texts; the other
    // generators keep their own fixed seeds for the same reason.
    std::mt19937 random(4);
    std::vector<std::string> texts;
    for (int i = 0; i < 4096; ++i) {
        const int digits = 1 + static_cast<int>(random() % 6);
        // At most digits - 1 digits go after the point, so at least one stands before it. With
        // digits 5 and fraction 2 the point is added before index 3, as in "123.45". A fraction of
        // 0 gives no point.
        const int fraction = std::min(digits - 1, static_cast<int>(random() % 5));
        std::string text;
        for (int d = 0; d < digits; ++d) {
            if (d == digits - fraction && fraction > 0) text += '.';
            // The first digit is drawn from 1 to 9, so no text starts with a zero.
            text += static_cast<char>('0' + (d == 0 ? 1 + random() % 9 : random() % 10));
        }
        texts.push_back(text);
    }
    return texts;
}

// The same texts in the GBK full-width forms: each character as 0xA3 and its code plus 0x80.
std::vector<std::string> fullWidthTexts(const std::vector<std::string>& ascii) {
    std::vector<std::string> texts;
    for (const std::string& text : ascii) {
        std::string wide;
        for (const char c : text) {
            wide += '\xA3';
            // '5' is 0x35 and becomes the pair 0xA3 0xB5, so "12.5" grows from 4 to 8 bytes.
            // foldThenFastFloat undoes exactly this step.
            wide += static_cast<char>(static_cast<unsigned char>(c) + 0x80);
        }
        texts.push_back(wide);
    }
    return texts;
}

// Typed mantissas with an exponent, inside the double range or beyond it on either side.
std::vector<std::string> withExponents(const std::vector<std::string>& mantissas, bool beyond) {
    std::mt19937 random(5);
    std::vector<std::string> texts;
    for (const std::string& m : mantissas) {
        const bool negative = random() % 2 != 0;
        // The mantissas from typedTexts lie between 1 and 999999. With an exponent up to 290
        // either way they stay inside the double range; from 400 on they overflow or, with the
        // minus sign, fall below the smallest subnormal.
        const unsigned magnitude = beyond ? 400 + random() % 600 : 1 + random() % 290;
        texts.push_back(m + (negative ? "e-" : "e+") + std::to_string(magnitude));
    }
    return texts;
}

// Long but typable texts, pasted: 100 to 800 digits each, inside the range or beyond it.
std::vector<std::string> longTexts(bool beyond) {
    std::mt19937 random(2);
    std::vector<std::string> texts;
    for (int i = 0; i < 256; ++i) {
        std::string text(100 + random() % 700, '0');
        for (char& c : text) c = static_cast<char>('0' + random() % 10);
        text[0] = static_cast<char>('1' + random() % 9);
        // The point overwrites a character, so the length stays as drawn, and it may land
        // anywhere, the first place included.
        text[random() % text.size()] = '.';
        const unsigned exponent = static_cast<unsigned>(random() % 300);
        // Beyond the range, odd entries get a plus exponent and even ones a minus. At most 799
        // characters precede the exponent, so the mantissa is below 1e799 and even e-2000 leaves
        // it far below the smallest double.
        texts.push_back(text + (beyond ? (i % 2 != 0 ? "e+" + std::to_string(1200 + exponent)
                                                     : "e-" + std::to_string(2000 + exponent))
                                       : "e-" + std::to_string(exponent)));
    }
    return texts;
}

// A pasted megabyte: one number of a million digits.
std::vector<std::string> megabyteTexts() {
    std::mt19937 random(1);
    std::string digits(1'000'000, '0');
    for (char& c : digits) c = static_cast<char>('0' + random() % 10);
    digits[0] = '3';
    // The point replaces the second digit, so the text begins "3." and is still 1,000,000
    // characters long. As the set has one entry, its time per call is the time for the whole text.
    digits[1] = '.';
    return {digits};
}

// Draws bit patterns, not values, so small and large exponents come up equally often. Patterns
// with all exponent bits set are infinities or NaNs; they are drawn again until 4096 finite values
// are found.
std::vector<float> randomFiniteSingles() {
    std::mt19937 random(3);
    std::vector<float> values;
    while (values.size() < 4096) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(v)) values.push_back(v);
    }
    return values;
}

std::vector<float> workedSingles() {
    // Given as bit patterns, the values reach the writers exactly, with no decimal literal rounded
    // on the way.
    constexpr std::uint32_t patterns[] = {
        0x00000000, 0x80000000, 0x3F800000, 0x3F000000, 0x3DCCCCCD, 0x3EAAAAAB, 0x4081F301, 0x420CB5ED, 0xC20CB5ED,
        0x4640E6B6, 0x3F820000, 0x48FE38D0, 0x47F12000, 0x47C34FFA, 0x497423F0, 0x497423F8, 0x49742450, 0xC996B438,
        0x38D1B717, 0x3A800000, 0x3727C5AC, 0x377BA882, 0x338CB5ED, 0x7F7FFFFF, 0x00800000, 0x00000005, 0x00000003,
    };
    std::vector<float> values;
    for (const std::uint32_t p : patterns) values.push_back(std::bit_cast<float>(p));
    return values;
}

std::vector<float> subnormalSingles() {
    std::mt19937 random(6);
    std::vector<float> values;
    for (int i = 0; i < 4096; ++i) {
        // The + 1 keeps zero out of the set; the second draw sets the sign bit for about half of
        // the values.
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random() % 0x800000 + 1) |
                                              (random() % 2 != 0 ? 0x80000000u : 0u)));
    }
    return values;
}

// ---- The functions ----------------------------------------------------------------------------------------------

std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// The result goes into sink as its bit pattern. Integer addition wraps harmlessly, whereas in a
// sum of doubles one infinity or NaN from the out-of-range texts would swallow the results after
// it.
void ours(const std::string& text) { sink += bitsOf(calc::textToNumber(text)); }

void fastFloat(const std::string& text) {
    double value = 0.0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    sink += bitsOf(value);
}

// std::from_chars leaves value untouched when the text is out of range, so the initial 0.0 is what
// reaches sink for such texts. The error code is not looked at.
void fromChars(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    sink += bitsOf(value);
}

// strtod needs the terminating null that c_str() gives and reads the decimal point of the current
// locale. The program never calls setlocale, so that is the "C" locale's '.'.
void strtodCall(const std::string& text) { sink += bitsOf(std::strtod(text.c_str(), nullptr)); }

void doubleConversion(const std::string& text) {
    // Built once, on the first call. The warming pass in main makes that call, so the timed
    // samples hold conversions and not the converter's construction.
    static const double_conversion::StringToDoubleConverter converter(
        double_conversion::StringToDoubleConverter::ALLOW_TRAILING_JUNK, 0.0, 0.0, nullptr, nullptr);
    int used = 0;
    sink += bitsOf(converter.StringToDouble(text.data(), static_cast<int>(text.size()), &used));
}

// The least a full-width reader does: each 0xA3 pair folded into a buffer on the stack, then fast_float.
void foldThenFastFloat(const std::string& text) {
    char folded[256];
    std::size_t length = 0;
    // The length test bounds the write into folded. The typed texts fold to at most 7 characters,
    // six digits and a point, so the buffer is never filled by them.
    for (std::size_t i = 0; i < text.size() && length < sizeof folded; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            folded[length++] = text[i];
        } else if (byte == 0xA3 && i + 1 < text.size()) {
            // The ++i takes the pair's second byte, so the loop moves on by two: 0xA3 0xB5 becomes
            // 0x35, '5'. The test for i + 1 above keeps a lone 0xA3 at the end from being read as
            // a pair.
            folded[length++] = static_cast<char>(static_cast<unsigned char>(text[++i]) - 0x80);
        } else {
            break;
        }
    }
    double value = 0.0;
    fast_float::from_chars(folded, folded + length, value);
    sink += bitsOf(value);
}

// Uses both the length and the first character, so neither the end pointer nor the written text
// can be dropped. The text must not be empty, because *first is read.
void sinkText(const char* first, const char* last) {
    sink += static_cast<std::uint64_t>(last - first) + static_cast<unsigned char>(*first);
}

void oursText(float value) {
    // The std::string's making and destruction are part of the measured call; the other writers
    // fill a buffer on the stack.
    const std::string text = calc::realToText(value);
    sinkText(text.data(), text.data() + text.size());
}

void toChars(float value) {
    char buffer[32];
    // General format with precision 6 is the counterpart of "%.6g" in snprintfText. The longest
    // such text of a single, as "-1.17549e-38", has 12 characters, so 32 bytes suffice.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    sinkText(buffer, result.ptr);
}

void fmtText(float value) {
    char buffer[32];
    const auto result = fmt::format_to_n(buffer, sizeof buffer, "{:.6g}", value);
    sinkText(buffer, result.out);
}

void doubleConversionText(float value) {
    static const double_conversion::DoubleToStringConverter converter(
        double_conversion::DoubleToStringConverter::NO_FLAGS, "inf", "nan", 'e', -4, 6, 0, 0);
    char buffer[32];
    double_conversion::StringBuilder builder(buffer, sizeof buffer);
    converter.ToPrecision(static_cast<double>(value), 6, &builder);
    // The position has to be read before Finalize, which adds the terminating null and closes the
    // builder.
    const int length = builder.position();
    sinkText(buffer, buffer + length);
    builder.Finalize();
}

void snprintfText(float value) {
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
    sinkText(buffer, buffer + length);
}

// ---- The runs ---------------------------------------------------------------------------------------------------

struct Function {
    const char* name;
    std::function<void(std::size_t)> call;  // one call on the i-th input
};

struct Set {
    const char* name;
    std::size_t size;
    // The order matters: main times functions.front() to choose repeats for the whole set.
    std::vector<Function> functions;  // ours first
    long repeats = 1;                 // passes over the set in one timed sample
};

template <typename Input>
std::vector<Function> over(const std::vector<Input>& inputs,
                           std::initializer_list<std::pair<const char*, void (*)(const Input&)>> functions) {
    std::vector<Function> result;
    for (const auto& [name, f] : functions) {
        // The closure holds a reference to inputs, not a copy, so the vector must outlive the Set;
        // main keeps its vectors static. The call through std::function costs each measured
        // function the same.
        result.push_back({name, [&inputs, f](std::size_t i) { f(inputs[i]); }});
    }
    return result;
}

// A separate function because the writers take a float by value, which does not match the const
// Input& signature that over expects.
std::vector<Function> overSingles(const std::vector<float>& inputs,
                                  std::initializer_list<std::pair<const char*, void (*)(float)>> functions) {
    std::vector<Function> result;
    for (const auto& [name, f] : functions) {
        result.push_back({name, [&inputs, f](std::size_t i) { f(inputs[i]); }});
    }
    return result;
}

// Returns the time of all passes together, loop and std::function calls included; main divides it
// by the number of calls.
double secondsOf(const Set& set, const Function& f, long repeats) {
    const auto start = std::chrono::steady_clock::now();
    for (long r = 0; r < repeats; ++r) {
        for (std::size_t i = 0; i < set.size; ++i) f.call(i);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 11;
    bool instructions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A "--rounds" without a number after it falls through to the usage line and status 2.
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else if (arg == "--instructions") {
            instructions = true;
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N | --instructions]\n", argv[0]);
            return 2;
        }
    }

    using Text = const std::string&;
    static const std::vector<std::string> corpus = corpusTexts();
    static const std::vector<std::string> five = {"4", "40", "100", "12.5", "0.24625"};
    static const std::vector<std::string> typed = typedTexts();
    // Built from typed, as are the two exponent sets below, so typed has to come first.
    static const std::vector<std::string> fullWidth = fullWidthTexts(typed);
    static const std::vector<std::string> exponent = withExponents(typed, false);
    static const std::vector<std::string> beyond = withExponents(typed, true);
    static const std::vector<std::string> longOnes = longTexts(false);
    static const std::vector<std::string> longBeyond = longTexts(true);
    static const std::vector<std::string> megabyte = megabyteTexts();
    static const std::vector<float> randomSingles = randomFiniteSingles();
    static const std::vector<float> worked = workedSingles();
    static const std::vector<float> subnormals = subnormalSingles();

    const std::initializer_list<std::pair<const char*, void (*)(Text)>> readers = {
        {"ours", ours},
        {"fast_float", fastFloat},
        {"from_chars", fromChars},
        {"strtod", strtodCall},
        {"double-conversion", doubleConversion},
    };
    const std::initializer_list<std::pair<const char*, void (*)(float)>> writers = {
        {"ours", oursText},
        {"to_chars", toChars},
        {"fmt", fmtText},
        {"double-conversion", doubleConversionText},
        {"snprintf", snprintfText},
    };
    std::vector<Set> sets = {
        {"text/corpus", corpus.size(), over(corpus, readers)},
        {"text/five", five.size(), over(five, readers)},
        {"text/typed", typed.size(), over(typed, readers)},
        {"text/full-width", fullWidth.size(),
         over<std::string>(fullWidth, {{"ours", ours}, {"fold+fast_float", foldThenFastFloat}})},
        {"text/exponent", exponent.size(), over(exponent, readers)},
        {"text/beyond", beyond.size(), over(beyond, readers)},
        {"text/long", longOnes.size(), over(longOnes, readers)},
        {"text/long-beyond", longBeyond.size(), over(longBeyond, readers)},
        {"text/megabyte", megabyte.size(), over(megabyte, readers)},
        {"real/random", randomSingles.size(), overSingles(randomSingles, writers)},
        {"real/worked", worked.size(), overSingles(worked, writers)},
        {"real/subnormal", subnormals.size(), overSingles(subnormals, writers)},
    };

    if (instructions) {
        // One pass of each function over each set, counted by callgrind between the toggles and dumped by name.
        for (const Set& set : sets) {
            for (const Function& f : set.functions) {
                const std::string name = std::string(set.name) + " " + f.name;
#if ORVANTA_HAVE_CALLGRIND
                CALLGRIND_ZERO_STATS;
                // The toggles flip collection on and then off again, so callgrind has to be
                // started with collection off.
                CALLGRIND_TOGGLE_COLLECT;
#endif
                secondsOf(set, f, 1);
#if ORVANTA_HAVE_CALLGRIND
                CALLGRIND_TOGGLE_COLLECT;
                CALLGRIND_DUMP_STATS_AT(name.c_str());
#endif
                std::printf("calls\t%s\t%s\t%zu\n", set.name, f.name, set.size);
            }
        }
        return 0;
    }

    // A sample of ours takes about 2 ms; every function of a set makes as many passes over it.
    constexpr double sampleSeconds = 0.002;
    for (Set& set : sets) {
        for (const Function& f : set.functions) secondsOf(set, f, 1);  // warm the caches and the branch predictors
        // The floor of 1e-7 s avoids a division by zero when the clock sees no time pass, and so
        // caps repeats at 20,000.
        const double once = std::max(secondsOf(set, set.functions.front(), 1), 1e-7);
        // A pass of 0.1 ms gives 20 repeats. A pass of 5 ms gives 0.4, which rounds to 0 and is
        // raised to 1.
        set.repeats = std::max(1L, std::lround(sampleSeconds / once));
    }
    for (int round = 0; round < rounds; ++round) {
        for (const Set& set : sets) {
            const std::size_t count = set.functions.size();
            for (std::size_t k = 0; k < count; ++k) {
                // With five functions, round 0 runs 0 1 2 3 4 and round 1 runs 1 2 3 4 0, so no
                // function always follows the same start of a round.
                const Function& f = set.functions[(k + static_cast<std::size_t>(round)) % count];
                const double seconds = secondsOf(set, f, set.repeats);
                // For 4096 inputs and 10 repeats, 0.002 s is 2,000,000 ns over 40,960 calls,
                // printed as 48.828.
                std::printf("time\t%s\t%s\t%d\t%.3f\n", set.name, f.name, round,
                            seconds * 1e9 / static_cast<double>(set.size * static_cast<std::size_t>(set.repeats)));
            }
        }
    }
    // Printing sink makes the results observable, so the compiler must keep the calls. It goes to
    // stderr to leave stdout to the rows, and it varies between runs because repeats depends on
    // timing.
    std::fprintf(stderr, "checksum %016llx\n", static_cast<unsigned long long>(sink));
    return 0;
}
