// The editor's verdict after one edit (a power nudged up or down, as the wheel
// does) on the largest shipped level: the written text read back, solved, and
// checked. The goal is one frame at 60 Hz (16.7 ms); the editor runs it on a
// worker thread, so a slower level delays the verdict but never the frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/FirstRunDefaults.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/levelflow/ScriptedPlay.h"

#include "game/editor/EditorModel.h"
#include "game/editor/EditorVerdict.h"
#include "game/board/LevelFile.h"
#include "game/board/Solver.h"

namespace {

// The shipped level whose search visits the most board states, and its number.
struct Largest {
    lf::LevelFile level;
    int number = 0;
    uint64_t states = 0;
};

const Largest& Biggest() {
    static const Largest largest = [] {
        Largest best;
        for (int n = 1; n <= 228; ++n) {
            std::string error;
            auto l = lf::LoadLevelFile(std::string(LF_ASSET_DIR) + "/levels/" + lf::LevelFileName(n), error);
            if (!l) continue;
            const uint64_t states = lf::Solve(*l).states;
            if (states > best.states) best = {std::move(*l), n, states};
        }
        return best;
    }();
    return largest;
}

lf::OccupantPlace FirstEnemy(const lf::LevelFile& level) {
    for (int t = 0; t < static_cast<int>(level.visitTowers.size()); ++t)
        for (int r = 0; r < static_cast<int>(level.visitTowers[static_cast<size_t>(t)].rooms.size()); ++r) {
            const auto& occs = level.visitTowers[static_cast<size_t>(t)].rooms[static_cast<size_t>(r)].occupants;
            for (int i = 0; i < static_cast<int>(occs.size()); ++i)
                if (lf::IsEnemyClass(occs[static_cast<size_t>(i)].cls)) return {t, r, i};
        }
    return {0, 0, 0};
}

void BM_VerdictAfterEditOnLargestLevel(benchmark::State& state) {
    const Largest& big = Biggest();
    lf::EditorModel model(big.level);
    const lf::OccupantPlace enemy = FirstEnemy(big.level);
    int64_t step = 1;
    for (auto _ : state) {
        model.NudgePower(enemy, step);
        step = -step;
        lf::EditorVerdict v = lf::ComputeVerdict(model.Document(), "bench.json");
        benchmark::DoNotOptimize(v);
    }
    state.SetLabel("Level" + std::to_string(big.number) + ", " + std::to_string(big.states) + " states");
}
BENCHMARK(BM_VerdictAfterEditOnLargestLevel)->Unit(benchmark::kMillisecond);

// The edit alone (the model's copy for undo and its no-change check).
void BM_EditOnLargestLevel(benchmark::State& state) {
    lf::EditorModel model(Biggest().level);
    const lf::OccupantPlace enemy = FirstEnemy(Biggest().level);
    int64_t step = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.NudgePower(enemy, step));
        step = -step;
    }
}
BENCHMARK(BM_EditOnLargestLevel)->Unit(benchmark::kMicrosecond);

// The frame in which the editor scene rebuilds the board after that edit (the
// board destroyed and laid out again from the written text, its figures and
// colliders made), against a frame with nothing to rebuild. The verdict's
// solver runs on its worker meanwhile, as in the editor.
void EditorFrames(benchmark::State& state, bool edit) {
    lf::Log::SetConsoleLevel(lf::Log::Level::Error);
    lf::Store::Install(std::make_unique<lf::MemoryStore>());
    lf::FirstRunDefaults::Apply();
    const Largest& big = Biggest();
    {
        lf::Engine engine(lf::EngineConfig{.headless = true, .fixedFrameTime = 1.0 / 60, .seed = 7});
        lf::ScriptedPlay::InstallSystems(engine);
        lf::RegisterGameScenes(engine.world());
        lf::EditorSession& session = lf::EditorSession::Get();
        session.model.Reset(big.level);
        session.path = (std::filesystem::temp_directory_path() / "bench_editor_rebuild.json").string();
        session.selected = {-2, -1, -1};
        engine.world().LoadSceneNow(lf::kEditorSceneName);
        engine.StepFrames(30);
        const lf::OccupantPlace enemy = FirstEnemy(big.level);
        int64_t step = 1;
        int occupants = 0;
        for (auto& t : big.level.visitTowers)
            for (auto& r : t.rooms) occupants += static_cast<int>(r.occupants.size());
        for (auto _ : state) {
            if (edit) {
                session.model.NudgePower(enemy, step);
                step = -step;
            }
            engine.Step(1.0 / 60);
        }
        state.SetLabel("Level" + std::to_string(big.number) + ", " + std::to_string(occupants) + " occupants");
    }
    lf::Store::Install(nullptr);
}
void BM_EditorFrameRebuildingTheBoardOnLargestLevel(benchmark::State& state) { EditorFrames(state, true); }
void BM_EditorFrameWithoutAnEdit(benchmark::State& state) { EditorFrames(state, false); }
BENCHMARK(BM_EditorFrameRebuildingTheBoardOnLargestLevel)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EditorFrameWithoutAnEdit)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
