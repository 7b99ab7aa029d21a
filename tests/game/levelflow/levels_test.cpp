/*
 * Loads the numbered level files from the asset directory, solves each one, and checks the whole
 * set against the rules of the campaign's design. The tests share one read-only Shipped object, so
 * loading and solving happen on the first Shipped::Get() call and later tests reuse the results.
 * Three kinds of evidence are compared: the solver's figures for a level, move-by-move replays of
 * "drag:<slot>" strings, and the tags that Mechanics and Ideas derive from a level's contents.
 * FollowHints and GreedyWins play levels through Replay, one as a player obeying hints and the
 * other as one who looks a single move ahead. Vector indexes start at 0 and level numbers at 1, so
 * a loop starting at 20 begins with Level21.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace lf {
namespace {

// Bounds the loading loop and is the size the tests expect afterwards.
// LaterLevelsAreHarderThanTheFirstOnes repeats 228 as a literal, so the two have to change
// together.
constexpr int kLevelCount = 228;

// The shipped levels, loaded and solved once for the whole suite.
struct Shipped {
    // levels and results grow together and share an index. A level that fails to load leaves no
    // gap, so index n - 1 stands for level n only while loadErrors is empty; that is why many
    // tests assert the size before indexing.
    std::vector<LevelFile> levels;   // index 0 is Level1
    std::vector<SolveResult> results;
    std::vector<std::string> loadErrors;

    static const Shipped& Get() {
        // A function-local static: the lambda runs on the first call only, and every caller gets a
        // reference to the same constant object.
        static const Shipped s = [] {
            Shipped out;
            for (int n = 1; n <= kLevelCount; ++n) {
                std::string error;
                auto level = LoadLevelFile(std::string(LF_ASSET_DIR) + "/levels/" + LevelFileName(n), error);
                if (!level) {
                    out.loadErrors.push_back(error);
                    continue;
                }
                // Solving has to come before the push below, which moves the level's contents out
                // of the optional.
                out.results.push_back(Solve(*level));
                out.levels.push_back(std::move(*level));
            }
            return out;
        }();
        return s;
    }
};

// The ideas a level uses, by the names of docs/levels.md.
std::set<std::string> Mechanics(const LevelFile& level) {
    // A set, so five goblins count as one "goblin". The tests look these tags up by literal
    // spelling, so renaming one here means renaming it in their lists too.
    std::set<std::string> m;
    if (level.visitTowers.size() > 1) m.insert("towers");
    for (const auto& tower : level.visitTowers)
        for (const auto& room : tower.rooms)
            for (const auto& o : room.occupants) {
                switch (o.cls) {
                    case OccupantClass::EnemyGoblin: m.insert("goblin"); break;
                    case OccupantClass::EnemyKappa: m.insert("kappa"); break;
                    // A locked princess is an idea of her own: a level holding both forms yields
                    // both tags.
                    case OccupantClass::Princess: m.insert(o.IsLocked() ? "locked princess" : "princess"); break;
                    case OccupantClass::ItemChest: m.insert("chest"); break;
                    case OccupantClass::ItemLock: m.insert("lock"); break;
                    case OccupantClass::ItemTeleport: m.insert("teleport"); break;
                    case OccupantClass::GemHandles: m.insert("gems"); break;
                    case OccupantClass::EnemyKraken1: m.insert("kraken"); break;
                    case OccupantClass::ItemEquip:
                        // One occupant class carries many items, so the tag depends on the item.
                        // Whatever is not a key, food or one of the five multipliers falls through
                        // to "weapon", and so would a newly added item type until it gets a
                        // branch.
                        if (o.equip == ItemType::Key) m.insert("key");
                        else if (o.equip == ItemType::Food) m.insert("food");
                        else if (o.equip == ItemType::HolyWater || o.equip == ItemType::Fire ||
                                 o.equip == ItemType::Electric || o.equip == ItemType::Ice || o.equip == ItemType::Poison)
                            m.insert("multiplier");
                        else m.insert("weapon");
                        break;
                    case OccupantClass::ItemTrap:
                        m.insert(o.equip == ItemType::BrokenBrick ? "wall" : o.equip == ItemType::Bomb ? "bomb" : "trap");
                        break;
                    // Classes without a case add no tag. Ideas picks up the plain enemies among
                    // them under their class names.
                    default: break;
                }
            }
    return m;
}

// Load errors are reported first, one failure each, because the size assertion that follows ends
// the test and would otherwise hide which files failed.
TEST(LevelsTest, EveryShippedLevelLoadsAndKeepsTheDesignRules) {
    const Shipped& s = Shipped::Get();
    for (const auto& e : s.loadErrors) ADD_FAILURE() << e;
    ASSERT_EQ(s.levels.size(), static_cast<size_t>(kLevelCount));
    for (const LevelFile& level : s.levels)
        for (const std::string& p : DesignProblems(level)) ADD_FAILURE() << level.Name() << ": " << p;
}

TEST(LevelsTest, EveryShippedLevelCanBeWonWithinInt32) {
    const Shipped& s = Shipped::Get();
    ASSERT_EQ(s.results.size(), static_cast<size_t>(kLevelCount));
    for (size_t i = 0; i < s.results.size(); ++i) {
        const SolveResult& r = s.results[i];
        const std::string name = s.levels[i].Name();
        // The winning and losing figures speak for all orders only if the search ran to its end,
        // so this is checked along with them.
        EXPECT_TRUE(r.complete) << name << " was not searched to the end";
        EXPECT_TRUE(r.winnable) << name << " cannot be won: " << r.losingReason;
        EXPECT_FALSE(r.saturated) << name << ": some order reaches the int32 limit";
        // Half of INT32_MAX is 1073741823, which keeps peak power well away from the limit rather
        // than just under it.
        EXPECT_LT(r.maxPower, INT32_MAX / 2) << name;
        // The reported order really wins, replayed move by move.
        const ReplayResult play = Replay(s.levels[i], r.shortest);
        EXPECT_EQ(play.outcome, PlayOutcome::Won) << name;
        // Equal counts mean the win comes on the last move: an order that won earlier would leave
        // moves unplayed.
        EXPECT_EQ(play.stepsDone, static_cast<int>(r.shortest.size())) << name;
    }
}

// The lessons the shipped levels carry: the first on level 1, and one on every
// level that brings a mechanic of its own among the first twenty.
TEST(LevelsTest, LessonsStandOnTheTeachingLevelsAndFollowAWinningOrder) {
    const Shipped& s = Shipped::Get();
    ASSERT_EQ(s.levels.size(), static_cast<size_t>(kLevelCount));
    ASSERT_TRUE(s.levels[0].lesson);
    EXPECT_EQ(s.levels[0].lesson->kind, LessonKind::First);
    // Level numbers, not indexes: 2 reads levels[1]. Level 1 is checked separately above because
    // its lesson has a different kind.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
        EXPECT_TRUE(s.levels[static_cast<size_t>(n - 1)].lesson) << "Level" << n << " teaches without a lesson";
    for (const LevelFile& level : s.levels) {
        if (!level.lesson) continue;
        const std::string name = level.Name();
        // Comparing addresses works because the loop binds references to the elements of the
        // vector itself, not to copies.
        if (&level != &s.levels[0]) {
            EXPECT_EQ(level.lesson->kind, LessonKind::Steps) << name;
        }
        // Dragging into each step's room in turn never loses, and the level
        // can still be won after the last one (or is won by it).
        std::vector<std::string> steps;
        // Replaying no moves gives the opening state. refused.back() is read only after a move has
        // been added, since a replay without moves has no last move to ask about.
        ReplayResult at = Replay(level, steps);
        for (const LessonStep& step : level.lesson->steps) {
            ASSERT_EQ(at.outcome, PlayOutcome::Playing) << name << " is over before " << step.path;
            ASSERT_EQ(at.state.tower, step.tower) << name << ": " << step.path << " points into another tower";
            // The lesson names a room while a move names a slot. Rooms can be torn down as play
            // goes on, so the slot is looked up again in the current state for each step; a
            // negative slot means the room is gone.
            const int slot = SlotOf(level, at.state, step.tower, step.room);
            ASSERT_GE(slot, 0) << name << ": " << step.path << " points at a room already torn down";
            steps.push_back("drag:" + std::to_string(slot));
            at = Replay(level, steps);
            ASSERT_FALSE(at.refused.back()) << name << ": " << step.path << " is a room the hero cannot enter";
            ASSERT_NE(at.outcome, PlayOutcome::Lost) << name << ": " << step.path << " loses: " << at.reason;
        }
        // Hint is asked only if the last step has not already won. Having a hint to give counts as
        // proof that a win is still reachable.
        EXPECT_TRUE(at.outcome == PlayOutcome::Won || Hint(level, at.state)) << name << ": the lesson leaves it unwinnable";
    }
}

// Follows hints from `prefix` until the level ends; the moves taken.
std::vector<std::string> FollowHints(const LevelFile& level, std::vector<std::string> prefix, PlayOutcome& outcome) {
    ReplayResult at = Replay(level, prefix);
    // The cap of 64 moves ends the loop even if hints keep the game going without finishing it;
    // the outcome then stays Playing and the callers' expectation of a win fails.
    for (int guard = 0; guard < 64 && at.outcome == PlayOutcome::Playing; ++guard) {
        const std::optional<std::string> move = Hint(level, at.state);
        // Without a hint the prefix goes back at its current length. The side-state test relies on
        // this: an unchanged length means that not even a first hint was offered.
        if (!move) break;
        prefix.push_back(*move);
        at = Replay(level, prefix);
        // A refused hint stays in the returned moves, so it shows up in the failure message.
        if (at.refused.back()) break;
    }
    outcome = at.outcome;
    return prefix;
}

// Checks hints against the solver twice: along the whole game from the start, then from boards one
// wrong move away from the shortest win, where SolveFrom decides whether hints should win or be
// absent.
TEST(LevelsTest, FollowingHintsWinsFromTheStartAndFromStatesOffTheWinningPath) {
    const Shipped& s = Shipped::Get();
    ASSERT_EQ(s.levels.size(), static_cast<size_t>(kLevelCount));
    int sideStates = 0, lostCauses = 0;
    for (size_t i = 0; i < s.levels.size(); ++i) {
        const LevelFile& level = s.levels[i];
        const std::string name = level.Name();
        PlayOutcome outcome{};
        const auto moves = FollowHints(level, {}, outcome);
        EXPECT_EQ(outcome, PlayOutcome::Won) << name << " " << testing::PrintToString(moves);
        // The hint is the first move of a shortest win: as many moves as the solver's.
        EXPECT_EQ(moves.size(), s.results[i].shortest.size()) << name;
        // Off the path: at each state of the shortest win, every other move
        // that does not lose at once, then hints from there.
        const auto& main = s.results[i].shortest;
        for (size_t k = 0; k < main.size(); ++k) {
            // The first k moves of the win. With k = 0 the prefix is empty and the side moves
            // branch off the opening position.
            std::vector<std::string> prefix(main.begin(), main.begin() + static_cast<std::ptrdiff_t>(k));
            const ReplayResult at = Replay(level, prefix);
            // Only the slots still standing in the tower being visited are tried.
            const int rooms = at.visitRooms[static_cast<size_t>(at.visitTower)];
            for (int r = 0; r < rooms; ++r) {
                auto side = prefix;
                side.push_back("drag:" + std::to_string(r));
                if (side.back() == main[k]) continue;
                const ReplayResult there = Replay(level, side);
                // Refused moves and moves that end the game at once leave no position to continue
                // from, so they do not count as side states.
                if (there.refused.back() || there.outcome != PlayOutcome::Playing) continue;
                ++sideStates;
                const bool winnable = SolveFrom(level, there.state).winnable;
                const auto followed = FollowHints(level, side, outcome);
                if (winnable) {
                    EXPECT_EQ(outcome, PlayOutcome::Won) << name << " " << testing::PrintToString(followed);
                } else {
                    // No hint there: the board cannot be won, whatever comes next.
                    ++lostCauses;
                    EXPECT_EQ(followed.size(), side.size()) << name;
                    EXPECT_NE(outcome, PlayOutcome::Won) << name;
                }
            }
        }
    }
    // These floors keep the test from passing on nothing: if few side moves survived the filters
    // above, the checks inside the loop would hardly run. A board reached by two routes is counted
    // twice.
    EXPECT_GT(sideStates, 300);
    EXPECT_GT(lostCauses, 50);  // the levels punish wrong moves: many side states are lost causes
}

TEST(LevelsTest, FromLevelSixSomeOrdersLose) {
    const Shipped& s = Shipped::Get();
    for (size_t i = 5; i < s.results.size(); ++i) {
        const SolveResult& r = s.results[i];
        EXPECT_GT(r.LosingOrders(), 0u) << s.levels[i].Name() << " is won by every order";
        // An assertion rather than an expectation, because replaying an empty order would only
        // describe the opening position.
        ASSERT_FALSE(r.losingOrder.empty()) << s.levels[i].Name();
        const ReplayResult play = Replay(s.levels[i], r.losingOrder);
        EXPECT_NE(play.outcome, PlayOutcome::Won) << s.levels[i].Name();
        // A losing order need not end in a declared loss: a game that is still open but stuck
        // counts as well.
        EXPECT_TRUE(play.outcome == PlayOutcome::Lost || play.stuck) << s.levels[i].Name();
    }
}

TEST(LevelsTest, TheFirstTwoLevelsFitTheFirstLesson) {
    const Shipped& s = Shipped::Get();
    ASSERT_GE(s.levels.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const LevelFile& level = s.levels[static_cast<size_t>(i)];
        EXPECT_EQ(level.condition, ELevelCondition::KillAll);
        EXPECT_EQ(level.visitTowers.size(), 1u);
        EXPECT_EQ(level.DurationMoveCamera, 0.0f);
        EXPECT_LE(level.visitTowers[0].rooms.size(), 2u);
        for (const auto& room : level.visitTowers[0].rooms)
            for (const auto& o : room.occupants) {
                // Anything that is not an enemy fails here, items and princesses included, and so
                // do enemies that take power.
                EXPECT_TRUE(IsEnemyClass(o.cls) && !TakesPower(o.cls)) << level.Name() << ": only plain enemies";
                // Strictly weaker: a hero of 10 may meet a 9 but not another 10.
                EXPECT_LT(o.power, level.Hero().power) << level.Name() << ": every enemy weaker than the hero";
            }
        EXPECT_EQ(s.results[static_cast<size_t>(i)].LosingOrders(), 0u) << level.Name() << ": no way to lose";
    }
    EXPECT_EQ(s.levels[0].visitTowers[0].rooms.size(), 1u);
}

TEST(LevelsTest, IdeasArriveOneAtATimeInTeachingOrder) {
    const Shipped& s = Shipped::Get();
    // The first levels teach, in this order: weapons, food, walls, traps, keys and
    // locks, chests, the princess, gems, teleports, two visit towers, goblins,
    // kappas, bombs, multipliers.
    const std::vector<std::string> lessons = {"weapon", "food", "wall", "trap", "lock", "chest", "locked princess", "gems",
                                              "teleport", "towers", "goblin", "kappa", "bomb", "multiplier"};
    std::map<std::string, int> first;
    std::set<std::string> seen;
    for (size_t i = 0; i < s.levels.size(); ++i) {
        const auto mech = Mechanics(s.levels[i]);
        int fresh = 0;
        for (const auto& m : mech)
            if (seen.insert(m).second) {
                // Runs only when the tag was not in seen before, so first keeps the earliest
                // level, numbered from 1.
                first[m] = static_cast<int>(i) + 1;
                ++fresh;
            }
        if (i < 20) {
            // A key is allowed to arrive with the thing it opens. A level whose new tags are "key"
            // and "lock" has fresh = 2 against a limit of 1 + 1, while two new tags without a key
            // break the limit of 1.
            EXPECT_LE(fresh, 1 + (mech.count("key") ? 1 : 0)) << s.levels[i].Name() << " brings several new ideas";
        }
    }
    int previous = 0;
    for (const auto& m : lessons) {
        // Must precede the lookups below, since first[m] would insert a 0 for a missing tag.
        ASSERT_TRUE(first.count(m)) << m << " never appears";
        // The comparison is strict, so two lessons cannot debut on the same level. Starting from 0
        // lets the first lesson fall on level 1.
        EXPECT_GT(first[m], previous) << m << " comes before the idea taught ahead of it";
        EXPECT_LE(first[m], 20) << m << " is taught late";
        previous = first[m];
    }
    // Level 3 already shows that order matters.
    EXPECT_GT(s.results[2].LosingOrders(), 0u);
}

TEST(LevelsTest, EveryKindConditionAndMechanicAppears) {
    const Shipped& s = Shipped::Get();
    std::set<OccupantClass> classes;
    std::set<ItemType> equips;
    std::set<ELevelCondition> conditions;
    std::set<std::string> mechanics;
    for (const LevelFile& level : s.levels) {
        conditions.insert(level.condition);
        for (const auto& m : Mechanics(level)) mechanics.insert(m);
        for (const auto& tower : level.visitTowers)
            for (const auto& room : tower.rooms)
                for (const auto& o : room.occupants) {
                    classes.insert(o.cls);
                    // The equip value is counted only on item classes, so a value carried by any
                    // other occupant cannot make an item look used.
                    if (IsItemClass(o.cls)) equips.insert(o.equip);
                }
    }
    // Walks the enum by number, so a class added within kOccupantClassCount fails here until some
    // level uses it.
    for (int c = 0; c < kOccupantClassCount; ++c) {
        const auto cls = static_cast<OccupantClass>(c);
        if (cls == OccupantClass::Player) continue;
        EXPECT_TRUE(classes.count(cls)) << ToString(cls) << " appears in no level";
    }
    // Unlike the classes above, the items are listed by hand; a new item type is checked only once
    // it is added here.
    for (ItemType t : {ItemType::Sword, ItemType::Gloves, ItemType::Food, ItemType::Shield, ItemType::Key, ItemType::Knife,
                       ItemType::HolyWater, ItemType::Axe, ItemType::SwordJapan, ItemType::Shuriken, ItemType::SwordBlood,
                       ItemType::Ice, ItemType::Fire, ItemType::Electric, ItemType::Poison, ItemType::Mace, ItemType::Bow2,
                       ItemType::Polllaxe, ItemType::BrokenBrick, ItemType::Trap, ItemType::Bomb, ItemType::Bow, ItemType::Chest,
                       ItemType::Lock, ItemType::Gem})
        EXPECT_TRUE(equips.count(t)) << ToString(t) << " appears in no level";
    for (int c = 0; c < static_cast<int>(kELevelConditionNames.size()); ++c)
        EXPECT_TRUE(conditions.count(static_cast<ELevelCondition>(c)))
            << ToString(static_cast<ELevelCondition>(c)) << " is used by no level";
    for (const char* m : {"princess", "locked princess", "kraken", "towers"})
        EXPECT_TRUE(mechanics.count(m)) << m << " appears in no level";
    // Some level has three visit towers or more.
    bool three = false;
    for (const LevelFile& level : s.levels) three = three || level.visitTowers.size() >= 3;
    EXPECT_TRUE(three);
}

// A player who always makes the move that leaves the hero strongest.
bool GreedyWins(const LevelFile& level) {
    std::vector<std::string> steps;
    ReplayResult now = Replay(level, steps);
    // A cap on the number of moves; a game that reaches it counts as not won.
    for (int guard = 0; guard < 200; ++guard) {
        std::optional<ReplayResult> best;
        std::string bestStep;
        // Every slot number is tried from the current position by replaying the whole game plus
        // one move. Slots that cannot be entered come back refused and are skipped.
        for (int r = 0; r < kMaxRoomsPerTower; ++r) {
            std::vector<std::string> trial = steps;
            trial.push_back("drag:" + std::to_string(r));
            ReplayResult res = Replay(level, trial);
            if (res.refused.back() || res.outcome == PlayOutcome::Lost) continue;
            // A winning move ends the search at once, even if another slot would leave the hero
            // stronger.
            if (res.outcome == PlayOutcome::Won) return true;
            // A move that alters none of these four would leave the plan facing the same choice
            // again, so it is not a candidate.
            const bool changed = res.power != now.power || res.visitRooms != now.visitRooms || res.hasKey != now.hasKey ||
                                 res.visitTower != now.visitTower;
            // Candidates are compared with each other, not with the current power, so a costly
            // move is taken when nothing better is left. Ties go to the lower slot: if slots 0 and
            // 2 both lead to 40, slot 0 stays.
            if (changed && (!best || res.power > best->power)) {
                best = std::move(res);
                bestStep = trial.back();
            }
        }
        // No usable move is left. The plan never takes a move back, so this is a defeat even if an
        // earlier choice could have won.
        if (!best) return false;
        steps.push_back(bestStep);
        now = *best;
    }
    return false;
}

TEST(LevelsTest, LaterLevelsNeedForesight) {
    const Shipped& s = Shipped::Get();
    // The first lessons can be won by simply taking what makes the hero strongest;
    // from level 60 on, that plan fails (almost) everywhere.
    EXPECT_TRUE(GreedyWins(s.levels[0]));
    EXPECT_TRUE(GreedyWins(s.levels[2]));
    int greedy = 0, later = 0;
    for (size_t i = 59; i < s.levels.size(); ++i, ++later) greedy += GreedyWins(s.levels[i]);
    // At most one level in ten may fall to the plan. Levels 60 to 228 make later = 169, so 16
    // greedy wins pass (160) and 17 do not (170).
    EXPECT_LE(greedy * 10, later) << greedy << " of " << later << " levels from 60 on fall to the greedy plan";
}

TEST(LevelsTest, LaterLevelsAreHarderThanTheFirstOnes) {
    const Shipped& s = Shipped::Get();
    // Averages over the half-open index range [from, to), which must not be empty because of the
    // division at the end.
    auto band = [&](size_t from, size_t to, double& share, double& length) {
        share = 0;
        length = 0;
        for (size_t i = from; i < to; ++i) {
            // Each level contributes its own ratio, so one with a huge number of orders weighs no
            // more than the rest. Three winning orders out of twelve add 0.25.
            share += static_cast<double>(s.results[i].winningOrders) / static_cast<double>(s.results[i].orders);
            length += static_cast<double>(s.results[i].shortest.size());
        }
        share /= static_cast<double>(to - from);
        length /= static_cast<double>(to - from);
    };
    double earlyShare, earlyLength, lateShare, lateLength;
    // Indexes 5 to 29 are levels 6 to 30, starting where levels are first required to have losing
    // orders. The late band covers levels 151 to 228.
    band(5, 30, earlyShare, earlyLength);
    band(150, 228, lateShare, lateLength);
    EXPECT_LT(lateShare, earlyShare);
    EXPECT_GT(lateLength, earlyLength);
}


// The ideas of a level as the campaign introduces them: its mechanics, three
// visit towers, and its enemy kinds (the kraken's family counts as one).
std::set<std::string> Ideas(const LevelFile& level) {
    std::set<std::string> ideas = Mechanics(level);
    // Comes in addition to "towers", which Mechanics already adds from two towers up.
    if (level.visitTowers.size() > 2) ideas.insert("3 towers");
    // Enemies that do not take power are added under their class names. Names starting with
    // EnemyKraken are left out, because the family is represented by the "kraken" tag from
    // Mechanics.
    for (const auto& tower : level.visitTowers)
        for (const auto& room : tower.rooms)
            for (const auto& o : room.occupants)
                if (IsEnemyClass(o.cls) && !TakesPower(o.cls) && ToString(o.cls).rfind("EnemyKraken", 0) != 0)
                    ideas.insert(std::string(ToString(o.cls)));
    return ideas;
}

// Tells enemy kinds from other ideas by spelling alone: class names begin with "Enemy", whereas
// the tags from Mechanics are lower case, so the kraken has to be named separately.
bool IsKind(const std::string& idea) { return idea.rfind("Enemy", 0) == 0 || idea == "kraken"; }

TEST(LevelsTest, EveryBoardFitsAndItsNumbersStayAtFourDigits) {
    const Shipped& s = Shipped::Get();
    ASSERT_EQ(s.levels.size(), static_cast<size_t>(kLevelCount));
    for (size_t i = 0; i < s.levels.size(); ++i) {
        const LevelFile& level = s.levels[i];
        int full = 0;
        int32_t largest = level.Hero().power;
        for (const auto& tower : level.visitTowers)
            for (const auto& room : tower.rooms) {
                EXPECT_LE(room.occupants.size(), 4u) << level.Name();
                // The comparison adds 1 for a room of exactly four; one such room per level is
                // allowed.
                full += room.occupants.size() == 4;
                // Takes in every occupant, whatever its class, on top of the hero's starting
                // power.
                for (const auto& o : room.occupants) largest = std::max(largest, o.power);
            }
        EXPECT_LE(full, 1) << level.Name() << " has " << full << " rooms of 4";
        EXPECT_LE(largest, 9999) << level.Name() << " shows " << largest;
        // The peak of every order the solver explored, the winning ones among them.
        EXPECT_LE(s.results[i].maxPower, 9999) << level.Name();
    }
}

TEST(LevelsTest, FromLevel21GreedyPlayWinsNoLevel) {
    const Shipped& s = Shipped::Get();
    ASSERT_EQ(s.levels.size(), static_cast<size_t>(kLevelCount));
    for (size_t i = 20; i < s.levels.size(); ++i)
        EXPECT_FALSE(GreedyWins(s.levels[i])) << s.levels[i].Name() << " falls to the greedy plan";
}

TEST(LevelsTest, FromLevel41MostMovesOfTheWinAreDecisions) {
    const Shipped& s = Shipped::Get();
    ASSERT_EQ(s.results.size(), static_cast<size_t>(kLevelCount));
    for (size_t i = 40; i < s.results.size(); ++i) {
        const SolveResult& r = s.results[i];
        // At least 60 percent, multiplied out to stay in whole numbers. A win of 9 moves needs 6
        // decisions, since 5 give 50 against the required 54.
        EXPECT_GE(r.decisionPoints * 10, static_cast<int>(r.shortest.size()) * 6)
            << s.levels[i].Name() << ": " << r.decisionPoints << " decisions in " << r.shortest.size() << " moves";
    }
}

TEST(LevelsTest, NoTwoLevelsShareAStructure) {
    const Shipped& s = Shipped::Get();
    // The pieces where they stand, whatever their numbers.
    std::map<std::string, std::string> seen;
    for (const LevelFile& level : s.levels) {
        // The key spells out condition, towers, rooms and occupants in order. The brackets keep
        // room borders apart: two rooms of one piece read "[a:x,][b:y,]" and one room of two reads
        // "[a:x,b:y,]". Power is left out, so changing numbers alone does not make a level
        // different.
        std::string key(ToString(level.condition));
        for (const auto& tower : level.visitTowers) {
            key += "|";
            for (const auto& room : tower.rooms) {
                key += "[";
                for (const auto& o : room.occupants) {
                    key += ToString(o.cls);
                    key += ":";
                    key += ToString(o.equip);
                    key += ",";
                }
                key += "]";
            }
        }
        // emplace leaves an existing entry untouched, so it->second names the earlier level with
        // the same key.
        auto [it, fresh] = seen.emplace(key, level.Name());
        EXPECT_TRUE(fresh) << level.Name() << " repeats the structure of " << it->second;
    }
}

TEST(LevelsTest, LaterKindsArriveOneALevelAndFirstAlone) {
    const Shipped& s = Shipped::Get();
    const std::set<std::string> special = {"lock", "teleport", "trap", "wall", "bomb", "goblin", "kappa", "multiplier"};
    std::set<std::string> seen;
    int introduced = 0;
    for (size_t i = 0; i < s.levels.size(); ++i) {
        const auto ideas = Ideas(s.levels[i]);
        std::vector<std::string> fresh;
        for (const auto& idea : ideas)
            if (!seen.count(idea)) fresh.push_back(idea);
        // Has to follow the search for fresh ideas, or nothing would be new, and precede the early
        // exit below, so that the first twenty levels still fill seen.
        seen.insert(ideas.begin(), ideas.end());
        if (i < 20 || fresh.empty()) continue;
        EXPECT_EQ(fresh.size(), 1u) << s.levels[i].Name() << " brings " << fresh.size() << " new ideas";
        // A new idea that is not an enemy kind may appear beside anything; only a new enemy must
        // arrive without the special mechanics.
        if (!IsKind(fresh[0])) continue;
        ++introduced;
        for (const auto& idea : ideas)
            EXPECT_FALSE(special.count(idea)) << s.levels[i].Name() << " brings " << fresh[0] << " together with " << idea;
    }
    // The kinds the first twenty levels do not show, the kraken among them.
    EXPECT_GE(introduced, 15);
    EXPECT_TRUE(seen.count("kraken"));
}

TEST(LevelsTest, EveryBandOfTwentyBringsATwist) {
    const Shipped& s = Shipped::Get();
    ASSERT_EQ(s.levels.size(), static_cast<size_t>(kLevelCount));
    // A twist: an idea never seen before, or two mechanics never seen together.
    std::set<std::string> ideas, pairs;
    std::vector<bool> twist(s.levels.size(), false);
    for (size_t i = 0; i < s.levels.size(); ++i) {
        const auto here = Ideas(s.levels[i]);
        std::vector<std::string> mech;
        for (const auto& idea : here) {
            // The insert stands on the left so that it always runs. With twist[i] first,
            // short-circuiting would skip recording later ideas once one was new, and they would
            // wrongly count as new on a later level.
            twist[i] = ideas.insert(idea).second || twist[i];
            // Plain enemy kinds count as ideas but not in pairs; otherwise nearly any change of
            // enemies could pass for a new combination.
            if (!IsKind(idea) || idea == "kraken") mech.push_back(idea);
        }
        // The ideas come from a sorted set, so a pair has a single spelling: "bomb+chest" and
        // never "chest+bomb".
        for (size_t a = 0; a < mech.size(); ++a)
            for (size_t b = a + 1; b < mech.size(); ++b) twist[i] = pairs.insert(mech[a] + "+" + mech[b]).second || twist[i];
    }
    // The first twenty levels only fill the sets. The last band is short, levels 221 to 228, and
    // must still bring a twist of its own within those eight.
    for (size_t band = 20; band < s.levels.size(); band += 20) {
        bool any = false;
        for (size_t i = band; i < std::min(band + 20, s.levels.size()); ++i) any = any || twist[i];
        EXPECT_TRUE(any) << "nothing new in levels " << band + 1 << "-" << std::min(band + 20, s.levels.size());
    }
}

TEST(LevelsTest, DifficultyRisesAsASawtoothWithBreathers) {
    const Shipped& s = Shipped::Get();
    ASSERT_EQ(s.results.size(), static_cast<size_t>(kLevelCount));
    // The counts are signed, so the differences taken below may go negative and a drop in
    // difficulty passes the jump limit.
    auto dp = [&](size_t i) { return s.results[i].decisionPoints; };
    // Bands of twenty from level 41 on: the median never falls, and it rises over the campaign.
    std::vector<int> medians;
    for (size_t band = 40; band < s.results.size(); band += 20) {
        std::vector<int> v;
        for (size_t i = band; i < std::min(band + 20, s.results.size()); ++i) v.push_back(dp(i));
        // Puts in the middle position the value a full sort would put there. For a band of twenty
        // that is the eleventh smallest, and for the last band of eight the fifth.
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        medians.push_back(v[v.size() / 2]);
    }
    for (size_t b = 1; b < medians.size(); ++b)
        EXPECT_GE(medians[b], medians[b - 1]) << "band " << b << " is easier than the one before";
    EXPECT_GT(medians.back(), medians.front());
    // A breather at least every eight levels: one clearly easier than the hardest around it.
    for (size_t from = 40; from + 8 <= s.results.size(); ++from) {
        // The window of eight slides by one level, so windows overlap and no run of eight can
        // avoid the check. Both starting values give way to the first real count. Decision counts
        // from 7 to 9 pass with a spread of 2, while 8 and 9 alone do not.
        int high = 0, low = 1 << 30;
        for (size_t i = from; i < from + 8; ++i) high = std::max(high, dp(i)), low = std::min(low, dp(i));
        EXPECT_GE(high - low, 2) << "no breather in levels " << from + 1 << "-" << from + 8;
    }
    // The bridge into the later levels: no jump of more than two decisions from one level to the next.
    for (size_t i = 38; i < 46; ++i)
        EXPECT_LE(dp(i + 1) - dp(i), 2) << s.levels[i + 1].Name() << " jumps from " << dp(i) << " to " << dp(i + 1);
}

}  // namespace
}  // namespace lf
