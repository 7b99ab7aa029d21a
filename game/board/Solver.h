#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/LevelFile.h"

namespace lf {

// Searches every order in which the player can drag the hero into the rooms of
// a level, under the board rules the hero's turn machine follows (see
// docs/level-format.md, "Rules the solver models"), and summarises them.
//
// An order is a sequence of moves "drag:R" (R counts the passable rooms of the
// current visit tower in their present slot order, from 0) that ends when the
// level is won, lost, or no move is left that changes anything (stuck). Moves
// that change nothing (re-entering a room the hero cannot get past) are not
// part of any order. Power arithmetic saturates at the int32 limits.
struct SolveOptions {
    // Gives up (result.complete = false) after this many distinct board states.
    uint64_t maxStates = 2'000'000;
};

struct SolveResult {
    bool winnable = false;
    bool complete = true;                 // false: maxStates was reached, figures are partial
    std::vector<std::string> shortest;    // one shortest winning order
    uint64_t winningOrders = 0;           // saturate at UINT64_MAX
    uint64_t orders = 0;
    uint64_t LosingOrders() const { return orders - winningOrders; }
    std::vector<std::string> losingOrder; // one shortest order that does not win (empty when none)
    std::string losingReason;             // why that order does not win
    uint64_t states = 0;                  // distinct board states explored
    bool saturated = false;               // some explored order pushed a power to the int32 limit
    int32_t maxPower = 0;                 // largest hero power reached in any explored order
    // States on `shortest` where the player has at least two moves and one of
    // them loses or leaves the level unwinnable: the choices that count.
    int decisionPoints = 0;
};

SolveResult Solve(const LevelFile& level, const SolveOptions& options = {});

// A board in play, in the terms the solver tells states apart by: what is out
// of play, which visit rooms are torn down, where the hero stands, his power
// and key. Places and rooms are those of the level file (tower, room,
// occupant), whatever slots the rooms have moved to since. The live board
// fills one to ask for a hint; Replay reports one.
struct BoardState {
    int32_t power = 0;
    bool hasKey = false;
    int tower = 0;                                  // the current visit tower
    std::vector<OccupantPlace> used;                // enemies beaten, items used, gem piles taken
    std::vector<std::pair<int, int>> removed;       // (tower, room) of the visit rooms torn down
    int heroTower = -1, heroRoom = -1;              // the visit room the hero stands in; -1: the home tower
    bool operator==(const BoardState&) const = default;
};

// The state before the first move.
BoardState StartState(const LevelFile& level);
// Searches from `state` as Solve does from the start; `shortest` starts with
// the move to make now. Entries naming no place of the level are ignored.
SolveResult SolveFrom(const LevelFile& level, const BoardState& state, const SolveOptions& options = {});
// The next move of a shortest win from `state` ("drag:R"); nullopt when no
// order wins from there any more.
std::optional<std::string> Hint(const LevelFile& level, const BoardState& state, const SolveOptions& options = {});
// The slot room `room` of visit tower `tower` has now (rooms torn down before
// it no longer count); -1 when it has been torn down or does not exist.
int SlotOf(const LevelFile& level, const BoardState& state, int tower, int room);

// The outcome of playing given moves, as the game would end them.
enum class PlayOutcome { Playing, Won, Lost };

struct ReplayResult {
    PlayOutcome outcome = PlayOutcome::Playing;
    int stepsDone = 0;                    // steps carried out (a refused step is not done)
    std::vector<bool> refused;            // per step: named no passable room (the hero went back)
    int32_t power = 0;
    ItemType equip = ItemType::None;
    bool hasKey = false;
    int visitTower = 0;                   // index of the current visit tower
    int homeRooms = 0;                    // rooms of the home tower at the end
    std::vector<int> visitRooms;          // rooms left in each visit tower
    bool stuck = false;                   // playing, and no move left changes anything
    std::string reason;                   // why the level was lost, or why it is stuck
    std::vector<std::string> events;      // what happened, one line per engagement
    // The board as the solver tells states apart: equal texts, equal futures.
    std::string board;
    // The same, to search on from (SolveFrom, Hint).
    BoardState state;
};

// Plays `steps` ("drag:R"; "tap:R" is taken as a drag) from the start. Steps
// after the end of the level are ignored. A malformed step is refused.
ReplayResult Replay(const LevelFile& level, const std::vector<std::string>& steps);

// The solver's report as one JSON line (the `solve` command's output).
std::string SolveReportJson(const LevelFile& level, const SolveResult& result);

}  // namespace lf
