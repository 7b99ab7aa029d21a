#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// The text form of catalog progress snapshots: owned or built flags written
// "True"/"False" and joined by a separator ('@' between records, '|' between
// buildings).
std::string JoinFlags(const std::vector<bool>& flags, char separator);
std::string Join(const std::vector<std::string>& parts, char separator);
// Every part, empty ones included ("a@@b" has three parts; "" has one).
std::vector<std::string> Split(std::string_view text, char separator);
// "true"/"false" in any letter case, surrounding blanks ignored; nothing otherwise.
std::optional<bool> ParseFlag(std::string_view text);

}  // namespace lf
