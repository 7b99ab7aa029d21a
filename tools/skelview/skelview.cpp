// skelview FILE ANIMATION [--time S] [--skin A[,B...]] [--out FILE.png] [--size WxH]
//          [--assets DIR] [--once] [--background #rrggbb]
// Plays ANIMATION of the skeleton file for S seconds (default: half its
// duration) at 60 steps a second, prints the notifications it raised, and
// writes a PNG of the pose framed to the figure. Exit status 2 on bad
// arguments, an unreadable file or an unknown animation or skin.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

using namespace lf;

namespace {

int Usage(const char* why) {
    std::fprintf(stderr,
                 "skelview: %s\nusage: skelview FILE ANIMATION [--time S] [--skin A[,B...]] [--out FILE.png]\n"
                 "                [--size WxH] [--assets DIR] [--once] [--background #rrggbb]\n",
                 why);
    return 2;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string part; std::getline(ss, part, sep);)
        if (!part.empty()) out.push_back(part);
    return out;
}

bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string file, animation, out = "skelview.png", skins, background = "#30405a";
    float time = -1;
    int width = 512, height = 512;
    bool loop = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--time") {
            if (!value(v) || !ParseFloat(v, time)) return Usage("--time needs seconds >= 0");
        } else if (a == "--skin") {
            if (!value(skins)) return Usage("--skin needs names");
        } else if (a == "--out") {
            if (!value(out)) return Usage("--out needs a file");
        } else if (a == "--size") {
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16 ||
                width > 4096 || height > 4096)
                return Usage("--size needs WxH between 16 and 4096");
        } else if (a == "--assets") {
            if (!value(v)) return Usage("--assets needs a folder");
            TextureCache::SetAssetDir(v);
        } else if (a == "--once") {
            loop = false;
        } else if (a == "--background") {
            if (!value(background)) return Usage("--background needs a colour");
        } else if (!a.empty() && a[0] == '-') {
            return Usage(("unknown option " + a).c_str());
        } else if (file.empty()) {
            file = a;
        } else if (animation.empty()) {
            animation = a;
        } else {
            return Usage("too many arguments");
        }
    }
    if (file.empty() || animation.empty()) return Usage("FILE and ANIMATION are required");
    Color bg;
    if (!Color::FromHex(background.c_str(), bg)) return Usage("--background needs #rrggbb");

    std::string error;
    auto data = SkeletonData::LoadFile(file, &error);
    if (!data) {
        std::fprintf(stderr, "skelview: %s\n", error.c_str());
        return 2;
    }
    const Animation* anim = data->FindAnimation(animation);
    if (!anim) {
        std::fprintf(stderr, "skelview: %s has no animation \"%s\"; it has:", file.c_str(), animation.c_str());
        for (auto& a : data->animations()) std::fprintf(stderr, " %s", a->name().c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    Skeleton skeleton(data);
    if (!skins.empty() && !skeleton.SetCombinedSkin(Split(skins, ','), "skin")) return 2;
    AnimationState state(std::make_shared<AnimationStateData>(data));
    state.event.Add([](TrackEntry& e, const Event& ev) {
        std::printf("event %s at %.2f s\n", ev.name.c_str(), e.trackTime());
    });
    state.complete.Add([](TrackEntry& e) { std::printf("complete %s at %.2f s\n", e.name().c_str(), e.trackTime()); });
    state.SetAnimation(0, animation, loop);
    if (time < 0) time = anim->duration() / 2;

    // Frame the figure over the whole animation, so a series of shots lines up.
    Rect frame = skeleton.Bounds();
    auto grow = [&frame](Rect r) {
        if (r.width <= 0 && r.height <= 0) return;
        if (frame.width <= 0 && frame.height <= 0) {
            frame = r;
            return;
        }
        float x0 = std::min(frame.x, r.x), y0 = std::min(frame.y, r.y);
        float x1 = std::max(frame.x + frame.width, r.x + r.width), y1 = std::max(frame.y + frame.height, r.y + r.height);
        frame = {x0, y0, x1 - x0, y1 - y0};
    };
    const float step = 1.0f / 60;
    float t = 0;
    state.Update(0);
    state.Drain();
    state.Apply(skeleton);
    grow(skeleton.Bounds());
    while (t + step <= time + 1e-6f) {
        state.Update(step);
        state.Drain();
        state.Apply(skeleton);
        grow(skeleton.Bounds());
        t += step;
    }
    if (time - t > 1e-6f) {
        state.Update(time - t);
        state.Drain();
        state.Apply(skeleton);
    }
    if (frame.width <= 0 || frame.height <= 0) frame = {-1, 0, 2, 2};

    auto renderer = Renderer::CreateOffscreen(width, height);
    if (!renderer) {
        std::fprintf(stderr, "skelview: cannot make an off-screen surface\n");
        return 1;
    }
    float margin = 0.1f * std::max(frame.width, frame.height);
    float scale = std::min(width / (frame.width + 2 * margin), height / (frame.height + 2 * margin));
    Vec2 c = frame.Center();
    // Skeleton units -> pixels, y down, centred.
    renderer->SetView(Affine{scale, 0, 0, -scale, width / 2.0f - c.x * scale, height / 2.0f + c.y * scale, 0});
    renderer->Clear(bg);
    renderer->FillRect(Affine{}, {frame.x - margin, -0.005f * frame.height, frame.width + 2 * margin, 0.01f * frame.height},
                       Color(1, 1, 1, 0.35f));
    std::vector<SkeletonQuad> quads;
    skeleton.CollectQuads(quads);
    int missing = 0;
    for (const SkeletonQuad& q : quads) {
        float s = renderer->PixelScale(q.model);
        int pw = TextureCache::Bucket(q.rect.width * s), ph = TextureCache::Bucket(q.rect.height * s);
        Texture* tex = renderer->textures().Get(q.attachment->imagePath, pw, ph);
        if (!tex) {
            ++missing;
            renderer->FillRect(q.model, q.rect, Color(1, 0, 1, 0.6f * q.color.a));  // a visible stand-in
            continue;
        }
        renderer->DrawSprite(tex, q.model, q.rect, q.color);
    }
    if (!renderer->SavePng(out)) return 1;
    std::printf("%s: %s at %.2f s, %zu parts (%d pictures missing) -> %s\n", data->name().c_str(), animation.c_str(),
                time, quads.size(), missing, out.c_str());
    return 0;
}
