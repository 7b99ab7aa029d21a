#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/core/CountryData.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;
class Image;
class InputField;
class Localize;
class Text;
class LeaderboardLoginPopup;

// The name and country the player shows on the boards.
struct LeaderboardProfile {
    static constexpr const char* kNameKey = "LEADERBOARD_NAME";
    static constexpr const char* kCountryKey = "LEADERBOARD_COUNTRY";
    static std::string Name();
    static std::string Country();
    // The two capital letters of the device's region (from the locale), else "".
    static std::string DeviceRegion();
    // A new random player id (16 hexadecimal digits).
    static std::string NewPlayerId();
};

// One row of the country list.
class LeaderboardCountryItem : public Component {
public:
    Ref<Image> flag;
    Ref<Text> countryName;
    Ref<LeaderboardLoginPopup> leaderboardLoginPopup;
    const CountryData* countryData = nullptr;
    void Init(const CountryData* data, LeaderboardLoginPopup* popup);
    void OnClick();
};

// Name and country entry before the first visit of the boards. OK asks the
// ranking source with them; the player id is kept only once it answered.
class LeaderboardLoginPopup : public Popup {
public:
    Ref<InputField> inputName;
    Ref<Localize> textWarning;
    Ref<GameObject> content, countryBox, btnDisable, connecting;
    Ref<LeaderboardCountryItem> countryItemCurrent;
    bool countryBoxStatus = false;
    const CountryData* countryCurrent = nullptr;

    void ToggleCountryBox();
    void OnClickOKButton();
    void ChangeCurrent(const CountryData* country);
    static Prefab Template();
    static constexpr size_t kMaxNameCharacters = 16;

protected:
    void AfterInstantiate() override;
    void BeforeShow() override;
    void BeforeDismiss() override;

private:
    int _request = 0;
};

void RegisterLeaderboardLoginPopup();

}  // namespace lf
