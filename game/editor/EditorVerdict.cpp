#include "game/editor/EditorVerdict.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>

#include "game/editor/LevelWriter.h"
#include "game/levelflow/BoardLayers.h"
#include "game/levelflow/LevelLoader.h"

namespace lf {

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
    if (!solve.losingOrder.empty() || !solve.losingReason.empty())
        lines.push_back("Shortest loss: " + join(solve.losingOrder) + " - " + solve.losingReason);
    lines.push_back("Largest power: " + std::to_string(solve.maxPower) + (solve.saturated ? " (reaches the limit)" : ""));
    lines.push_back(fits ? "Fits the screen" : "Does not fit: " + fitNote);
    for (auto& d : design) lines.push_back("Design: " + d);
    return lines;
}

std::string BoardFitProblem(const LevelFile& level) {
    using M = BoardMetrics;
    const float viewWidth = 2 * EditorFraming::kViewHalfHeight * EditorFraming::kViewAspect * M::UnitsPerWorld;
    const float viewTop = EditorFraming::kViewHalfHeight * M::UnitsPerWorld;
    // Tower widths and centres as the loader lays them out.
    std::vector<const LevelTower*> towers{&level.homeTower};
    for (auto& t : level.visitTowers) towers.push_back(&t);
    std::vector<float> widths, centres;
    for (size_t i = 0; i < towers.size(); ++i) {
        int most = 0;
        for (auto& r : towers[i]->rooms) most = std::max(most, static_cast<int>(r.occupants.size()));
        widths.push_back((i == 0 ? M::RoomMinWidth : LevelLoader::RoomWidthFor(most)) + 2 * M::TowerMargin);
    }
    float x = -(widths[0] * 0.5f + M::TowerGap * 0.5f);
    centres.push_back(x);
    x += widths[0] * 0.5f;
    for (size_t i = 1; i < towers.size(); ++i) {
        x += M::TowerGap + widths[i] * 0.5f;
        centres.push_back(x);
        x += widths[i] * 0.5f;
    }
    auto name = [](size_t i) { return i == 0 ? std::string("the home tower") : "visit tower " + std::to_string(i - 1); };
    char buf[256];
    for (size_t i = 0; i < towers.size(); ++i) {
        const float top = M::GroundY + M::TowerTopMargin + M::TowerBottomMargin +
                          static_cast<float>(towers[i]->rooms.size()) * M::RoomHeight;
        if (top > viewTop) {
            std::snprintf(buf, sizeof buf, "%s rises %.1f above the top of the screen", name(i).c_str(),
                          (top - viewTop) / M::UnitsPerWorld);
            return buf;
        }
    }
    // The pairs the camera shows together: home and the first visit tower, then each visit tower with the next.
    for (size_t i = 1; i < towers.size(); ++i) {
        const size_t a = i == 1 ? 0 : i - 1;
        const float span = (centres[i] + widths[i] * 0.5f) - (centres[a] - widths[a] * 0.5f);
        const float mid = i == 1 ? 0 : (centres[a] + centres[i]) * 0.5f;
        const float overhang = std::max((centres[i] + widths[i] * 0.5f) - mid, mid - (centres[a] - widths[a] * 0.5f)) -
                               viewWidth * 0.5f;
        if (overhang > 0.5f) {
            std::snprintf(buf, sizeof buf, "%s and %s are %.1f wide together, the screen %.1f", name(a).c_str(),
                          name(i).c_str(), span / M::UnitsPerWorld, viewWidth / M::UnitsPerWorld);
            return buf;
        }
    }
    return {};
}

EditorVerdict ComputeVerdict(const LevelFile& document, const std::string& sourceName, const SolveOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    EditorVerdict v;
    v.text = LevelWriter::Write(document);
    auto level = ParseLevelFile(v.text, sourceName, v.error);
    v.readable = level.has_value();
    if (level) {
        v.solve = Solve(*level, options);
        v.design = DesignProblems(*level);
        v.fitNote = BoardFitProblem(*level);
        v.fits = v.fitNote.empty();
    } else {
        // "file:line: path: message": the path is the part before the message.
        const std::string prefix = sourceName + ":";
        std::string rest = v.error.starts_with(prefix) ? v.error.substr(prefix.size()) : v.error;
        if (auto colon = rest.find(": "); colon != std::string::npos) rest = rest.substr(colon + 2);
        v.errorPlace = EditorVerdict::PlaceOf(rest);
    }
    v.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return v;
}

}  // namespace lf
