#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/board/LevelFile.h"
#include "game/levelflow/ScriptedPlay.h"

namespace lf::test {

// What the whole-level fixtures share: a level from text or from a file (a
// parse error fails the test) and a start that waits until the hero may move.
inline std::shared_ptr<const LevelFile> ParseLevelText(const std::string& text) {
    std::string error;
    auto file = ParseLevelFile(text, "test.json", error);
    EXPECT_TRUE(file) << error;
    return file ? std::make_shared<const LevelFile>(std::move(*file)) : nullptr;
}

inline std::shared_ptr<const LevelFile> LoadLevelFixture(const std::string& path) {
    std::string error;
    auto file = LoadLevelFile(path, error);
    EXPECT_TRUE(file) << error;
    return file ? std::make_shared<const LevelFile>(std::move(*file)) : nullptr;
}

inline void StartLevel(ScriptedPlay& play, std::shared_ptr<const LevelFile> level) {
    ASSERT_TRUE(level);
    std::string error;
    ASSERT_TRUE(play.Load(level, error)) << error;
    ASSERT_TRUE(play.WaitReady());
}

}  // namespace lf::test
