#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace lf {

// Shared helpers for the board enumerations, whose values run 0..N-1 and are
// written by name in level files and reports.
template <typename E>
std::string_view EnumName(E value, std::span<const std::string_view> names) {
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::string_view{};
}

template <typename E>
std::optional<E> EnumFromName(std::string_view name, std::span<const std::string_view> names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace lf
