#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class Image;
class Text;

// The backup comparison: this device's level, coins and skins against the
// backup's, before the player confirms a backup or a restore. The caller
// passes a BackupPopup::Args as the show data.
class BackupPopup : public Popup {
public:
    struct Args {
        std::function<void()> restore;
        std::function<void()> save;
        std::string message;
        std::string title;
        int32_t serverLevel = 0;
        int32_t serverCoins = 0;
        int32_t serverSkins = 0;
        std::string rightTitle;
        std::string leftTitle;
        bool isBackup = true;
        std::function<void()> login;
        std::function<void()> close;
    };
    // One column: its title and the three values.
    struct Column {
        Ref<Text> title, level, coins, skins;
    };

    Ref<Text> txtMessage;
    Ref<Text> txtTitle;
    Column left, right;
    // Arrows beside the right column's values (level, coins, skins).
    Ref<Image> arrowLevel, arrowCoins, arrowSkins;
    std::function<void()> actionOk;
    std::function<void()> actionClose;

    void OnClickOk();
    void OnClickClose();

    // The arrow beside a right value: "green", "red" or "" (hidden).
    static std::string ArrowFor(int32_t right, int32_t left, bool isBackup);
    static Prefab Template();

protected:
    void BeforeShow() override;
};

}  // namespace lf
