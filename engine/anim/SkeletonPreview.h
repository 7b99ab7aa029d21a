#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace lf {

// What the skelview tool draws: one animation of a skeleton file, played for
// `time` seconds in 1/60 s steps, framed to the figure, as a PNG.
struct SkeletonPreviewOptions {
    std::string file;       // the skeleton file
    std::string animation;  // its animation to play
    float time = -1;        // seconds; < 0: half the animation's duration
    std::vector<std::string> skins;  // combined into "skin" when not empty
    bool loop = true;
    int width = 512, height = 512;
    Color background{0.19f, 0.25f, 0.35f, 1};
    std::string out = "skelview.png";
};

struct SkeletonPreviewResult {
    std::vector<std::string> notifications;  // "event OnBullet at 0.35 s", "complete Attack at 0.90 s"
    int parts = 0;             // attachments drawn
    int missingPictures = 0;   // attachments whose picture could not be read (drawn as magenta boxes)
    Rect frame{};              // skeleton-space area shown
    float time = 0;            // seconds played
};

// False with `error` set when the file, the animation or a skin is unknown, or
// the PNG cannot be written.
bool RenderSkeletonPreview(const SkeletonPreviewOptions& options, SkeletonPreviewResult& result, std::string& error);

}  // namespace lf
