/*
 * Opens real windows through RenderSystem and checks how size and fullscreen state pass through
 * the placement file from one window to the next. Open builds a RenderSystem from the shared
 * config, and destroying it writes the file. A test must therefore reset the old one before it
 * loads the file or opens the next window.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/WindowSettings.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// A real window on SDL's off-screen video driver: no display server needed.
class WindowPlacementTest : public ::testing::Test {
protected:
    // The driver is chosen before any window is opened, because SDL reads the variable when its
    // video subsystem starts.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // A writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/lf_window_place_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        config.headless = false;
        config.renderer = "software";
        config.vsync = false;
        config.placementFile = dir + "/" + WindowSettings::kFileName;
        config.iconFile = std::string(LF_ASSET_DIR) + "/art/ui/logo.svg";
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Gives null when the RenderSystem is not ok. The tests take a null from their first call as a
    // missing driver and skip, but after one success a null is a failure.
    std::unique_ptr<RenderSystem> Open() {
        auto r = std::make_unique<RenderSystem>(config);
        if (!r->ok()) return nullptr;
        return r;
    }
    // The zeroed event leaves key.repeat at 0, which marks a fresh press.
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }
    std::string dir;
    RenderConfig config;
};

TEST_F(WindowPlacementTest, F11TogglesFullscreenAndTheWindowComesBackWhereItWas) {
    std::string error;
    // Has to be written before Open, since the window takes its 400 by 600 from this file.
    ASSERT_TRUE(WindowSettings::Save(config.placementFile, {30, 20, 400, 600, false}, error)) << error;
    auto render = Open();
    if (!render) GTEST_SKIP() << "no off-screen video driver in this SDL";
    int w = 0, h = 0;
    SDL_GetWindowSize(render->window(), &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 600);
    EXPECT_FALSE(render->fullscreen());
    render->Dispatch(Key(SDLK_F11));
    EXPECT_TRUE(render->fullscreen());
    SDL_Event repeat = Key(SDLK_F11);
    repeat.key.repeat = 1;  // a held key toggles once
    render->Dispatch(repeat);
    EXPECT_TRUE(render->fullscreen());
    render.reset();  // closing remembers the state
    auto saved = WindowSettings::Load(config.placementFile, error);
    ASSERT_TRUE(saved.has_value()) << error;
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_EQ(saved->width, 400) << "the size kept is the window's, not the display's";
    EXPECT_EQ(saved->height, 600);

    render = Open();
    ASSERT_TRUE(render);
    EXPECT_TRUE(render->fullscreen()) << "a game left fullscreen starts fullscreen";
    // This window began fullscreen, so leaving that state has to bring back the size from the
    // file.
    render->Dispatch(Key(SDLK_F11));
    EXPECT_FALSE(render->fullscreen());
    SDL_GetWindowSize(render->window(), &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 600);
}

TEST_F(WindowPlacementTest, AResizeIsRememberedAndAGivenSizeWinsOverIt) {
    auto render = Open();
    if (!render) GTEST_SKIP() << "no off-screen video driver in this SDL";
    SDL_SetWindowSize(render->window(), 480, 720);
    // The size fields of this event stay zero, so the 480 by 720 found in the file later cannot
    // have come from it.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    render->Dispatch(e);
    render.reset();
    std::string error;
    auto saved = WindowSettings::Load(config.placementFile, error);
    ASSERT_TRUE(saved.has_value()) << error;
    EXPECT_EQ(saved->width, 480);
    EXPECT_EQ(saved->height, 720);
    EXPECT_FALSE(saved->fullscreen);

    config.sizeGiven = true;  // --window on the command line
    config.width = 300;
    config.height = 500;
    render = Open();
    ASSERT_TRUE(render);
    int w = 0, h = 0;
    SDL_GetWindowSize(render->window(), &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 500);
}

TEST_F(WindowPlacementTest, ABrokenPlacementFileOpensTheDefaultWindow) {
    // The temporary stream closes at the end of the statement, so the cut-off text is on disk
    // before Open reads it.
    std::ofstream(config.placementFile) << "{\"x\": ";
    config.width = 320;
    config.height = 480;
    auto render = Open();
    if (!render) GTEST_SKIP() << "no off-screen video driver in this SDL";
    int w = 0, h = 0;
    SDL_GetWindowSize(render->window(), &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 480);
}

}  // namespace
}  // namespace lf
