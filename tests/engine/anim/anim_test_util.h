#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

namespace lf::test {

inline std::shared_ptr<const SkeletonData> LoadDummy() {
    std::string error;
    auto data = SkeletonData::LoadFile(std::string(LF_FIXTURE_DIR) + "/skeletons/Dummy.json", &error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Records log lines while alive.
class LogCapture {
public:
    LogCapture() {
        _previous = Log::SetSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink(_previous); }
    size_t Count(std::string_view needle) const {
        size_t n = 0;
        for (auto& l : lines) n += l.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    Log::Sink _previous;
};

// An engine at 60 fps with the animation system and one world figure.
class FigureTest : public ::testing::Test {
protected:
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    AnimationSystem* system = AnimationSystem::Install(engine);
    std::shared_ptr<const SkeletonData> data = LoadDummy();

    SkeletonAnimation* MakeFigure(const std::string& start = "", bool loop = true) {
        GameObject* o = GameObject::Create("figure");
        World::BuildScope scope;
        auto* s = o->AddComponent<SkeletonAnimation>();
        s->skeletonData = data;
        s->startingAnimation = start;
        s->startingLoop = loop;
        return s;
    }
};

}  // namespace lf::test
