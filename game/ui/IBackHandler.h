#pragma once

namespace lf {

// A screen that does something when the back button (Esc) is pressed while
// no popup is open over it. The back navigation calls the first active one in
// the active scene.
class IBackHandler {
public:
    virtual ~IBackHandler() = default;
    virtual void OnBack() = 0;
};

}  // namespace lf
