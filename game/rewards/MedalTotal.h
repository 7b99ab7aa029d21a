#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/CallbackList.h"

namespace lf {

class Text;

// A label showing the gold medal total, kept current through the medal event;
// its button opens the rescue-party screen.
class MedalTotal : public Component {
public:
    Ref<Text> textMedalTotal;

    void UpdateMedalText();
    void ShowRescuePartyPopup();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EventConnection _connection;
};

}  // namespace lf
