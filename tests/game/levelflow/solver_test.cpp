#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace lf {
namespace {

using Steps = std::vector<std::string>;

// A level from its condition, hero power and visit towers (JSON lists of rooms).
LevelFile Make(const std::string& condition, int heroPower, const std::vector<std::string>& towers) {
    std::string text = "{\"condition\": \"" + condition + "\", \"homeTower\": {\"rooms\": [{\"occupants\": [{\"class\": \"Player\", \"power\": " +
                       std::to_string(heroPower) + "}]}]}, \"visitTowers\": [";
    for (size_t i = 0; i < towers.size(); ++i) text += (i ? ", " : "") + std::string("{\"rooms\": ") + towers[i] + "}";
    text += "]}";
    std::string error;
    auto level = ParseLevelFile(text, "Hand.json", error);
    EXPECT_TRUE(level) << error;
    return level ? *level : LevelFile{};
}

std::string E(const std::string& cls, int power) {
    return "{\"class\": \"" + cls + "\", \"power\": " + std::to_string(power) + "}";
}
std::string Item(const std::string& equip, int power = -1) {
    std::string s = "{\"class\": \"ItemEquip\", \"equip\": \"" + equip + "\"";
    if (power >= 0) s += ", \"power\": " + std::to_string(power);
    return s + "}";
}
std::string R(const std::vector<std::string>& occupants) {
    std::string s = "{\"occupants\": [";
    for (size_t i = 0; i < occupants.size(); ++i) s += (i ? ", " : "") + occupants[i];
    return s + "]}";
}
std::string T(const std::vector<std::string>& rooms) {
    std::string s = "[";
    for (size_t i = 0; i < rooms.size(); ++i) s += (i ? ", " : "") + rooms[i];
    return s + "]";
}

TEST(SolverTest, OrderMattersAndTheShortestWinIsFound) {
    // 5 cannot beat 8 yet; the bear of 4 first makes him 9.
    const LevelFile level = Make("KillAll", 5, {T({R({E("EnemyWolf", 8)}), R({E("EnemyBear", 4)})})});
    const SolveResult r = Solve(level);
    EXPECT_TRUE(r.winnable);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.shortest, (Steps{"drag:1", "drag:0"}));
    EXPECT_EQ(r.winningOrders, 1u);
    EXPECT_EQ(r.orders, 2u);
    EXPECT_EQ(r.losingOrder, (Steps{"drag:0"}));
    EXPECT_NE(r.losingReason.find("fights EnemyWolf (8)"), std::string::npos) << r.losingReason;
    EXPECT_EQ(r.maxPower, 17);

    const ReplayResult win = Replay(level, r.shortest);
    EXPECT_EQ(win.outcome, PlayOutcome::Won);
    EXPECT_EQ(win.power, 17);
    EXPECT_EQ(win.homeRooms, 2);  // the bear's room was torn down when he left it
}

TEST(SolverTest, EveryOrderOfThreeWeakRoomsWins) {
    const LevelFile level = Make("KillAll", 10, {T({R({E("EnemyBear", 1)}), R({E("EnemyBear", 1)}), R({E("EnemyBear", 1)})})});
    const SolveResult r = Solve(level);
    EXPECT_EQ(r.winningOrders, 6u);
    EXPECT_EQ(r.orders, 6u);
    EXPECT_EQ(r.LosingOrders(), 0u);
    EXPECT_TRUE(r.losingOrder.empty());
    EXPECT_EQ(r.shortest.size(), 3u);
    // Rooms are counted in their present order: after the first room goes, the last is room 1.
    const ReplayResult play = Replay(level, {"drag:2", "drag:0", "drag:1"});
    EXPECT_EQ(play.outcome, PlayOutcome::Won);
    EXPECT_EQ(play.stepsDone, 3);
}

TEST(SolverTest, AnUnwinnableLevelIsReportedSo) {
    // Equal power loses; nothing else to take.
    const LevelFile level = Make("KillAll", 10, {T({R({E("EnemyYeti", 10)}), R({E("EnemyWolf", 30)})})});
    const SolveResult r = Solve(level);
    EXPECT_FALSE(r.winnable);
    EXPECT_TRUE(r.shortest.empty());
    EXPECT_EQ(r.winningOrders, 0u);
    EXPECT_EQ(r.orders, 2u);
    EXPECT_EQ(r.losingOrder.size(), 1u);
    EXPECT_NE(r.losingReason.find("equal or less power loses"), std::string::npos);
    const std::string json = SolveReportJson(level, r);
    EXPECT_EQ(json.rfind(R"({"level":"Hand","winnable":false,"shortest":[],"winning_orders":0,"orders":2,)", 0), 0u) << json;
}

TEST(SolverTest, GoblinAndKappaTakePower) {
    const LevelFile goblin = Make("KillAll", 11, {T({R({E("EnemyGoblin", 10)}), R({E("EnemyBear", 1)})})});
    const ReplayResult afterGoblin = Replay(goblin, {"drag:0"});
    EXPECT_EQ(afterGoblin.outcome, PlayOutcome::Playing);
    EXPECT_EQ(afterGoblin.power, 1);
    // 1 against a bear of 1: a tie loses. (The emptied room 0 is still standing
    // while he leaves it, so the bear is room 1.)
    EXPECT_EQ(Replay(goblin, {"drag:0", "drag:1"}).outcome, PlayOutcome::Lost);
    // The bear first: 12 against the goblin ends at 2.
    const SolveResult g = Solve(goblin);
    EXPECT_EQ(g.shortest, (Steps{"drag:1", "drag:0"}));
    EXPECT_EQ(Replay(goblin, g.shortest).power, 2);

    const LevelFile kappa = Make("KillAll", 10, {T({R({E("EnemyKappa", 10)})})});
    EXPECT_EQ(Replay(kappa, {"drag:0"}).outcome, PlayOutcome::Lost);
    const LevelFile kappa2 = Make("KillAll", 4, {T({R({E("EnemyBear", 3)}), R({E("EnemyKappa", 6)})})});
    const SolveResult r = Solve(kappa2);
    EXPECT_EQ(r.shortest, (Steps{"drag:0", "drag:1"}));  // 4+3 = 7 > 6, ends at 1
    EXPECT_EQ(Replay(kappa2, r.shortest).power, 1);
}

struct AmountCase {
    const char* item;  // JSON of the item
    int heroPower;
    int expected;      // power after it, 0 or less: lost
};

class ItemAmountTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ItemAmountTest, ChangesPowerByTheExactAmount) {
    const AmountCase& c = GetParam();
    const LevelFile level = Make("KillAll", c.heroPower, {T({R({c.item, E("EnemyBear", 0)})})});
    const ReplayResult r = Replay(level, {"drag:0"});
    if (c.expected <= 0) {
        EXPECT_EQ(r.outcome, PlayOutcome::Lost);
        EXPECT_EQ(r.power, c.expected);
        EXPECT_NE(r.reason.find("last power"), std::string::npos) << r.reason;
    } else {
        EXPECT_EQ(r.outcome, PlayOutcome::Won) << r.reason;  // the bear of 0 is beaten last
        EXPECT_EQ(r.power, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemAmountTest,
    ::testing::Values(AmountCase{R"({"class": "ItemEquip", "equip": "Food"})", 7, 10},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Food"})", 1, 1},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Food"})", 9, 13},
                      AmountCase{R"({"class": "ItemEquip", "equip": "HolyWater"})", 7, 14},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Fire"})", 7, 21},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Electric"})", 7, 28},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Ice"})", 7, 35},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Poison"})", 7, 42},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Sword", "power": 5})", 7, 12},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Shield", "power": 3})", 7, 10},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Polllaxe", "power": 9})", 7, 16},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Key"})", 7, 7},
                      AmountCase{R"({"class": "ItemTrap", "equip": "Bomb"})", 7, 4},
                      AmountCase{R"({"class": "ItemTrap", "equip": "Bomb"})", 1, 1},
                      AmountCase{R"({"class": "ItemTrap", "equip": "BrokenBrick", "power": 3})", 7, 4},
                      AmountCase{R"({"class": "ItemTrap", "equip": "Bow", "power": 2})", 7, 5},
                      AmountCase{R"({"class": "ItemTrap", "equip": "Trap", "power": 7})", 7, 0},
                      AmountCase{R"({"class": "ItemTrap", "equip": "BrokenBrick", "power": 9})", 7, -2},
                      AmountCase{R"({"class": "ItemEquip", "equip": "Poison"})", 2000000000, INT32_MAX}));

TEST(SolverTest, PowerSaturatesInsteadOfWrapping) {
    const LevelFile level = Make("KillAll", 2000000000, {T({R({Item("Poison"), E("EnemyBear", 2147483646)})})});
    const SolveResult r = Solve(level);
    EXPECT_TRUE(r.winnable);
    EXPECT_TRUE(r.saturated);
    EXPECT_EQ(r.maxPower, INT32_MAX);
}

TEST(SolverTest, WeaponsSetTheHeroEquipAndTheWolfGhostGivesClaws) {
    const LevelFile level =
        Make("KillAll", 5, {T({R({Item("Shield", 1), Item("Axe", 2), Item("Food")}), R({E("EnemyWolfGhost", 1)})})});
    const ReplayResult first = Replay(level, {"drag:0"});
    EXPECT_EQ(first.equip, ItemType::Axe);  // the shield does not change what he holds
    EXPECT_EQ(Replay(level, {"drag:0", "drag:1"}).equip, ItemType::Claws);
}

TEST(SolverTest, KeysOpenTheLockAndChests) {
    // The lock room cannot be entered before the key is taken.
    const LevelFile lock = Make("KillAll", 5, {T({R({Item("Key"), E("EnemyBear", 1)}), R({"{\"class\": \"ItemLock\"}", E("EnemyBear", 2)})})});
    const ReplayResult early = Replay(lock, {"drag:1"});
    EXPECT_EQ(early.refused, std::vector<bool>{true});
    EXPECT_EQ(early.stepsDone, 0);
    const SolveResult r = Solve(lock);
    EXPECT_EQ(r.shortest, (Steps{"drag:0", "drag:1"}));
    EXPECT_EQ(r.orders, 1u);

    // A chest without the key sends the hero back to his drag turn: that move
    // changes nothing and is not an order of its own.
    const LevelFile chest = Make("CollectChest", 5, {T({R({"{\"class\": \"ItemChest\"}"}), R({E("EnemyBear", 2), Item("Key")})})});
    const ReplayResult noKey = Replay(chest, {"drag:0"});
    EXPECT_EQ(noKey.outcome, PlayOutcome::Playing);
    EXPECT_FALSE(noKey.stuck);
    const SolveResult c = Solve(chest);
    EXPECT_EQ(c.shortest, (Steps{"drag:1", "drag:0"}));
    EXPECT_EQ(c.winningOrders, 1u);
    EXPECT_EQ(c.orders, 1u);
    EXPECT_EQ(Replay(chest, {"drag:0", "drag:1", "drag:0"}).outcome, PlayOutcome::Won);
}

TEST(SolverTest, PrincessWinsWhateverTheConditionAndWaitsForTheKey) {
    const LevelFile level = Make("KillAll", 5, {T({R({"{\"class\": \"Princess\"}"}), R({E("EnemyDemon", 100)})})});
    const SolveResult r = Solve(level);
    EXPECT_EQ(r.shortest, (Steps{"drag:0"}));
    EXPECT_EQ(r.winningOrders, 1u);
    EXPECT_EQ(r.orders, 2u);

    const LevelFile locked = Make("SavePrincess", 5,
                                  {T({R({"{\"class\": \"Princess\", \"locks\": 1}", E("EnemyBear", 1)}), R({E("EnemyWolf", 9), Item("Key")})})});
    const SolveResult l = Solve(locked);
    EXPECT_FALSE(l.winnable);
    EXPECT_EQ(l.losingOrder, (Steps{"drag:1"}));
    const LevelFile reachable = Make("SavePrincess", 10,
                                     {T({R({"{\"class\": \"Princess\", \"locks\": 2}"}), R({E("EnemyWolf", 9), Item("Key")})})});
    EXPECT_EQ(Solve(reachable).shortest, (Steps{"drag:1", "drag:0"}));
    // Only the princess wins a SavePrincess level: beating every enemy does not.
    const ReplayResult cleared = Replay(reachable, {"drag:1"});
    EXPECT_EQ(cleared.outcome, PlayOutcome::Playing);
    EXPECT_TRUE(cleared.hasKey);
}

TEST(SolverTest, ALastFightInARoomStillHoldingAnItemDoesNotWin) {
    // The bear is beaten first, the sword is taken after it: only a fight that
    // finishes its room wins a kill level, so this one is stuck.
    const LevelFile stuck = Make("KillAll", 5, {T({R({E("EnemyBear", 1), Item("Sword", 2)})})});
    const SolveResult r = Solve(stuck);
    EXPECT_FALSE(r.winnable);
    EXPECT_EQ(r.orders, 1u);
    EXPECT_NE(r.losingReason.find("every enemy is beaten"), std::string::npos) << r.losingReason;
    const ReplayResult play = Replay(stuck, {"drag:0"});
    EXPECT_EQ(play.outcome, PlayOutcome::Playing);
    EXPECT_TRUE(play.stuck);
    EXPECT_EQ(play.power, 8);

    const LevelFile fine = Make("KillAll", 5, {T({R({Item("Sword", 2), E("EnemyBear", 1)})})});
    EXPECT_TRUE(Solve(fine).winnable);
}

TEST(SolverTest, GemsWinOnlyGoldLevels) {
    const std::string pile = R"({"class": "GemHandles", "gems": 3})";
    const LevelFile gold = Make("CollectGold", 5, {T({R({E("EnemyBear", 1), pile}), R({E("EnemyWolf", 50)})})});
    EXPECT_EQ(Solve(gold).shortest, (Steps{"drag:0"}));
    // On a kill level the pile stays in its room and wins nothing; the wolf is
    // beaten after it and the level is won by the fight in the next room.
    const LevelFile kill = Make("KillAll", 5, {T({R({pile, E("EnemyBear", 1)}), R({E("EnemyWolf", 3)})})});
    const ReplayResult first = Replay(kill, {"drag:0"});
    EXPECT_EQ(first.outcome, PlayOutcome::Playing);
    EXPECT_EQ(first.power, 6);
    const SolveResult r = Solve(kill);
    EXPECT_TRUE(r.winnable);
    // The pile's room is never torn down, so the wolf stays room 1. The other
    // way round the bear dies last in a room that still holds the pile: stuck.
    EXPECT_EQ(r.shortest, (Steps{"drag:0", "drag:1"}));
    EXPECT_EQ(r.winningOrders, 1u);
    EXPECT_EQ(r.orders, 2u);
}

TEST(SolverTest, TeleportsMoveTheHeroAndAreUsedUpTogether) {
    const std::string tp = R"({"class": "ItemTeleport", "pair": "a"})";
    const LevelFile level = Make("KillAll", 5, {T({R({tp, E("EnemyBear", 20)}), R({tp, Item("Sword", 30)})})});
    const SolveResult r = Solve(level);
    EXPECT_EQ(r.shortest, (Steps{"drag:0", "drag:0"}));  // through to the sword, then back for the bear
    EXPECT_EQ(r.winningOrders, 1u);
    EXPECT_EQ(r.orders, 2u);
    EXPECT_EQ(r.losingOrder, (Steps{"drag:1"}));  // the other way round meets the bear unarmed
    const ReplayResult first = Replay(level, {"drag:0"});
    EXPECT_EQ(first.power, 35);
    EXPECT_EQ(first.visitRooms, std::vector<int>{2});

    // A teleport leads past a closed lock.
    const LevelFile past = Make("SavePrincess", 5,
                                {T({R({tp, E("EnemyBear", 1)}), R({tp, "{\"class\": \"ItemLock\"}", "{\"class\": \"Princess\", \"locks\": 1}"}),
                                    R({E("EnemyWolf", 90), Item("Key")})})});
    const SolveResult p = Solve(past);
    EXPECT_FALSE(p.winnable);  // inside, the princess still wants the key
}

// A state from play: the trap first leaves 2 power, too little for either
// enemy, yet no move has lost yet.
LevelFile TrapFirstLosesTheLevel() {
    return Make("KillAll", 5, {T({R({E("EnemyWolf", 4)}), R({"{\"class\": \"ItemTrap\", \"equip\": \"Trap\", \"power\": 3}"}),
                                   R({E("EnemyBear", 5)})})});
}

TEST(SolverTest, SearchesFromAStateOfPlay) {
    const LevelFile level = TrapFirstLosesTheLevel();
    // From the start it is the ordinary search.
    const SolveResult whole = Solve(level);
    const SolveResult fromStart = SolveFrom(level, StartState(level));
    EXPECT_EQ(fromStart.shortest, whole.shortest);
    EXPECT_EQ(fromStart.winningOrders, whole.winningOrders);
    EXPECT_EQ(fromStart.orders, whole.orders);
    EXPECT_EQ(Hint(level, StartState(level)), "drag:0");  // the bear (5) would beat him

    // After the wolf: the bear next, in slot 2 (the wolf's room still stands while he is in it).
    const ReplayResult wolf = Replay(level, {"drag:0"});
    EXPECT_EQ(wolf.state.used, (std::vector<OccupantPlace>{{0, 0, 0}}));
    EXPECT_EQ(wolf.state.heroRoom, 0);
    EXPECT_EQ(Hint(level, wolf.state), "drag:2");
    // Leaving the empty room tears it down: from the bear's room the trap is slot 0.
    const ReplayResult bear = Replay(level, {"drag:0", "drag:2"});
    EXPECT_EQ(bear.outcome, PlayOutcome::Won);
    EXPECT_EQ(bear.state.removed, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(Hint(level, bear.state), std::nullopt);  // nothing left to win

    // The trap first: still playing, but no order wins any more.
    const ReplayResult trap = Replay(level, {"drag:1"});
    ASSERT_EQ(trap.outcome, PlayOutcome::Playing);
    EXPECT_EQ(trap.state.power, 2);
    EXPECT_EQ(Hint(level, trap.state), std::nullopt);
}

TEST(SolverTest, AStateOfPlayIsSearchedAsTheReplayThatReachedIt) {
    // Teleports, a key and a lock, and two towers: every prefix of every order
    // of this level, searched from its state, agrees with the search of the
    // whole level restricted to that prefix.
    const std::string tp = R"({"class": "ItemTeleport", "pair": "a"})";
    const LevelFile level = Make(
        "KillAll", 4,
        {T({R({tp, E("EnemyBear", 2)}), R({E("EnemyWolf", 5), Item("Key")}), R({tp, Item("Sword", 3)}),
            R({"{\"class\": \"ItemLock\"}", Item("Food")})}),
         T({R({E("EnemyDemon", 9)}), R({E("EnemyHorn", 30)})})});
    int checked = 0;
    std::vector<Steps> frontier{{}};
    while (!frontier.empty()) {
        Steps prefix = frontier.back();
        frontier.pop_back();
        const ReplayResult at = Replay(level, prefix);
        if (at.outcome != PlayOutcome::Playing) continue;
        const SolveResult from = SolveFrom(level, at.state);
        ++checked;
        if (from.winnable) {
            Steps whole = prefix;
            whole.insert(whole.end(), from.shortest.begin(), from.shortest.end());
            EXPECT_EQ(Replay(level, whole).outcome, PlayOutcome::Won) << testing::PrintToString(whole);
        }
        // The state the replay reports is the one the search steps to: the
        // same move from it and from the replay agree.
        const int rooms = at.visitRooms[static_cast<size_t>(at.visitTower)];
        for (int r = 0; r < rooms; ++r) {
            Steps next = prefix;
            next.push_back("drag:" + std::to_string(r));
            const ReplayResult n = Replay(level, next);
            if (n.refused.back() || n.board == at.board) continue;
            frontier.push_back(next);
        }
    }
    EXPECT_GT(checked, 10);
    // Entries naming no place of the level are ignored rather than trusted.
    BoardState odd = StartState(level);
    odd.used.push_back({7, 0, 0});
    odd.used.push_back({0, 9, 0});
    odd.removed.emplace_back(0, 40);
    odd.heroTower = 5;
    EXPECT_EQ(SolveFrom(level, odd).shortest, Solve(level).shortest);
}

TEST(SolverTest, SlotsCountOnlyTheRoomsStillStanding) {
    const LevelFile level = TrapFirstLosesTheLevel();
    BoardState s = StartState(level);
    EXPECT_EQ(SlotOf(level, s, 0, 2), 2);
    s.removed = {{0, 0}, {0, 1}};
    EXPECT_EQ(SlotOf(level, s, 0, 2), 0);
    EXPECT_EQ(SlotOf(level, s, 0, 1), -1);  // torn down
    EXPECT_EQ(SlotOf(level, s, 0, 3), -1);  // never existed
    EXPECT_EQ(SlotOf(level, s, 1, 0), -1);
}

TEST(SolverTest, TwoVisitTowersAreClearedInTurn) {
    const LevelFile level = Make("KillAll", 3, {T({R({E("EnemyBear", 1)}), R({E("EnemyBear", 2)})}), T({R({E("EnemyWolf", 5)})})});
    const SolveResult r = Solve(level);
    EXPECT_TRUE(r.winnable);
    EXPECT_EQ(r.shortest, (Steps{"drag:0", "drag:1", "drag:0"}));
    const ReplayResult afterFirst = Replay(level, {"drag:0", "drag:1"});
    EXPECT_EQ(afterFirst.visitTower, 1);
    // The room he stood in when the first tower was cleared belongs to a
    // converted tower now and is never torn down.
    const ReplayResult done = Replay(level, r.shortest);
    EXPECT_EQ(done.outcome, PlayOutcome::Won);
    EXPECT_EQ(done.visitRooms, (std::vector<int>{1, 1}));
    EXPECT_EQ(done.homeRooms, 2);
}

TEST(SolverTest, AnItemHandsOverAClearTowerAtOnce) {
    // The last enemy of the first tower dies before the food of its room: the
    // food, taken with the tower clear, moves play on, and the food of room 1
    // is left behind for good.
    const LevelFile level = Make("KillAll", 5, {T({R({E("EnemyBear", 1), Item("Food")}), R({Item("Food")})}), T({R({E("EnemyWolf", 10)})})});
    const ReplayResult r = Replay(level, {"drag:0"});
    EXPECT_EQ(r.visitTower, 1);
    EXPECT_EQ(r.power, 9);
    EXPECT_EQ(Replay(level, {"drag:0", "drag:0"}).outcome, PlayOutcome::Lost);  // 9 against 10
    const SolveResult s = Solve(level);
    EXPECT_EQ(s.shortest, (Steps{"drag:1", "drag:0", "drag:0"}));  // 7, 8, 12: then the wolf
    EXPECT_EQ(s.winningOrders, 1u);
    EXPECT_EQ(s.orders, 2u);
}

TEST(SolverTest, MalformedAndImpossibleStepsAreRefused) {
    const LevelFile level = Make("KillAll", 5, {T({R({E("EnemyBear", 1)}), R({E("EnemyBear", 2)})})});
    const ReplayResult r = Replay(level, {"drag:7", "jump:0", "drag:-1", "drag:0", "drag:1", "drag:0"});
    EXPECT_EQ(r.refused, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(r.stepsDone, 2);
    EXPECT_EQ(r.outcome, PlayOutcome::Won);
    // Tap-to-move skips the drop test: it enters the room a teleport left
    // empty, and the room he leaves for it falls; his own room refuses a tap.
    const std::string tp = R"({"class": "ItemTeleport", "pair": "a"})";
    const LevelFile tele = Make("KillAll", 5, {T({R({tp}), R({tp, E("EnemyBear", 1)}), R({E("EnemyWolf", 50)})})});
    const ReplayResult tap = Replay(tele, {"drag:0", "tap:1", "drag:0", "tap:0"});
    EXPECT_EQ(tap.refused, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(tap.visitRooms, std::vector<int>{2});
    EXPECT_EQ(tap.power, 6);
}

}  // namespace
}  // namespace lf

namespace lf {
namespace {

// Counts every order by brute force, playing each prefix again from the start,
// with no memo and no merging of states: a check on the solver's bookkeeping.
struct Brute {
    uint64_t wins = 0, total = 0;
    size_t shortestWin = SIZE_MAX;
};

void Enumerate(const LevelFile& level, std::vector<std::string>& steps, const ReplayResult& now, Brute& out, int depth) {
    ASSERT_LT(depth, 40);
    bool any = false;
    for (int r = 0; r < kMaxRoomsPerTower; ++r) {
        steps.push_back("drag:" + std::to_string(r));
        const ReplayResult res = Replay(level, steps);
        if (!res.refused.back()) {
            if (res.outcome == PlayOutcome::Won) {
                any = true;
                ++out.wins;
                ++out.total;
                out.shortestWin = std::min(out.shortestWin, steps.size());
            } else if (res.outcome == PlayOutcome::Lost) {
                any = true;
                ++out.total;
            } else if (res.board != now.board) {
                any = true;
                Enumerate(level, steps, res, out, depth + 1);
            }
        }
        steps.pop_back();
    }
    if (!any) ++out.total;  // stuck, or nothing left to do
}

std::string RandomOccupant(std::mt19937& rng, int& teleports) {
    const int pick = static_cast<int>(rng() % 16);
    const int p = 1 + static_cast<int>(rng() % 12);
    switch (pick) {
        case 0: return E("EnemyGoblin", p / 2 + 1);
        case 1: return E("EnemyKappa", p / 2 + 1);
        case 2: return Item("Sword", p);
        case 3: return Item("Food");
        case 4: return Item("HolyWater");
        case 5: return Item("Key");
        case 6: return R"({"class": "ItemTrap", "equip": "Bomb"})";
        case 7: return "{\"class\": \"ItemTrap\", \"equip\": \"Trap\", \"power\": " + std::to_string(p / 2 + 1) + "}";
        case 8: return R"({"class": "ItemLock"})";
        case 9: return R"({"class": "Princess", "locks": 1})";
        case 10: return R"({"class": "GemHandles", "gems": 2})";
        case 11: ++teleports; return R"({"class": "ItemTeleport", "pair": "p"})";
        default: return E("EnemyBear", p);
    }
}

TEST(SolverTest, CountsAgreeWithBruteForceOnRandomLevels) {
    std::mt19937 rng(20240611);
    int checked = 0, withWins = 0, withLosses = 0;
    for (int attempt = 0; attempt < 3000 && checked < 150; ++attempt) {
        int teleports = 0;
        std::vector<std::string> towers;
        const int towerCount = 1 + static_cast<int>(rng() % 2);
        for (int t = 0; t < towerCount; ++t) {
            std::vector<std::string> rooms;
            const int roomCount = 1 + static_cast<int>(rng() % 3);
            for (int r = 0; r < roomCount; ++r) {
                std::vector<std::string> occ;
                const int n = 1 + static_cast<int>(rng() % 3);
                for (int i = 0; i < n; ++i) occ.push_back(RandomOccupant(rng, teleports));
                rooms.push_back(R(occ));
            }
            towers.push_back(T(rooms));
        }
        static const char* kConditions[] = {"KillAll", "SavePrincess", "CollectGold", "KillBear"};
        const std::string condition = kConditions[rng() % 4];
        std::string text = "{\"condition\": \"" + condition +
                           "\", \"homeTower\": {\"rooms\": [{\"occupants\": [{\"class\": \"Player\", \"power\": " +
                           std::to_string(2 + rng() % 9) + "}]}]}, \"visitTowers\": [";
        for (size_t i = 0; i < towers.size(); ++i) text += (i ? ", " : "") + std::string("{\"rooms\": ") + towers[i] + "}";
        text += "]}";
        std::string error;
        auto level = ParseLevelFile(text, "Random.json", error);
        if (!level) continue;  // the checks refuse many random boards
        ++checked;
        const SolveResult solved = Solve(*level);
        Brute brute;
        std::vector<std::string> steps;
        Enumerate(*level, steps, Replay(*level, steps), brute, 0);
        EXPECT_EQ(solved.winningOrders, brute.wins) << text;
        EXPECT_EQ(solved.orders, brute.total) << text;
        EXPECT_EQ(solved.winnable, brute.wins > 0) << text;
        if (solved.winnable) {
            EXPECT_EQ(solved.shortest.size(), brute.shortestWin) << text;
            EXPECT_EQ(Replay(*level, solved.shortest).outcome, PlayOutcome::Won) << text;
        }
        if (!solved.losingOrder.empty()) {
            EXPECT_NE(Replay(*level, solved.losingOrder).outcome, PlayOutcome::Won) << text;
        }
        withWins += solved.winnable;
        withLosses += solved.LosingOrders() > 0;
    }
    EXPECT_EQ(checked, 150);
    EXPECT_GT(withWins, 20);
    EXPECT_GT(withLosses, 20);
}

}  // namespace
}  // namespace lf
