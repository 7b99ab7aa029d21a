#pragma once

namespace lf {

class GameObject;

// The daily calendar panel, "DailyReward", on the home screen's root: slots of
// the week, the countdown to the next day, claim and close. Hidden; its
// controller opens it at start when a claim is due. Returns the panel.
GameObject* BuildDailyRewardPanel(GameObject& homeRoot);

// The daily popups (the quest list, the daily reward rows), registered with
// the popup controller before it is made.
void RegisterDailyPopups();

// What the badges ask: the calendar has a claim due (the home daily button);
// the daily reward popup's current day can be claimed; today has a finished,
// unclaimed quest.
bool DailyRewardClaimableNow();
bool DailyRewardRowClaimableNow();
bool DailyQuestUnclaimedFinished();

}  // namespace lf
