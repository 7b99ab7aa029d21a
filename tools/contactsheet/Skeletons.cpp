#include "tools/contactsheet/Sheet.h"

#include <cstdio>

namespace cs {

int RenderSkeletons(const Options&) {
    std::fprintf(stderr, "contactsheet: skeleton sheets need the skeleton runtime\n");
    return 1;
}

}  // namespace cs
