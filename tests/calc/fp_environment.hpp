// Rounding modes and a decimal-comma locale for the tests that show a conversion ignores both.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace testenv {

struct RoundingMode {
    int mode;
    const char* name;
};

inline constexpr RoundingMode roundingModes[] = {
    {FE_TONEAREST, "FE_TONEAREST"},
    {FE_UPWARD, "FE_UPWARD"},
    {FE_DOWNWARD, "FE_DOWNWARD"},
    {FE_TOWARDZERO, "FE_TOWARDZERO"},
};

inline const char* roundingModeName(int mode) {
    for (const RoundingMode& m : roundingModes)
        if (m.mode == mode) return m.name;
    return "unknown";
}

// Sets the rounding mode for its lifetime.
class ScopedRounding {
public:
    explicit ScopedRounding(int mode) : saved_(std::fegetround()) { std::fesetround(mode); }
    ~ScopedRounding() { std::fesetround(saved_); }
    ScopedRounding(const ScopedRounding&) = delete;
    ScopedRounding& operator=(const ScopedRounding&) = delete;

private:
    int saved_;
};

// Switches LC_ALL to a locale whose decimal point is "," for its lifetime, as the toolkit's
// setlocale(LC_ALL, "") does in a German session. Tries the installed locales, then the one the
// build generated; active() is false when neither exists.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR",
                                 "German_Germany.1252", "French_France.1252"}) {  // the last two: Windows names
            if (tryLocale(name)) return;
        }
#if defined(ORVANTA_TEST_LOCALE_DIR) && !defined(_WIN32)
        ::setenv("LOCPATH", ORVANTA_TEST_LOCALE_DIR, 1);
        const bool found = tryLocale("de_DE.UTF-8");
        ::unsetenv("LOCPATH");
        if (found) return;
#endif
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, "C");
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const {
        return !name_.empty();
    }
    const std::string& name() const {
        return name_;
    }

private:
    bool tryLocale(const char* name) {
        if (std::setlocale(LC_ALL, name) == nullptr) return false;
        if (std::string(std::localeconv()->decimal_point) == ",") {
            name_ = name;
            return true;
        }
        std::setlocale(LC_ALL, "C");
        return false;
    }

    std::string name_;
};

// The environments a conversion must not notice: every rounding mode, and a locale with a decimal comma.
struct Environment {
    const char* name;  // a test name: letters only
    int roundingMode;
    bool decimalComma;  // LC_ALL switched to a decimal-comma locale as well
};

inline constexpr Environment environments[] = {
    {"ToNearest", FE_TONEAREST, false}, {"Upward", FE_UPWARD, false},
    {"Downward", FE_DOWNWARD, false},   {"TowardZero", FE_TOWARDZERO, false},
    {"DecimalComma", FE_TONEAREST, true},
};

inline void PrintTo(const Environment& environment, std::ostream* out) {
    *out << environment.name;
}

inline std::string environmentName(const ::testing::TestParamInfo<Environment>& info) {
    return info.param.name;
}

// Enters an environment for its lifetime; available() is false when it needs a decimal-comma locale and none is
// installed or could be generated.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const Environment& environment) : rounding_(environment.roundingMode) {
        if (environment.decimalComma) locale_.emplace();
    }

    bool available() const {
        return !locale_ || locale_->active();
    }
    std::string describe() const {
        return std::string(roundingModeName(std::fegetround())) + (locale_ ? ", locale " + locale_->name() : "");
    }

private:
    ScopedRounding rounding_;
    std::optional<DecimalCommaLocale> locale_;
};

}  // namespace testenv
