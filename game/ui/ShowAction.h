#pragma once

#include <cstdint>

namespace lf {

// What happens to the popup on top of the stack when another one is shown over it.
enum class ShowAction : int32_t {
    DoNothing = 0,       // stays visible under the new one
    DismissCurrent = 1,  // leaves the stack, hidden and deactivated
    PauseCurrent = 2,    // stays in the stack, hidden but active
};

}  // namespace lf
