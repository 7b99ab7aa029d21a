#pragma once

namespace lf {

// The achievement list, the combined achievements-and-quests popup and the
// milestone gift, registered with the popup controller (before it is made).
void RegisterAchievementPopups();

}  // namespace lf
