// The bounded JSON reader: any bytes give a document within the limits or one refusal line.
#include <cstdlib>

#include "engine/base/JsonReader.h"
#include "tests/fuzz/FuzzInput.h"

namespace {
int Depth(const nlohmann::json& v) {
    int deepest = 0;
    if (v.is_structured())
        for (const auto& child : v) deepest = std::max(deepest, Depth(child));
    return v.is_structured() ? deepest + 1 : 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::JsonLimits limits;
    limits.recordLines = true;
    std::string error;
    auto doc = lf::ParseJson(lf::fuzz::Text(data, size), "fuzz.json", error, limits);
    if (doc) {
        if (Depth(doc->root) > limits.maxDepth) std::abort();
    } else if (error.rfind("fuzz.json:", 0) != 0 || error.find('\n') != std::string::npos) {
        std::abort();
    }
    return 0;
}
