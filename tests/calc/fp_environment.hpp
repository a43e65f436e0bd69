// Rounding modes and a decimal-comma locale for the tests that show a conversion ignores both.
#pragma once

#include <cfenv>
#include <clocale>
#include <cstdlib>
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
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
            if (tryLocale(name)) return;
        }
#ifdef ORVANTA_TEST_LOCALE_DIR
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

}  // namespace testenv
