/*
 * Compares this device's progress with a backup's in two columns and runs the caller's callbacks
 * when the player confirms or dismisses. The builder in Template creates the widgets and stores
 * references to them in the popup; BeforeShow then fills them from the Args in the show data and
 * turns the callbacks into actionOk and actionClose. The click handlers use just those two
 * members, so BeforeShow has to see valid Args before a click can do more than close.
 */
#include "game/ui/BackupPopup.h"

#include <any>

#include "engine/base/Math.h"
#include "engine/i18n/Localization.h"
#include "engine/render/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinResources.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {
// A missing resource set counts as zero, so the total may cover the hero alone, the princess alone
// or neither.
int32_t LocalSkins() {
    int32_t n = 0;
    if (SkinResources* h = ResourcesController::Hero.get()) n = sat::Add(n, h->TotalSkinUnlocked());
    if (SkinResources* p = ResourcesController::Princess.get()) n = sat::Add(n, p->TotalSkinUnlocked());
    return n;
}
// Levels count from zero in the data and from one on screen: level 0 is shown as 1.
std::string LevelText(int32_t level) {
    return Localization::Get("BackupPopup_txtLevel", {{"VALUE", std::to_string(sat::Add(level, 1))}});
}
void Fill(BackupPopup::Column& c, const std::string& title, int32_t level, int32_t coins, int32_t skins) {
    if (Text* t = c.title.Get()) t->text = title;
    if (Text* t = c.level.Get()) t->text = LevelText(level);
    if (Text* t = c.coins.Get()) t->text = Localization::FormatNumber(coins);
    if (Text* t = c.skins.Get()) t->text = std::to_string(skins);
}
// An empty colour hides the arrow, and a colour other than "green" is drawn red.
void SetArrow(Image* arrow, const std::string& colour) {
    if (!arrow) return;
    arrow->gameObject().SetActive(!colour.empty());
    arrow->color = colour == "green" ? Color{0.3f, 0.85f, 0.35f, 1} : Color{0.95f, 0.3f, 0.3f, 1};
}
}  // namespace

std::string BackupPopup::ArrowFor(int32_t rightValue, int32_t leftValue, bool isBackup) {
    // Equal values leave before the comparison; otherwise they would count as "not below" and get
    // a red arrow in a backup and a green one in a restore.
    if (rightValue == leftValue) return "";
    // With 4 on the right and 9 on the left, below is true: a backup gives green, a restore red.
    // With 9 on the right and 4 on the left both answers flip.
    const bool below = rightValue < leftValue;
    // A backup: the right column is the backup, green when it would gain (it is below the local value).
    // A restore swaps the columns and the colours.
    return (below == isBackup) ? "green" : "red";
}

void BackupPopup::BeforeShow() {
    // The pointer form of any_cast gives null instead of throwing when the data is empty or of
    // another type. The popup then keeps the texts and actions it already had.
    const auto* args = std::any_cast<Args>(&data);
    if (!args) return;
    const Args a = *args;
    // The lambda holds its own copy of the Args, so a later change of the show data does not reach
    // it. The login callback runs after save or restore, and also when that callback is empty.
    actionOk = [a] {
        if (a.isBackup) {
            if (a.save) a.save();
        } else if (a.restore) {
            a.restore();
        }
        if (a.login) a.login();
    };
    actionClose = a.close;
    if (Text* t = txtMessage.Get()) t->text = a.message;
    if (Text* t = txtTitle.Get()) t->text = a.title;
    const int32_t level = Data::CurrentLevel(), coins = Data::CoinTotal(), skins = LocalSkins();
    // Server values start on the right and local ones on the left. With server level 4 and local
    // level 9, a backup shows 9 left and 4 right, a restore 4 left and 9 right. The swaps must
    // come before Fill and ArrowFor, so that texts and arrows describe the same columns.
    int32_t rl = a.serverLevel, rc = a.serverCoins, rs = a.serverSkins;
    int32_t ll = level, lc = coins, ls = skins;
    if (!a.isBackup) {
        std::swap(rl, ll);
        std::swap(rc, lc);
        std::swap(rs, ls);
    }
    Fill(right, a.rightTitle, rl, rc, rs);
    Fill(left, a.leftTitle, ll, lc, ls);
    SetArrow(arrowLevel.Get(), ArrowFor(rl, ll, a.isBackup));
    SetArrow(arrowCoins.Get(), ArrowFor(rc, lc, a.isBackup));
    SetArrow(arrowSkins.Get(), ArrowFor(rs, ls, a.isBackup));
}

void BackupPopup::OnClickOk() {
    // Copied first, so that the call after Close reads no member of the popup.
    auto ok = actionOk;
    Close();
    if (ok) ok();
}

void BackupPopup::OnClickClose() {
    // Same order as in OnClickOk; Cancel and the corner button both end here.
    auto close = actionClose;
    Close();
    if (close) close();
}

Prefab BackupPopup::Template() {
    return Prefab("BackupPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<BackupPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {900, 1100});
        popup->SetContainer(panel);
        // The click handlers capture this reference by value and test it on each click, so they do
        // nothing once it no longer leads to a popup.
        Ref<BackupPopup> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {860, 190}, {0.5f, 1}, {0, -40});
        popup->txtTitle = PopupLayout::Label(panel, "Title", "", 70, {660, 120}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({860, 190}, {0, -40}));
        Text* message = PopupLayout::Label(panel, "Message", "", 42, {780, 150}, {0.5f, 1}, {0, -250});
        message->wrap = true;
        message->bestFit = false;
        popup->txtMessage = message;
        // Builds one column and stores its labels in c. It captures the builder's locals by
        // reference, so it must not be kept beyond this call. Offsets of -200 and 200 with a width
        // of 380 leave a gap of 20 between the columns.
        auto column = [&](const char* name, float x, BackupPopup::Column& c) {
            GameObject* col = &PopupLayout::Rect(panel, name, {380, 520}, {0.5f, 0.5f}, {x, -40})->gameObject();
            Image* back = PopupLayout::Picture(col, "Back", "art/ui/card.svg", {380, 520});
            back->preserveAspect = false;
            c.title = PopupLayout::Label(col, "Title", "", 46, {340, 80}, {0.5f, 1}, {0, -50});
            c.level = PopupLayout::Label(col, "Level", "", 48, {300, 80}, {0.5f, 0.5f}, {0, 110});
            PopupLayout::Picture(col, "CoinIcon", "art/ui/coin.svg", {70, 70}, {0.5f, 0.5f}, {-120, 0});
            c.coins = PopupLayout::Label(col, "Coins", "", 48, {220, 80}, {0.5f, 0.5f}, {30, 0});
            PopupLayout::Picture(col, "SkinIcon", "art/ui/icon_shirt.svg", {70, 70}, {0.5f, 0.5f}, {-120, -110});
            c.skins = PopupLayout::Label(col, "Skins", "", 48, {220, 80}, {0.5f, 0.5f}, {30, -110});
            return col;
        };
        column("Left", -200, popup->left);
        GameObject* rightCol = column("Right", 200, popup->right);
        // The arrows are children of the right column, and their heights 110, 0 and -110 repeat
        // those of its level, coin and skin rows. Move a row and its arrow together.
        auto arrow = [&](const char* name, float y) {
            return PopupLayout::Picture(rightCol, name, "art/ui/btn_next.svg", {60, 60}, {1, 0.5f}, {-20, y});
        };
        popup->arrowLevel = arrow("ArrowLevel", 110);
        popup->arrowCoins = arrow("ArrowCoins", 0);
        popup->arrowSkins = arrow("ArrowSkins", -110);
        PopupLayout::PictureButton(panel, "OK", "art/ui/button_green.svg", "Button_txtOK", {340, 130}, {190, -420},
                                   [self] {
                                       if (BackupPopup* p = self.Get()) p->OnClickOk();
                                   });
        PopupLayout::PictureButton(panel, "Cancel", "art/ui/button_grey.svg", "Button_txtBack", {340, 130},
                                   {-190, -420}, [self] {
                                       if (BackupPopup* p = self.Get()) p->OnClickClose();
                                   });
        Button* x = PopupLayout::CloseButton(panel, popup);
        // The handler that CloseButton installed is dropped, so that the corner button also runs
        // the caller's close callback.
        x->onClick.RemoveAllListeners();
        x->onClick.AddListener([self] {
            if (BackupPopup* p = self.Get()) p->OnClickClose();
        });
    });
}

}  // namespace lf
