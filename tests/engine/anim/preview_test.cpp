#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/SkeletonPreview.h"
#include "engine/render/TextureCache.h"

using namespace lf;

namespace {

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        _assets = TextureCache::AssetDir();
        TextureCache::SetAssetDir(std::string(LF_FIXTURE_DIR) + "/skeletons");
    }
    void TearDown() override { TextureCache::SetAssetDir(_assets); }
    SkeletonPreviewOptions Options() {
        SkeletonPreviewOptions o;
        o.file = std::string(LF_FIXTURE_DIR) + "/skeletons/Dummy.json";
        o.animation = "Attack";
        o.out = std::string(LF_BINARY_DIR) + "/preview_test.png";
        o.width = o.height = 128;
        return o;
    }
    std::string _assets;
};

TEST_F(PreviewTest, WritesThePoseAndReportsTheEventsOnTheWay) {
    auto o = Options();
    o.time = 0.9f;
    o.loop = false;
    o.skins = {"Sword", "Shield"};
    std::filesystem::remove(o.out);
    SkeletonPreviewResult r;
    std::string error;
    ASSERT_TRUE(RenderSkeletonPreview(o, r, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(o.out));
    EXPECT_EQ(r.parts, 5);
    EXPECT_EQ(r.missingPictures, 0);
    EXPECT_EQ(r.notifications, (std::vector<std::string>{"event OnBullet at 0.35 s", "event EndAttack at 0.90 s",
                                                         "complete Attack at 0.90 s"}));
    EXPECT_GT(r.frame.height, 1.0f);
}

TEST_F(PreviewTest, UnknownAnimationOrSkinIsAnErrorThatListsWhatExists) {
    auto o = Options();
    o.animation = "Attak";
    SkeletonPreviewResult r;
    std::string error;
    EXPECT_FALSE(RenderSkeletonPreview(o, r, error));
    EXPECT_NE(error.find("Attack"), std::string::npos) << error;
    o = Options();
    o.skins = {"Nope"};
    EXPECT_FALSE(RenderSkeletonPreview(o, r, error));
}

TEST_F(PreviewTest, MissingPicturesAreCountedAndStandInBoxesDrawn) {
    TextureCache::SetAssetDir("/nonexistent");
    auto o = Options();
    SkeletonPreviewResult r;
    std::string error;
    ASSERT_TRUE(RenderSkeletonPreview(o, r, error)) << error;
    EXPECT_EQ(r.missingPictures, r.parts);
}

}  // namespace
