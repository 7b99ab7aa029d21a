#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class Localize;

// The time left of today, "hh:mm:ss", in the "VALUE" parameter of its label,
// refreshed on each turn of its second (unscaled clock) while it is shown.
class CountdownBeforeNewDay : public Component {
public:
    Ref<Localize> countdownText;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lf
