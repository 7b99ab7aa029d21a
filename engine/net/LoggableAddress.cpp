#include "engine/net/LoggableAddress.h"

namespace lf {

std::string LoggableAddress(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    std::string out(url);
    // The user information sits between "//" and the first "@" before the path.
    const size_t scheme = out.find("://");
    const size_t authority = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t path = out.find('/', authority);
    const size_t at = out.rfind('@', path == std::string::npos ? std::string::npos : path);
    if (at != std::string::npos && at >= authority && (path == std::string::npos || at < path))
        out.erase(authority, at + 1 - authority);
    return out;
}

}  // namespace lf
