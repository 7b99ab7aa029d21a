#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/core/RankingSource.h"
#include "game/ui/ITabs.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;
class Image;
class Localize;
class Text;

// What the leaderboard screens show: the list of the board on screen and the
// player's own entry, refilled from the ranking source each time a board opens.
struct LeaderboardData {
    static inline LeaderboardUserInfo UserInfoCurrent;
    static inline bool IsWorldTab = true;
    static inline std::vector<LeaderboardUserInfo> UserInfos;
    static constexpr int kRowsPerPage = 10;
};

// One ranking row.
class LeaderboardItem : public Component {
public:
    Ref<Text> index, name, level;
    Ref<Image> flag;
    Ref<GameObject> backgroundNormal, backgroundCurrent, backgroundRank1, backgroundRank2, backgroundRank3;
    Ref<GameObject> rank1, rank2, rank3;
    // The rescue-party board shows the medals before the last rescue (Stat − 1).
    int statOffset = 0;

    void Init(const LeaderboardUserInfo& userInfo);
};

// The tab picture of a board.
class LeaderboardTab : public Component {
public:
    Ref<Image> image;
    std::string spriteActive = "art/ui/tab_on.svg";
    std::string spriteDeactive = "art/ui/tab_off.svg";
    void SetActive(bool active);
};

// The paging both boards share: ten rows a page, previous and next, the own
// row highlighted. Each showing asks the ranking source afresh; until it
// answers the loading look shows, and a failed answer shows the offline look.
class LeaderboardPagedPopup : public Popup {
public:
    Ref<GameObject> bg1, bg2, loading, content;
    Ref<Text> name;
    Ref<Localize> rank;
    Ref<GameObject> previousButton, nextButton;
    std::vector<Ref<LeaderboardItem>> leaderboardItems;
    int page = 0;

    void OnClickPreviousButton();
    void OnClickNextButton();
    void Reset();
    void ResetContent();
    void FillData();
    void ResetButton();

    // The answer of the last request (tests and the offline look read it).
    RankingResult::Status lastStatus = RankingResult::Status::NoSource;

protected:
    virtual const RankingBoard& BoardOf(const RankingDocument& document) const = 0;
    virtual std::string RankTerm() const = 0;
    // A ranking arrived for this board (the rescue board grants its prize here).
    virtual void OnRanking(const RankingBoard&) {}
    void BeforeShow() override;
    void BeforeDismiss() override;
    // Builds the shared layout on `root`; returns the panel.
    static GameObject* BuildLayout(GameObject& root, LeaderboardPagedPopup* popup, const std::string& titleTerm,
                                   float top);

private:
    void OnAnswer(int request, RankingResult result);
    int _request = 0;
};

// The world and country rankings.
class LeaderboardPopup : public LeaderboardPagedPopup, public ITabs {
public:
    // Tab 0 the world, 1 the country.
    int TabCount() const override { return 2; }
    int CurrentTab() const override { return LeaderboardData::IsWorldTab ? 0 : 1; }
    void SelectTab(int index) override {
        if (index == 0) OnClickWorldTab();
        else OnClickCountryTab();
    }
    Ref<LeaderboardTab> worldTab, countryTab;
    void OnClickWorldTab();
    void OnClickCountryTab();
    static Prefab Template();

protected:
    const RankingBoard& BoardOf(const RankingDocument& document) const override;
    std::string RankTerm() const override;
    void BeforeShow() override;
};

// The rescue-party ranking; its top 100 win the event's princess skin.
class LeaderboardRescuePartyPopup : public LeaderboardPagedPopup {
public:
    static Prefab Template();

protected:
    const RankingBoard& BoardOf(const RankingDocument& document) const override;
    std::string RankTerm() const override;
    void OnRanking(const RankingBoard& board) override;
};

// "Check your network connection again!" or "Connecting...": `data` true while connecting.
class LeaderboardNetwork : public Popup {
public:
    Ref<Localize> text;
    static Prefab Template();

protected:
    void BeforeShow() override;
};

// The player's place in a board: the source's own entry, else the entry with the player's id.
LeaderboardUserInfo OwnEntry(const RankingBoard& board, const std::string& playerId);

void RegisterLeaderboardPopups();

}  // namespace lf
