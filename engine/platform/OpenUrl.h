#pragma once

#include <string>
#include <vector>

namespace lf {

// Opens an address in the desktop's browser or store application. Only
// "https://" addresses are accepted; the opener (`xdg-open`) is started
// directly with the address as its single argument, never through a shell, so
// nothing in the address is ever interpreted. In record mode (headless runs
// and tests) nothing is started and the calls are only kept. Main thread only.
class OpenUrl {
public:
    enum class Result { Opened, Recorded, Refused, Failed };

    static Result Open(const std::string& url);
    // Whether `url` is an address Open would pass on.
    static bool IsAcceptable(const std::string& url);

    // Record mode on: Open keeps accepted addresses instead of starting the opener.
    static void SetRecordOnly(bool recordOnly) { _recordOnly = recordOnly; }
    static bool recordOnly() { return _recordOnly; }
    // Accepted addresses since the last ClearRecorded, oldest first.
    static const std::vector<std::string>& Recorded() { return _recorded; }
    static void ClearRecorded() { _recorded.clear(); }
    // The program started for an address (default "xdg-open"); tests point it elsewhere.
    static void SetOpener(std::string program) { _opener = std::move(program); }

private:
    static inline bool _recordOnly = false;
    static inline std::vector<std::string> _recorded;
    static inline std::string _opener = "xdg-open";
};

}  // namespace lf
