#pragma once

#include <string>
#include <string_view>

namespace lf {

// An address as it may appear in a log: without the user and password of
// "scheme://user:pass@host", the query and the fragment, where tokens live.
std::string LoggableAddress(std::string_view url);

}  // namespace lf
