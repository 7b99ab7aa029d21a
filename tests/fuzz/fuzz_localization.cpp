// The term tables.
#include <cstdlib>

#include "engine/i18n/Localization.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = lf::fuzz::WriteInput(data, size, "de.json");
    std::string error;
    // A false return must leave the path in the error text; a successful load is not checked any
    // further.
    if (!lf::Localization::LoadFile(path, error) && error.find(path) == std::string::npos) std::abort();
    return 0;
}
