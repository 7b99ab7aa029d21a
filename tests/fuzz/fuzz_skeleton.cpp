// The skeleton loader.
#include <cstdlib>

#include "engine/anim/SkeletonData.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto skeleton = lf::SkeletonData::LoadJson(lf::fuzz::Text(data, size), "fuzz.json", &error);
    // The error is inspected just when no skeleton came back, and it must then contain the name
    // passed in.
    if (!skeleton && error.find("fuzz.json") == std::string::npos) std::abort();
    return 0;
}
