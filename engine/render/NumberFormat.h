#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lf {

// How numbers are written in the current language. The localisation layer
// replaces the current one (from its locale data) when the language changes.
struct NumberLocale {
    std::string groupSeparator = ",";
    int groupSize = 3;
    std::string minusSign = "-";
};

// Number formatting for labels (power numbers, coins). Swappable: a formatter
// function can replace the built-in grouping entirely.
class NumberFormat {
public:
    // 12345 with "," -> "12,345"; INT64_MIN is handled.
    static std::string Grouped(int64_t value, const NumberLocale& locale);
    static std::string Grouped(int64_t value, std::string_view separator);

    // With the current locale or formatter.
    static std::string Format(int64_t value);

    static void SetLocale(NumberLocale locale);
    static const NumberLocale& Locale();
    using Formatter = std::function<std::string(int64_t)>;
    // Empty function: back to Grouped with the current locale.
    static void SetFormatter(Formatter formatter);
};

}  // namespace lf
