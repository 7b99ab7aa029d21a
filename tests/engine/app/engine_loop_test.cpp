/*
 * Drives a headless engine at a fixed frame time and checks what a frame does, then checks
 * command-line parsing. The loop tests construct an Engine first, create objects with components
 * that write to a local log, step or run the engine, and read the log afterwards. The parsing
 * tests need no engine: Parse returns a result that tests false on refusal, with the reason in the
 * string passed in.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

using namespace lf;

namespace {

TEST(EngineLoop, FixedFramesAdvanceBothClocksAndSystemsInOrder) {
    // Recorder and Updater append to the same vector, so the log shows how system hooks and
    // component updates interleave.
    struct Recorder : EngineSystem {
        std::vector<std::string>* log;
        void BeginFrame(Engine&) override { log->push_back("begin"); }
        void FixedStep(Engine&, float) override { log->push_back("fixed"); }
        void AfterUpdate(Engine&) override { log->push_back("after"); }
        void Render(Engine&) override { log->push_back("render"); }
    };
    struct Updater : Component {
        std::vector<std::string>* log;
        void Update() override { log->push_back("update"); }
        void LateUpdate() override { log->push_back("late"); }
    };
    Engine engine({.headless = true, .fixedFrameTime = 0.02});
    std::vector<std::string> log;
    auto rec = std::make_unique<Recorder>();
    rec->log = &log;
    engine.AddSystem(std::move(rec));
    GameObject::Create("u")->AddComponent<Updater>()->log = &log;
    engine.StepFrames(5);
    // Five frames of 0.02 s each add up to 0.1 s.
    EXPECT_NEAR(Time::time(), 0.1, 1e-6);
    EXPECT_EQ(Time::frameCount(), 5u);
    // Stops the test on a short log, because begin() + 6 below would run past the end.
    ASSERT_GE(log.size(), 6u);
    // Only the first frame's six entries are compared: one fixed step, with rendering after both
    // component passes.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6),
              (std::vector<std::string>{"begin", "fixed", "update", "late", "after", "render"}));
}

TEST(EngineLoop, RunQuitsAndHeadlessRunIsDeterministicWithSeed) {
    // Each call builds its own engine and destroys it on return, so runs share no objects and
    // differ only in the seed.
    auto run = [](uint64_t seed) {
        Engine engine({.headless = true, .fixedFrameTime = 0.01, .seed = seed});
        std::vector<int> draws;
        struct Drawer : Component {
            std::vector<int>* out;
            void Update() override {
                out->push_back(Random::Range(0, 1000));
                // The list grows by one per update, so the twentieth draw triggers this once. The
                // 3 passed here is what Run returns below.
                if (out->size() == 20) Engine::Current()->Quit(3);
            }
        };
        GameObject::Create("d")->AddComponent<Drawer>()->out = &draws;
        EXPECT_EQ(engine.Run(), 3);
        return draws;
    };
    // Twenty draws from such a wide range make an accidental match between seeds 7 and 8
    // practically impossible.
    auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(EngineLoop, WorkPostedFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    Engine engine({.headless = true, .fixedFrameTime = 0.01});
    std::thread::id ranOn;
    std::thread worker([&] { MainThread::Post([&] { ranOn = std::this_thread::get_id(); }); });
    // After the join the post has surely been made, and reading ranOn cannot race with the worker.
    worker.join();
    // A default-constructed id stands for no thread, so this proves that Post only queued the work
    // and did not run it on the worker.
    EXPECT_EQ(ranOn, std::thread::id{});
    engine.StepFrames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

struct BadArg {
    std::vector<std::string> args;
};
class CommandLineRefuses : public ::testing::TestWithParam<BadArg> {};

TEST_P(CommandLineRefuses, WithAMessage) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(GetParam().args, error));
    EXPECT_FALSE(error.empty());
}

// The cases cover a missing value, text that is not a number, trailing characters, a wrong sign,
// an unknown option and well-formed values out of range. The nan case matters because every
// ordered comparison with NaN is false, so a check such as "below zero" would let it through.
INSTANTIATE_TEST_SUITE_P(BadValues, CommandLineRefuses,
                         ::testing::Values(BadArg{{"--frame-time"}}, BadArg{{"--frame-time", "abc"}},
                                           BadArg{{"--frame-time", "-1"}}, BadArg{{"--seed", "-3"}},
                                           BadArg{{"--seed", "12x"}}, BadArg{{"--window", "540"}},
                                           BadArg{{"--window", "10x10"}}, BadArg{{"--at", "nan"}},
                                           BadArg{{"--quit-after", "0"}}, BadArg{{"--nope"}},
                                           BadArg{{"--data-dir", ""}}, BadArg{{"--ambient-fps", "0"}},
                                           BadArg{{"--ambient-fps", "90"}}, BadArg{{"--ambient-fps", "x"}}));

TEST(CommandLine, ParsesEveryPlayingOptionAndKeepsCommandWords) {
    std::string error;
    // Words that belong to no option are kept in order wherever they stand: "play" and "7" come
    // before the options, "drag:1" after them.
    auto cl = CommandLine::Parse({"play", "7", "--headless", "--frame-time", "0.0166667", "--seed", "42", "--window",
                                  "1080x1920", "--scene", "HomeScene", "--screenshot", "a.png", "--at", "2.5",
                                  "--quit-after", "9", "--data-dir", "/tmp/x", "--ads-config-url", "", "--ambient-fps", "24",
                                  "drag:1"},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_NEAR(cl->frameTime, 0.0166667, 1e-9);
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->windowWidth, 1080);
    EXPECT_EQ(cl->windowHeight, 1920);
    EXPECT_EQ(cl->scene, "HomeScene");
    EXPECT_EQ(cl->screenshot, "a.png");
    EXPECT_DOUBLE_EQ(cl->screenshotAt, 2.5);
    EXPECT_DOUBLE_EQ(cl->quitAfter, 9);
    EXPECT_DOUBLE_EQ(cl->ambientFps, 24);
    EXPECT_EQ(cl->ResolveDataDir(), "/tmp/x");
    EXPECT_EQ(cl->adsConfigUrl, std::string());
    EXPECT_EQ(cl->words, (std::vector<std::string>{"play", "7", "drag:1"}));
}

TEST(CommandLine, DataDirFallsBackToEnvironment) {
    std::string error;
    auto cl = CommandLine::Parse(std::vector<std::string>{}, error);
    ASSERT_TRUE(cl);
    // The variable is set after Parse, so the environment must be read when ResolveDataDir is
    // called.
    setenv("LANTERNFALL_DATA_DIR", "/tmp/from-env", 1);
    EXPECT_EQ(cl->ResolveDataDir(), "/tmp/from-env");
    // Removed before the next check so that the lookup can reach XDG_DATA_HOME, which gets a
    // "lanternfall" folder appended while the first variable is used as it stands. The environment
    // belongs to the whole process, so both are cleared for later tests.
    unsetenv("LANTERNFALL_DATA_DIR");
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(cl->ResolveDataDir(), "/tmp/xdg/lanternfall");
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
