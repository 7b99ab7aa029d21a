#include "engine/platform/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace lf {

bool OpenUrl::IsAcceptable(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    // Control characters and blanks have no place in an address; an opener might split or mangle them.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

OpenUrl::Result OpenUrl::Open(const std::string& url) {
    if (!IsAcceptable(url)) {
        Log::Warning("OpenUrl: refused '" + url + "' (only https:// addresses are opened)");
        return Result::Refused;
    }
    _recorded.push_back(url);
    if (_recordOnly) {
        Log::Info("OpenUrl: recorded " + url);
        return Result::Recorded;
    }
    // argv[0] is the opener, argv[1] the address, nothing else: no shell ever sees it.
    std::string program = _opener;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Warning("OpenUrl: cannot start " + program + ": " + std::strerror(err));
        return Result::Failed;
    }
    // Some openers wait for the browser to close: reap it off the main thread so the game never stalls.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return Result::Opened;
}

}  // namespace lf
