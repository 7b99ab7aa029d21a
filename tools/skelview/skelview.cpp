// skelview FILE ANIMATION [--time S] [--skin A[,B...]] [--out FILE.png] [--size WxH]
//          [--assets DIR] [--once] [--background #rrggbb]
// Plays ANIMATION of the skeleton file for S seconds (default: half its
// duration), prints the notifications it raised and writes a PNG of the pose
// framed to the figure. Exit status 2 on bad arguments, an unreadable file, an
// unknown animation or skin; 1 when the picture cannot be written.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonPreview.h"
#include "engine/render/TextureCache.h"

using namespace lf;

namespace {

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "skelview: %s\nusage: skelview FILE ANIMATION [--time S] [--skin A[,B...]] [--out FILE.png]\n"
                 "                [--size WxH] [--assets DIR] [--once] [--background #rrggbb]\n",
                 why.c_str());
    return 2;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string part; std::getline(ss, part, sep);)
        if (!part.empty()) out.push_back(part);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    SkeletonPreviewOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        auto value = [&] {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        if (a == "--time") {
            char* end = nullptr;
            if (!value()) return Usage("--time needs seconds");
            o.time = std::strtof(v.c_str(), &end);
            if (!end || *end || !(o.time >= 0)) return Usage("--time needs seconds >= 0");
        } else if (a == "--skin") {
            if (!value()) return Usage("--skin needs names");
            o.skins = Split(v, ',');
        } else if (a == "--out") {
            if (!value()) return Usage("--out needs a file");
            o.out = v;
        } else if (a == "--size") {
            if (!value() || std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 16 ||
                o.height < 16 || o.width > 4096 || o.height > 4096)
                return Usage("--size needs WxH between 16 and 4096");
        } else if (a == "--assets") {
            if (!value()) return Usage("--assets needs a folder");
            TextureCache::SetAssetDir(v);
        } else if (a == "--once") {
            o.loop = false;
        } else if (a == "--background") {
            if (!value() || !Color::FromHex(v.c_str(), o.background)) return Usage("--background needs #rrggbb");
        } else if (!a.empty() && a[0] == '-') {
            return Usage("unknown option " + a);
        } else if (o.file.empty()) {
            o.file = a;
        } else if (o.animation.empty()) {
            o.animation = a;
        } else {
            return Usage("too many arguments");
        }
    }
    if (o.file.empty() || o.animation.empty()) return Usage("FILE and ANIMATION are required");

    SkeletonPreviewResult r;
    std::string error;
    if (!RenderSkeletonPreview(o, r, error)) {
        std::fprintf(stderr, "skelview: %s\n", error.c_str());
        return error.rfind("cannot", 0) == 0 ? 1 : 2;
    }
    for (auto& n : r.notifications) std::printf("%s\n", n.c_str());
    std::printf("%s at %.2f s: %d parts (%d pictures missing) -> %s\n", o.animation.c_str(), r.time, r.parts,
                r.missingPictures, o.out.c_str());
    return 0;
}
