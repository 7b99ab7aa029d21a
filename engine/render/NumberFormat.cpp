/*
 * Writes integers with their digits grouped, or hands them to a formatter that replaces the
 * grouping. Format reads one locale and one formatter shared by the whole program.
 */
#include "engine/render/NumberFormat.h"

#include <algorithm>

namespace lf {

namespace {
NumberLocale& CurrentLocale() {
    static NumberLocale locale;
    return locale;
}
NumberFormat::Formatter& CurrentFormatter() {
    static NumberFormat::Formatter formatter;
    return formatter;
}
}  // namespace

std::string NumberFormat::Grouped(int64_t value, const NumberLocale& locale) {
    // Work on the magnitude as unsigned so that INT64_MIN has one.
    bool negative = value < 0;
    // Unsigned subtraction wraps, so -5 gives 5 and INT64_MIN gives 2^63, which int64_t cannot
    // hold.
    uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    int group = locale.groupSize > 0 ? locale.groupSize : 0;
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * locale.groupSeparator.size() + 1);
    for (size_t i = 0; i < digits.size(); ++i) {
        size_t left = digits.size() - i;
        // A separator goes in where a whole number of groups is left: in 12345 that is before the
        // 3, with 3 digits left. The i > 0 test keeps 123 from starting with one.
        if (group > 0 && i > 0 && left % static_cast<size_t>(group) == 0) out += locale.groupSeparator;
        out += digits[i];
    }
    return negative ? locale.minusSign + out : out;
}

// Uses groups of three and "-" from a fresh NumberLocale, not the current locale.
std::string NumberFormat::Grouped(int64_t value, std::string_view separator) {
    NumberLocale locale;
    locale.groupSeparator = std::string(separator);
    return Grouped(value, locale);
}

std::string NumberFormat::Format(int64_t value) {
    if (auto& f = CurrentFormatter()) return f(value);
    return Grouped(value, CurrentLocale());
}

void NumberFormat::SetLocale(NumberLocale locale) { CurrentLocale() = std::move(locale); }
const NumberLocale& NumberFormat::Locale() { return CurrentLocale(); }
void NumberFormat::SetFormatter(Formatter formatter) { CurrentFormatter() = std::move(formatter); }

}  // namespace lf
