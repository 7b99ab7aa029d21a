#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/CallbackList.h"

namespace lf {

class Text;

// A label showing the coin total, kept current through the coin event.
class CoinTotal : public Component {
public:
    Ref<Text> coinTotal;

    void UpdateCoinText();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EventConnection _connection;
};

}  // namespace lf
