/*
 * Judges the document being edited. ComputeVerdict writes it to text, parses that text back and
 * runs the solver, the design checks and the fit check on the parsed level. If parsing fails,
 * those results keep their defaults and PlaceOf turns the error's path into a place in the level.
 * Lines puts either outcome into words.
 */
#include "game/editor/EditorVerdict.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>

#include "game/editor/LevelWriter.h"
#include "game/levelflow/BoardFit.h"
#include "game/levelflow/BoardLayers.h"
#include "game/levelflow/LevelLoader.h"

namespace lf {

// "visitTowers[2].rooms[1].occupants[0].power" gives {2, 1, 0}, and "homeTower" alone gives {-1,
// -1, -1}. The groups are nested, so an occupant is only read after a room. Other paths keep tower
// -2, which stands for nothing.
OccupantPlace EditorVerdict::PlaceOf(const std::string& path) {
    OccupantPlace p{-2, -1, -1};
    static const std::regex home(R"(^homeTower(?:\.rooms\[(\d+)\](?:\.occupants\[(\d+)\])?)?)");
    static const std::regex visit(R"(^visitTowers\[(\d+)\](?:\.rooms\[(\d+)\](?:\.occupants\[(\d+)\])?)?)");
    std::smatch m;
    if (std::regex_search(path, m, home)) {
        p.tower = -1;
        if (m[1].matched) p.room = std::stoi(m[1].str());
        if (m[2].matched) p.occupant = std::stoi(m[2].str());
    } else if (std::regex_search(path, m, visit)) {
        p.tower = std::stoi(m[1].str());
        if (m[2].matched) p.room = std::stoi(m[2].str());
        if (m[3].matched) p.occupant = std::stoi(m[3].str());
    }
    return p;
}

std::vector<std::string> EditorVerdict::Lines() const {
    std::vector<std::string> lines;
    if (!readable) {
        lines.push_back("Not a level yet:");
        lines.push_back(error);
        return lines;
    }
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        for (auto& x : v) s += (s.empty() ? "" : " ") + x;
        return s;
    };
    const std::string partial = solve.complete ? "" : " (search cut short)";
    lines.push_back(std::string(solve.winnable ? "Winnable" : "Not winnable") + partial + ": " +
                    std::to_string(solve.winningOrders) + " of " + std::to_string(solve.orders) + " orders win");
    if (solve.winnable) lines.push_back("Shortest win: " + join(solve.shortest));
    // A loss before the first move has a reason but no order, so either one is enough to print the
    // line.
    if (!solve.losingOrder.empty() || !solve.losingReason.empty())
        lines.push_back("Shortest loss: " + join(solve.losingOrder) + " - " + solve.losingReason);
    lines.push_back("Largest power: " + std::to_string(solve.maxPower) + (solve.saturated ? " (reaches the limit)" : ""));
    lines.push_back(fits ? "Fits the screen" : "Does not fit: " + fitNote);
    for (auto& d : design) lines.push_back("Design: " + d);
    return lines;
}

std::string BoardFitProblem(const LevelFile& level) {
    // The game's own rule: every pair of towers the camera shows together fits
    // with readable labels (the home tower counted as tall as it can grow).
    std::string error;
    // An empty string means that it fits; ComputeVerdict relies on this.
    if (BoardFit::CheckLevel(level, error)) return {};
    return error;
}

EditorVerdict ComputeVerdict(const LevelFile& document, const std::string& sourceName, const SolveOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    EditorVerdict v;
    v.text = LevelWriter::Write(document);
    auto level = ParseLevelFile(v.text, sourceName, v.error);
    v.readable = level.has_value();
    if (level) {
        // Solves the parsed level, not `document`, whose resolved fields may be out of date.
        v.solve = Solve(*level, options);
        v.design = DesignProblems(*level);
        v.fitNote = BoardFitProblem(*level);
        v.fits = v.fitNote.empty();
    } else {
        // "file:line: path: message": the path is the part before the message.
        const std::string prefix = sourceName + ":";
        // With the source "Untitled.json", "Untitled.json:12: visitTowers[0].rooms[1]: message"
        // loses the name, then everything through the first ": ", leaving
        // "visitTowers[0].rooms[1]: message", which is place {0, 1, -1}. Removing the name first
        // keeps a ": " inside it from being taken for the separator.
        std::string rest = v.error.starts_with(prefix) ? v.error.substr(prefix.size()) : v.error;
        if (auto colon = rest.find(": "); colon != std::string::npos) rest = rest.substr(colon + 2);
        v.errorPlace = EditorVerdict::PlaceOf(rest);
    }
    // Covers writing and parsing as well as solving, for unreadable levels too.
    v.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return v;
}

}  // namespace lf
