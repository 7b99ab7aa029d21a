/*
 * Drives the program through its command line entry without a window and judges it by exit status
 * and by the screenshot it writes. The picture is loaded back and its colours are counted, which
 * tells a drawn scene from an empty frame without a reference image.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <set>
#include <string>

#include "app/Cli.h"

namespace {

std::string ShotPath(const std::string& name) { return std::string(LF_BINARY_DIR) + "/" + name; }

// Distinct colours over a coarse grid: a blank or single-colour frame has one or two.
size_t ColourCount(SDL_Surface* s) {
    // In this format the bytes lie in the order R, G, B, A on any machine, so p[0] to p[2] can be
    // read directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<uint32_t> colours;
    for (int y = 0; y < rgba->h; y += 7)
        for (int x = 0; x < rgba->w; x += 7) {
            // Rows are stepped by pitch, as a surface may pad them beyond four bytes a pixel.
            const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            colours.insert((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
        }
    SDL_FreeSurface(rgba);
    return colours.size();
}

TEST(DemoScene, HeadlessScreenshotHasTheWindowSizeAndShowsTheScene) {
    std::string path = ShotPath("demo_scene_test.png");
    // An old picture must not stand in for one this run failed to write.
    std::remove(path.c_str());
    int rc = lf::RunCli({"--headless", "--frame-time", "0.0166667", "--scene", "DemoScene", "--window", "360x640",
                         "--screenshot", path, "--at", "1"});
    ASSERT_EQ(rc, 0);
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path;
    EXPECT_EQ(s->w, 360);
    EXPECT_EQ(s->h, 640);
    EXPECT_GT(ColourCount(s), 50u) << "towers, labels and buttons, not a blank frame";
    SDL_FreeSurface(s);
    std::remove(path.c_str());
}

TEST(DemoScene, UnknownSceneIsRefused) {
    EXPECT_EQ(lf::RunCli({"--headless", "--scene", "NoSuchScene", "--quit-after", "0.1"}), 2);
}

TEST(DemoScene, QuitAfterEndsAHeadlessRun) {
    EXPECT_EQ(lf::RunCli({"--headless", "--frame-time", "0.05", "--scene", "DemoScene", "--quit-after", "0.5"}), 0);
}

}  // namespace
