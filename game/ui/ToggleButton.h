#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class GameObject;

// A check mark: `bg` is shown exactly while isCheck is set.
class ToggleButton : public Component {
public:
    Ref<GameObject> bg;

    bool isCheck() const { return _isCheck; }
    void SetIsCheck(bool value);

private:
    bool _isCheck = false;
};

}  // namespace lf
