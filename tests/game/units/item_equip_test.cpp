/*
 * Has the hero pick up items and checks his power, weapon, hand skins, quests and sounds. A table
 * drives the single pick-ups: each row becomes a level with one room, one drag takes him in, and
 * the result is compared with the row. The amounts are also tested directly through the static
 * PowerChange, where limits and rounding are easy to reach. The remaining tests use rooms with
 * several occupants, or call the item's methods themselves, for order, idle animation and
 * collectors that must be ignored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/JumpAnimation.h"
#include "game/ui/WavyAnimation.h"
#include "game/units/ItemEquip.h"
#include "item_fixture.h"

namespace lf {
namespace {

using testing::BoardLevelTest;

// Here expected is his total power after the pick-up, not the gain. A row with an empty quest
// makes no check on quests.
struct EquipCase {
    const char* name;
    const char* item;  // the occupant's JSON
    int32_t heroPower;
    int32_t expected;
    ItemType heroWeapon;                      // his EquipType afterwards
    std::optional<DailyQuestType> quest;      // raised by 1
};

// Food adds half his power rounded toward zero, so 7 gives 7 + 3 = 10 and 1 gives 1 + 0 = 1. The
// multipliers state the final power: Ice on 7 gives 35. The saturating rows would pass INT32_MAX
// (2,147,483,647): 1,000,000,000 times 6, 500,000,000 times 5, and 2,147,483,000 + 1,000, which is
// 353 too many.
const EquipCase kEquipCases[] = {
    {"FoodOnSeven", R"({"class": "ItemEquip", "equip": "Food"})", 7, 10, ItemType::None, DailyQuestType::GetFood},
    {"FoodOnOne", R"({"class": "ItemEquip", "equip": "Food"})", 1, 1, ItemType::None, DailyQuestType::GetFood},
    {"HolyWaterDoubles", R"({"class": "ItemEquip", "equip": "HolyWater"})", 9, 18, ItemType::None, DailyQuestType::GetHolyWater},
    {"IceTimesFive", R"({"class": "ItemEquip", "equip": "Ice"})", 7, 35, ItemType::Ice, {}},
    {"FireTimesThree", R"({"class": "ItemEquip", "equip": "Fire"})", 7, 21, ItemType::Fire, {}},
    {"ElectricTimesFour", R"({"class": "ItemEquip", "equip": "Electric"})", 7, 28, ItemType::Electric, {}},
    {"PoisonTimesSix", R"({"class": "ItemEquip", "equip": "Poison"})", 7, 42, ItemType::Poison, {}},
    {"SwordAddsItsValue", R"({"class": "ItemEquip", "equip": "Sword", "power": 4, "skin": "Sword"})", 5, 9, ItemType::Sword, DailyQuestType::GetSword},
    {"GlovesAreAWeapon", R"({"class": "ItemEquip", "equip": "Gloves", "power": 3, "skin": "Gloves"})", 5, 8, ItemType::Gloves, DailyQuestType::GetGloves},
    {"ShieldIsNoWeapon", R"({"class": "ItemEquip", "equip": "Shield", "power": 6, "skin": "Shield"})", 5, 11, ItemType::None, DailyQuestType::GetShield},
    {"Bow2IsAWeapon", R"({"class": "ItemEquip", "equip": "Bow2", "power": 2, "skin": "Bow2"})", 5, 7, ItemType::Bow2, {}},
    {"KeyChangesNoPower", R"({"class": "ItemEquip", "equip": "Key", "skin": "Key"})", 5, 5, ItemType::None, {}},
    {"PoisonSaturates", R"({"class": "ItemEquip", "equip": "Poison"})", 1000000000, INT32_MAX, ItemType::Poison, {}},
    {"IceSaturates", R"({"class": "ItemEquip", "equip": "Ice"})", 500000000, INT32_MAX, ItemType::Ice, {}},
    {"HolyWaterAtTheLimit", R"({"class": "ItemEquip", "equip": "HolyWater"})", INT32_MAX, INT32_MAX, ItemType::None, DailyQuestType::GetHolyWater},
    {"SwordSaturates", R"({"class": "ItemEquip", "equip": "Sword", "power": 2147483000})", 1000, INT32_MAX, ItemType::Sword, DailyQuestType::GetSword},
};

class ItemEquipTest : public BoardLevelTest, public ::testing::WithParamInterface<EquipCase> {};

// The hero walks into a room holding one item and takes it through his turn machine.
TEST_P(ItemEquipTest, ThePickUpChangesHisPowerWeaponAndQuests) {
    const EquipCase& c = GetParam();
    StartRooms("KillAll", c.heroPower, std::string(R"([{"occupants": [)") + c.item + "]}]");
    auto* item = Find<ItemEquip>();
    ASSERT_NE(item, nullptr);
    // Read before the drag, so the sound check below works with the value the item had when he met
    // it.
    const int32_t itemDamage = item->damage;
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    EXPECT_EQ(Hero()->Damage(), c.expected);
    EXPECT_EQ(Hero()->EquipType, c.heroWeapon);
    EXPECT_EQ(item->State(), EUnitState::Invalid);
    EXPECT_EQ(Hero()->State(), EUnitState::Normal);
    // Worked out from his power before the pick-up, since that is what the amount depends on.
    // Items that do not change power, such as the key, must stay silent.
    const bool gain = ItemEquip::ChangesPower(item->EquipType) &&
                      ItemEquip::PowerChange(item->EquipType, c.heroPower, itemDamage) > 0;
    EXPECT_EQ(Played(SoundType::HeroUpLevel), gain ? 1 : 0) << "only a positive amount plays the cue (food on 1 gives 0)";
    // The key is left out because it hides on a delay; AKeyShowsInHisHandsOnlyOnALevelWithoutALock
    // checks that.
    if (item->EquipType != ItemType::Key) {
        EXPECT_FALSE(item->gameObject().activeSelf()) << "taken items are hidden";
    }
    if (c.quest) {
        EXPECT_EQ(testing::QuestCountOf(*c.quest), 1);
    }
    EXPECT_NE(Hero()->TxtDamage(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ItemEquipTest, ::testing::ValuesIn(kEquipCases),
                         [](const ::testing::TestParamInfo<EquipCase>& info) { return std::string(info.param.name); });

// PowerChange returns the amount to add, not the new total.
TEST(ItemEquipAmounts, MultipliersSaturateInsteadOfWrapping) {
    EXPECT_EQ(ItemEquip::PowerChange(ItemType::Poison, INT32_MAX, 0), INT32_MAX);
    // Tripling adds twice the power: INT32_MAX / 2 + 1 is 1,073,741,824, and twice that is
    // 2,147,483,648, one more than an int32_t can hold.
    EXPECT_EQ(ItemEquip::PowerChange(ItemType::Fire, INT32_MAX / 2 + 1, 0), INT32_MAX);
    // -7 / 2 is -3 in C++; a right shift or a floor would give -4.
    EXPECT_EQ(ItemEquip::PowerChange(ItemType::Food, -7, 0), -3) << "rounded toward zero";
    // The key ignores both numbers. The knife below adds its own 50 and ignores his 100.
    EXPECT_EQ(ItemEquip::PowerChange(ItemType::Key, 100, 50), 0);
    EXPECT_EQ(ItemEquip::PowerChange(ItemType::Knife, 100, 50), 50);
}

class ItemEquipBoard : public BoardLevelTest {};

TEST_F(ItemEquipBoard, WeaponAndShieldSkinsGoIntoHisHandsFoodAddsNone) {
    StartRooms("KillAll", 5, R"([{"occupants": [{"class": "ItemEquip", "equip": "Shield", "power": 1, "skin": "Shield"},
                                                 {"class": "ItemEquip", "equip": "Food"},
                                                 {"class": "ItemEquip", "equip": "Axe", "power": 1, "skin": "Axe"}]}])");
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    // The names stand in the order he took the items. The shield is listed like a weapon although
    // it leaves EquipType alone.
    EXPECT_EQ(Hero()->swordNames, (std::vector<std::string>{"Shield", "Axe"}));
    EXPECT_EQ(Hero()->EquipType, ItemType::Axe) << "the shield does not change his weapon";
    // The food works on the power he has when he reaches it: 5 + 1 = 6, half of that is 3, and the
    // axe brings him to 10. Met first, the food would add just 5 / 2 = 2.
    EXPECT_EQ(Hero()->Damage(), 5 + 1 + 3 + 1);
}

TEST_F(ItemEquipBoard, AKeyShowsInHisHandsOnlyOnALevelWithoutALock) {
    StartRooms("KillAll", 5, R"([{"occupants": [{"class": "ItemEquip", "equip": "Key", "skin": "Key"}]},
                                 {"occupants": [{"class": "EnemyBear", "power": 1}]}])");
    auto* key = Find<ItemEquip>();
    EXPECT_EQ(play->Drag(0), ScriptedPlay::StepResult::Done);
    EXPECT_TRUE(Hero()->hasKey);
    // The name is the key's "skin" from the level text. On a level with a lock this list stays
    // empty, because the key flies to the lock instead.
    EXPECT_EQ(Hero()->swordNames, std::vector<std::string>{"Key"});
    EXPECT_FALSE(key->gameObject().activeSelf()) << "hidden 0.5 s after the pick-up";
}

TEST_F(ItemEquipBoard, ItemsBobAtTheirOwnMomentAndAKeyJumpsWhenAsked) {
    StartRooms("KillAll", 5, R"([{"occupants": [{"class": "ItemEquip", "equip": "Key"}, {"class": "ItemEquip", "equip": "Food"},
                                                 {"class": "ItemEquip", "equip": "Sword", "power": 2}]}])");
    // 36 frames, enough to pass the latest moment at which an item may start bobbing.
    StepSeconds(0.6);
    auto items = FindAll<ItemEquip>();
    ASSERT_EQ(items.size(), 3u);
    for (auto* i : items) {
        ASSERT_TRUE(i->wavyAnimation) << "bobbing within 0.5 s";
        EXPECT_EQ(&i->wavyAnimation->gameObject(), &i->render->gameObject());
    }
    EXPECT_EQ(items[2]->txtDamage->text, "2");
    // Both animations sit on the render object, so the jump has to replace the bobbing instead of
    // being added beside it.
    items[0]->AddJumpAnimation();
    engine->StepFrames(1);
    EXPECT_FALSE(items[0]->wavyAnimation);
    EXPECT_NE(items[0]->render->gameObject().GetComponent<JumpAnimation>(), nullptr);
    EXPECT_EQ(items[0]->render->gameObject().GetComponent<WavyAnimation>(), nullptr);
}

TEST_F(ItemEquipBoard, CollectOnSomethingOtherThanTheHeroDoesNothing) {
    StartRooms("KillAll", 5, R"([{"occupants": [{"class": "ItemEquip", "equip": "Food"}, {"class": "EnemyBear", "power": 1}]}])");
    auto* food = Find<ItemEquip>();
    food->Collect(nullptr);
    for (Unit* u : FindAll<Unit>())
        if (u->Type() == EUnitType::Enemy) food->Collect(u);
    // Collect has to check who is taking the item before it changes anything, so the food is still
    // Normal and visible after both calls.
    EXPECT_EQ(food->State(), EUnitState::Normal);
    EXPECT_TRUE(food->gameObject().activeSelf());
}

}  // namespace
}  // namespace lf
