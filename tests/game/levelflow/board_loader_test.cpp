// The level loader: the scene tree a level file becomes, and the files it refuses.
#include "tests/game/levelflow/board_support.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levelflow/BoardLayers.h"
#include "game/levelflow/GameController.h"
#include "game/units/HomeTower.h"
#include "game/units/LevelMap.h"
#include "game/levelflow/LevelRoot.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"
#include "game/units/Item.h"
#include "game/units/Player.h"

namespace lf::test {
namespace {

// Turns level text into a running board and compares the result with what the text said: the
// object tree, the wiring of rooms and units, search layers, drawing order and starting values.
// Good levels go through the scripted player; bad ones go straight to the controller, with a log
// sink in place so that the error lines and the absence of a board can both be checked. The cases
// share the fixture's engine and player, built afresh for each test, and load a level before they
// read the map, hero or controller.
class BoardLoaderTest : public BoardTest {};

TEST_F(BoardLoaderTest, ALevelFileBecomesTheBoardTree) {
    Start(File("win_two_rooms.json"));
    LevelMap* map = play->map();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->condition, ELevelCondition::KillAll);
    EXPECT_EQ(&map->gameObject(), play->controller()->Root()->gameObject().GetChild(0)) << "under the level root";
    // ASSERT rather than EXPECT, because the lines below go on to use both towers.
    ASSERT_EQ(map->visitTowers.size(), 1u);
    ASSERT_TRUE(map->homeTower);
    EXPECT_LT(map->homeTower->transform().position().x, map->visitTower()->transform().position().x);

    // The home tower and the visit tower must be built from the same parts, so one loop checks
    // both through their common base.
    for (Tower* t : std::vector<Tower*>{map->homeTower.Get(), map->visitTower()}) {
        EXPECT_TRUE(t->GetComponent<VerticalLayoutGroup>());
        EXPECT_TRUE(t->GetComponent<ContentSizeFitter>());
        EXPECT_EQ(t->fitter.Get(), t->GetComponent<ContentSizeFitter>());
        for (auto& r : t->slots) {
            RoomTower* room = r.Get();
            EXPECT_EQ(room->gameObject().parent(), &t->gameObject()) << "rooms stand in the tower's layout";
            EXPECT_TRUE(room->rectTransform());
            EXPECT_TRUE(room->boxCollider);
            ASSERT_TRUE(room->floor);
            EXPECT_EQ(room->floor->gameObject().tag, "Ground");
            EXPECT_TRUE(room->spawnPoint);
            GameObject* frame = room->gameObject().Find("Slot1");
            ASSERT_TRUE(frame);
            EXPECT_TRUE(frame->GetComponent<Image>());
        }
    }
    EXPECT_EQ(map->visitTower()->slots.size(), 2u);

    Player* hero = play->hero();
    ASSERT_TRUE(hero);
    // The parent is compared by address, so a hero standing in some other home room fails too.
    EXPECT_EQ(hero->gameObject().parent(), &map->homeTower->slots[0]->gameObject()) << "a child of his home room";
    EXPECT_EQ(hero->Damage(), 5);
    EXPECT_EQ(hero->searchTargetMark.bits, BoardLayers::Search().bits);
    EXPECT_TRUE(hero->searchTargetCollider->isTrigger);

    // One occupants list in the file is split in the room into units and items, hence the two
    // separate counts.
    RoomTower* second = map->visitTower()->slots[1].Get();
    ASSERT_EQ(second->units.size(), 1u);
    ASSERT_EQ(second->items.size(), 1u);
    Unit* bear = second->units[0].Get();
    EXPECT_EQ(bear->ClassName(), "EnemyBear");
    EXPECT_EQ(bear->Damage(), 3);
    EXPECT_TRUE(bear->gameObject().GetComponentInChildren<Canvas>());
    ASSERT_TRUE(bear->TxtDamage());
    EXPECT_EQ(bear->TxtDamage()->text, "3");
    // The layer is read from the object that carries the collider, which may be a child of the
    // bear with a layer of its own.
    for (Collider2D* c : bear->gameObject().GetComponentsInChildren<Collider2D>())
        EXPECT_TRUE(BoardLayers::Search().Contains(c->gameObject().layer));
    Item* sword = second->items[0].Get();
    EXPECT_EQ(sword->EquipType, ItemType::Sword);
    EXPECT_LT(bear->transform().localPosition().x, sword->transform().localPosition().x) << "left to right in file order";
    EXPECT_GT(bear->transform().localPosition().x, second->spawnPoint->transform().localPosition().x);
}

TEST_F(BoardLoaderTest, NumberedUnitsLayersActorsInWalkOrderAndTheKrakenBodyOnTop) {
    Start(Parse(R"({"condition":"KillAll","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":500}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1},{"class":"EnemyWolf","power":1}]},
                                  {"occupants":[{"class":"EnemyKraken1","power":2}]},
                                  {"occupants":[{"class":"ItemEquip","equip":"Food"},{"class":"EnemyYeti","power":3}]}]}]})"));
    VisitTower* v = play->map()->visitTower();
    engine->RunFor(0.6);
    std::vector<int> orders;
    for (auto& r : v->slots)
        for (auto& u : r->units) orders.push_back(u->gameObject().GetComponentInChildren<Canvas>(true)->sortingOrder);
    // The bear takes 5, the wolf 6 and the kraken uses up 7 although its canvas is lifted to 32,
    // so the yeti gets 8. Had the food before the yeti been counted, he would be at 9.
    EXPECT_EQ(orders, (std::vector<int>{5, 6, 32, 8})) << "items do not take a number";
}

struct RefusedCase {
    // File is looked for in the first error line and, cut at its first dot, also names the test;
    // problem is a piece of text that the same line must hold.
    const char* file;
    const char* problem;
};
class BoardLoaderRefusal : public BoardLoaderTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BoardLoaderRefusal, AMalformedFileIsRefusedByNameAndNoBoardIsInstalled) {
    std::vector<std::string> errors;
    // SetSink hands back the sink it replaces, which is kept so that it can be restored.
    Log::Sink old = Log::SetSink([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    // A level controller in an empty game scene.
    std::string error;
    ASSERT_TRUE(play->Load(Parse(R"({"condition":"KillAll","homeTower":{"rooms":[{"occupants":[{"class":"Player","power":5}]}]},
        "visitTowers":[{"rooms":[{"occupants":[{"class":"EnemyBear","power":1}]}]}]})"), error));
    engine->StepFrames(2);
    // Whatever the good level logged is dropped, so that the count below covers the refused load
    // alone.
    errors.clear();
    GameController* gc = play->controller();
    // The good board is taken down and given a frame to go, so the null map and null hero checked
    // below start from an empty root.
    gc->root->Clear();
    engine->StepFrames(1);
    EXPECT_FALSE(gc->LoadLevel(3, BoardFixture(GetParam().file)));
    // Restored before the checks: a failed ASSERT returns at once, and the sink refers to a local
    // vector.
    Log::SetSink(old);
    // Two lines in a fixed order: first the one with the file and its problem, then the general
    // one.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(GetParam().file), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().problem), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "Can not instantiate level!");
    EXPECT_EQ(gc->Root()->LevelMap(), nullptr);
    // Two more frames pass before the hero is looked for, so one that turned up late would be
    // caught as well.
    engine->StepFrames(2);
    EXPECT_EQ(gc->Player(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, BoardLoaderRefusal,
                         ::testing::Values(RefusedCase{"bad_unknown_class.json", "unknown class 'EnemyBaer'"},
                                           RefusedCase{"bad_two_heroes.json", "a second hero"},
                                           RefusedCase{"bad_lone_teleport.json", "has no pair"},
                                           RefusedCase{"bad_not_json.json", "not valid JSON"},
                                           RefusedCase{"no_such_level.json", "no_such_level.json"}),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so the text from the dot on is cut: bad_two_heroes.json gives
                             // bad_two_heroes.
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

TEST_F(BoardLoaderTest, WithoutARootOrALevelNothingIsInstalled) {
    std::vector<std::string> errors;
    Log::Sink old = Log::SetSink([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    std::string error;
    ASSERT_TRUE(play->Load(File("win_two_rooms.json"), error));
    GameController* gc = play->controller();
    errors.clear();
    // An empty level pointer instead of a path: there is no file to name, so the general line is
    // the sole error.
    EXPECT_FALSE(gc->LoadLevel(0, std::shared_ptr<const LevelFile>{}));
    Log::SetSink(old);
    EXPECT_EQ(errors, std::vector<std::string>{"Can not instantiate level!"});
}

TEST_F(BoardLoaderTest, TheRoomTemplateBuildsAnEmptyRoom) {
    Start(File("win_two_rooms.json"));
    // Made without a parent, so the room has to find its own parts with no tower around it.
    GameObject* room = play->controller()->RoomTemplate().Instantiate(nullptr);
    engine->StepFrames(1);
    auto* rt = room->GetComponent<RoomTower>();
    ASSERT_TRUE(rt);
    EXPECT_TRUE(rt->units.empty());
    // An empty room is clear of enemies and still fails the drop test: the two questions are not
    // opposites, since the drop test wants something left in the room.
    EXPECT_FALSE(rt->IsRoomHaveUnitNotInvalid());
    EXPECT_TRUE(rt->IsClearEnemyInRoom());
    EXPECT_TRUE(room->Find("Slot1"));
    EXPECT_TRUE(rt->floor && rt->boxCollider && rt->selectedObject);
}

}  // namespace
}  // namespace lf::test
