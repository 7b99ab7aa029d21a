#include "app/Cli.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/FramePacer.h"
#include "engine/base/AssetLocation.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/platform/OpenUrl.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowSettings.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UISystem.h"
#include "app/CatalogsCommand.h"
#include "app/DemoScene.h"
#include "app/EditCommand.h"
#include "app/GameScenes.h"
#include "app/CampaignCommand.h"
#include "app/Pacing.h"
#include "app/PlayCommand.h"
#include "app/SolveCommand.h"
#include "engine/platform/ControllerRumble.h"
#include "game/core/Vibration.h"
#include "app/StoreCommand.h"
#include "app/UiCommand.h"
#include "game/core/RankingSource.h"
#include "game/ads/AdsRuntime.h"
#include "game/levelflow/GameSceneBuilder.h"

namespace lf {

namespace {
// Playing: the window (or, headless, an off-screen surface), the input and UI
// systems, the scenes, and the frame loop with --screenshot, --quit-after and
// the 60 fps cap. Exit status 0, 1 when the window or the screenshot fails,
// 2 for an unknown scene.
int RunGame(const CommandLine& cl) {
    // The figures the loading scene's popups are built with, read on a second core while the
    // window opens (the hero's is the largest file the first frame waits for). Headless runs
    // read them where they are asked for, in one order.
    struct Joined {
        std::thread t;
        ~Joined() {
            if (t.joinable()) t.join();
        }
    } figures;
    if (!cl.headless)
        figures.t = SkeletonDataCache::Preload({"skeletons/SpinHost.json", "skeletons/Hero.json", "skeletons/Princess.json"});
    const std::string dataDir = cl.ResolveDataDir();
    Store::OpenDataDir(dataDir);  // on failure: logged, and this run saves nothing
    // Rasterised art kept for the next start (the first scene's pictures are its bulk).
    TextureCache::SetRasterCacheDir(dataDir + "/rasters");
    // The check of the catalogs and term tables (and the game's load of them, which it hands on)
    // runs on a second core while the window opens; its faults are read where the game would
    // otherwise run it, so a broken data folder is refused at the same point, with the same lines.
    std::future<std::vector<std::string>> checked;
    if (!cl.headless && cl.scene != kDemoSceneName)
        checked = std::async(std::launch::async, [] { return CheckGameData(/*keepForGame=*/true); });
    EngineConfig config;
    config.headless = cl.headless;
    config.fixedFrameTime = cl.frameTime;
    if (cl.seed) config.seed = *cl.seed;
    Engine engine(config);
    // Headless runs record the addresses the game would open instead of starting a browser.
    OpenUrl::SetRecordOnly(cl.headless);
    // A desktop feels the game's buzzes in a connected controller.
    if (!cl.headless) Vibration::SetRumble([](int64_t ms) { ControllerRumble::Rumble(ms); });
    struct RumbleOff {
        ~RumbleOff() {
            Vibration::SetRumble({});
            ControllerRumble::Shutdown();
        }
    } rumbleOff;

    RenderConfig rc;
    rc.headless = cl.headless;
    rc.width = cl.windowWidth;
    rc.height = cl.windowHeight;
    rc.renderer = cl.renderer;
    rc.drawOnlyForScreenshots = cl.headless;
    rc.iconFile = AssetLocation::Dir() + "/art/ui/logo.svg";
    if (!cl.headless && std::filesystem::is_directory(dataDir))
        rc.placementFile = dataDir + "/" + WindowSettings::kFileName;
    rc.sizeGiven = cl.windowGiven;
    auto* render = engine.AddSystem(std::make_unique<RenderSystem>(rc));
    if (!render->ok()) {
        std::fprintf(stderr, "lanternfall: %s\n", render->error().c_str());
        return 1;
    }
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<UISystem>());
    PhysicsSystem::Install(engine);
    AnimationSystem::Install(engine);
    AudioSystem::Install(engine);
    std::string adsError;
    auto ads = AdsRuntime::Start(cl, adsError);
    if (!ads) {
        std::fprintf(stderr, "lanternfall: %s\n", adsError.c_str());
        return 2;
    }
    if (cl.frameTime > 0) ads->FollowGameClock(engine);

    World& world = engine.world();
    RegisterDemoScene(world);
    RegisterGameScenes(world);
    std::string start = cl.scene;
    // The first scene of the build: the loading scene.
    if (start.empty()) start = world.SceneNameOf(0).value_or(kDemoSceneName);
    if (!world.HasScene(start)) {
        std::fprintf(stderr, "lanternfall: unknown scene '%s'\n", start.c_str());
        return 2;
    }
    if (start != kDemoSceneName) {
        // The game cannot run on a broken catalog; refuse now, with the file and field, not crash later.
        auto faults = checked.valid() ? checked.get() : CheckGameData(/*keepForGame=*/true);
        for (auto& f : faults) std::fprintf(stderr, "lanternfall: %s\n", f.c_str());
        if (!faults.empty()) return 2;
        std::string rankingError;
        if (!RankingSettings::Apply(cl, rankingError)) {
            std::fprintf(stderr, "lanternfall: %s\n", rankingError.c_str());
            return 2;
        }
    }
    world.LoadSceneNow(start);

    if (cl.quitAfter <= 0 && cl.headless && cl.screenshot.empty())
        Log::Info("headless run without --quit-after: running until interrupted");

    // Screenshot and quit times follow the unscaled clock, so a paused game still gets there.
    bool shotRequested = false;
    bool firstFrameLogged = false;
    int status = 0;
    using Clock = FramePacer::Clock;
    const bool paced = !cl.headless;  // a window runs at most at 60 fps; headless runs flat out
    FramePacer pacer(60);
    pacer.SetAmbientRate(cl.ambientFps);
    int inputSeen = render ? render->inputEvents() : 0;
    // LANTERNFALL_PACER_LOG=1: every 5 s a line of how the frames were paced and what kept the full rate.
    const bool pacerLog = std::getenv("LANTERNFALL_PACER_LOG") != nullptr;
    Clock::time_point lastPacerLog = Clock::now();
    while (!engine.quitRequested()) {
        double measured = pacer.BeginFrame(Clock::now());
        double dt = cl.frameTime > 0 ? cl.frameTime : std::min(measured, 0.1);
        if (cl.frameTime <= 0 && dt <= 0) dt = 1.0 / 60.0;
        if (!cl.screenshot.empty() && !shotRequested && Time::unscaledTime() + dt >= cl.screenshotAt - 1e-9) {
            shotRequested = true;
            render->RequestScreenshot(cl.screenshot, [&](bool ok) {
                if (!ok) {
                    std::fprintf(stderr, "lanternfall: cannot write the screenshot '%s'\n", cl.screenshot.c_str());
                    status = 1;
                }
                engine.Quit(status);
            });
        }
        const int drawnBefore = render->framesDrawn();
        engine.Step(dt);
        pacer.FrameShown(render->framesDrawn() != drawnBefore);
        // Anything but looping idle motion keeps the full rate: input, a tween that ends, a
        // gameplay animation, a burst of particles.
        const bool input = render->inputEvents() != inputSeen;
        inputSeen = render->inputEvents();
        pacer.NoteBusy(FrameBusy(engine, input), Clock::now());
        if (pacerLog && Clock::now() - lastPacerLog >= std::chrono::seconds(5)) {
            lastPacerLog = Clock::now();
            Log::Info(pacer.TakeReport(lastPacerLog));
        }
        if (!cl.headless && !firstFrameLogged) {
            // A mark for the start-up benchmark (and anyone timing the start): the loading scene is on screen.
            firstFrameLogged = true;
            Log::Info("first frame drawn");
        }
        if (cl.quitAfter > 0 && Time::unscaledTime() >= cl.quitAfter - 1e-9) engine.Quit(status);
        // A still screen sleeps until input arrives or the idle period ends; a moving one to the
        // next frame's slot (input then waits for it, which keeps the rate at the cap).
        if (paced) {
            const auto sleep = pacer.SleepAfterFrame(Clock::now());
            // At the ambient rate too the wait ends at the first input.
            if (!pacer.still() && !pacer.ambient()) std::this_thread::sleep_for(sleep);
            else if (render->WaitForEvents(std::chrono::duration<double>(sleep).count())) pacer.Wake();
        }
    }
    return status;
}
}  // namespace

int RunCli(const std::vector<std::string>& args) {
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "lanternfall: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cl->words.empty() && cl->words[0] == "store") return RunStoreCommand(*cl);
    // Everything else reads assets: from the installed tree beside the binary, or as named.
    if (std::string where; !AssetLocation::Locate(cl->assetDir, AssetLocation::ExecutablePath(), where)) {
        std::fprintf(stderr, "lanternfall: %s\n", where.c_str());
        return 2;
    }
    if (!cl->words.empty() && cl->words[0] == "edit") {
        CommandLine edit = *cl;
        if (const int status = PrepareEditCommand(edit); status != 0) return status;
        return RunGame(edit);
    }
    if (!cl->words.empty() && cl->words[0] == "play") return RunPlayCommand(*cl);
    if (!cl->words.empty() && cl->words[0] == "ui") return RunUiCommand(*cl);
    if (!cl->words.empty() && cl->words[0] == "campaign") return RunCampaignCommand(*cl);
    if (!cl->words.empty() && cl->words[0] == "solve") return RunSolveCommand({cl->words.begin() + 1, cl->words.end()});
    if (!cl->words.empty() && cl->words[0] == "catalogs")
        return RunCatalogsCommand({cl->words.begin() + 1, cl->words.end()});
    if (!cl->words.empty()) {
        std::fprintf(stderr, "lanternfall: unknown command '%s'\n%s", cl->words[0].c_str(), CommandLine::Usage());
        return 2;
    }
    return RunGame(*cl);
}

}  // namespace lf
