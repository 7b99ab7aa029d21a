#include "game/levelflow/BoardFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/ads/SimulatedAdsOverlay.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/levelflow/BoardLayers.h"
#include "game/board/LevelFile.h"
#include "game/levelflow/LevelLoader.h"
#include "game/units/FigureBounds.h"
#include "game/units/Tower.h"

namespace lf {

namespace {
using M = BoardMetrics;

// Board units the loader lays out around the rooms: the roof margin, the floor
// margin and the flags standing on the tower's top.
constexpr float kFlagHeight = 180;
constexpr float kRoofWidth = 380;

struct Bounds {
    float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
    // The world corners of `r`, the rectangle of `rt` (what GetWorldCorners works out again).
    void Add(const RectTransform& rt, const Rect& r) {
        const Affine m = rt.transform().LocalToWorld();
        for (const Vec3& local : {Vec3(r.x, r.y, 0), Vec3(r.x, r.y + r.height, 0), Vec3(r.x + r.width, r.y + r.height, 0),
                                  Vec3(r.x + r.width, r.y, 0)}) {
            const Vec3 p = m.Apply(local);
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    bool Empty() const { return x1 < x0; }
    Rect ToRect() const { return Empty() ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0}; }
};

// Every enabled, not clear picture below an active object, in hierarchy order. The camera
// asks each frame: subtrees without a picture are passed over, no component is cast, and each
// rectangle is worked out from its parent's as the walk goes down (RectTransform::rect() would
// climb the chain above it again for every picture). `parentRect` is o's parent's rectangle.
void AddPictures(Bounds& b, const GameObject& o, const Rect& parentRect) {
    const RectTransform* own = (o.roleBits() & kRoleRectTransform) ? o.GetComponent<RectTransform>() : nullptr;
    const Rect mine = own ? own->RectIn(parentRect) : Rect{};
    if (own && (o.roleBits() & Graphic::kRole))
        for (const auto& c : o.components()) {
            if (c->IsDestroyed() || !(c->RoleBits() & Graphic::kRole)) continue;
            const auto* g = static_cast<const Graphic*>(c.get());
            if (!g->enabled() || g->color.a <= BoardFit::ClearAlpha) continue;
            if (mine.width > 0 && mine.height > 0) b.Add(*own, mine);
        }
    for (const auto& ch : o.children())
        if (ch->activeSelf() && (ch->subtreeRoleBits() & Graphic::kRole)) AddPictures(b, *ch, mine);
}

void AddTower(Bounds& b, const Tower* t) {
    if (!t || !t->gameObject().activeInHierarchy()) return;
    const RectTransform* own = t->GetComponent<RectTransform>();
    AddPictures(b, t->gameObject(), own ? own->ParentRect() : Rect{});
    // The figures stand in their rooms; their poses (a swing, a wing) do not move the camera.
}

float TowerWidth(int mostOccupants, bool home) {
    const float room = home ? M::RoomMinWidth : LevelLoader::RoomWidthFor(mostOccupants);
    return std::max(room + 2 * M::TowerMargin, kRoofWidth);
}

// The sea look keeps more room above the rooms (Tower::ChangeToSeaTower).
constexpr float kSeaTopMargin = 500;

float TowerHeight(int rooms, float topMargin) {
    return topMargin + static_cast<float>(rooms) * M::RoomHeight + M::TowerBottomMargin + kFlagHeight;
}

int MostOccupants(const LevelTower& t) {
    int most = 0;
    for (auto& r : t.rooms) most = std::max(most, static_cast<int>(r.occupants.size()));
    return most;
}
}  // namespace

float BoardFit::HudScale(int w, int h) {
    return std::min(static_cast<float>(w) / HudReferenceWidth, static_cast<float>(h) / HudReferenceHeight);
}

float BoardFit::PixelsPerPoint(int w, int h) { return std::min(static_cast<float>(w) / 540, static_cast<float>(h) / 960); }

bool BoardFit::HudAtCorners(int w, int h) {
    const float scale = HudScale(w, h);
    return scale > 0 && static_cast<float>(w) / scale >= HudReferenceWidth + 2 * HudSideUnits;
}

Rect BoardFit::SafeArea(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float scale = HudScale(w, h);
    const bool corners = HudAtCorners(w, h);
    const float hud = (corners ? HudQuestBottomUnits : HudBottomUnits) * scale;
    const float side = corners ? HudSideUnits * scale : 0;
    const float banner = ads::SimulatedAdsOverlay::BannerHeightPixels(w, h, BannerPoints);
    return {side, banner, fw - 2 * side, std::max(0.0f, fh - hud - banner)};
}

Rect BoardFit::FitArea(int w, int h) {
    Rect s = SafeArea(w, h);
    // The margin a 9:16 screen of this width has: a taller screen does not eat
    // more of its width (the widest board allowed is measured at 9:16).
    const float m = MarginShare * std::min(static_cast<float>(h), static_cast<float>(w) * 16.0f / 9.0f);
    return {s.x + m, s.y + m, std::max(1.0f, s.width - 2 * m), std::max(1.0f, s.height - 2 * m)};
}

Rect BoardFit::FigureBounds(const SkeletonGraphic& figure) { return lf::FigureBounds(figure); }

Rect BoardFit::BoardBounds(const Tower* left, const Tower* right) {
    Bounds b;
    AddTower(b, left);
    AddTower(b, right);
    return b.ToRect();
}

BoardFrame BoardFit::Frame(Rect bounds, int w, int h) { return FrameIn(bounds, FitArea(w, h), w, h); }

BoardFrame BoardFit::FrameIn(Rect bounds, Rect area, int w, int h) {
    area.width = std::max(area.width, 1.0f);
    area.height = std::max(area.height, 1.0f);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // World units per pixel: the larger of what the width and the height need.
    const float portraitWidth = std::min(fw, fh * 9.0f / 16.0f);
    float u = std::max({bounds.width / area.width, bounds.height / area.height, MinViewWidth / portraitWidth});
    BoardFrame f;
    f.orthographicSize = u * fh * 0.5f;
    // Screen x of a world point: w/2 + (x - centre.x) / u; the bounds' middle goes to the area's middle.
    f.centre.x = bounds.x + bounds.width * 0.5f - (area.x + area.width * 0.5f - fw * 0.5f) * u;
    // The board stands on the area's floor; any room to spare is sky above it.
    f.centre.y = bounds.y - (area.y - fh * 0.5f) * u;
    return f;
}

bool BoardFit::Shows(Vec2 centre, float orthographicSize, Rect bounds, int w, int h) {
    if (w <= 0 || h <= 0 || orthographicSize <= 0) return false;
    const Rect area = FitArea(w, h);
    const float u = orthographicSize * 2 / static_cast<float>(h);
    auto sx = [&](float x) { return static_cast<float>(w) * 0.5f + (x - centre.x) / u; };
    auto sy = [&](float y) { return static_cast<float>(h) * 0.5f + (y - centre.y) / u; };
    constexpr float slack = 0.5f;  // pixels
    return sx(bounds.x) >= area.x - slack && sx(bounds.x + bounds.width) <= area.x + area.width + slack &&
           sy(bounds.y) >= area.y - slack && sy(bounds.y + bounds.height) <= area.y + area.height + slack;
}

Vec2 BoardFit::MaxBoardSize() {
    const Rect area = FitArea(540, 960);
    const float u = LabelWorldHeight / MinLabelPoints;
    return {area.width * u, area.height * u};
}

Vec2 BoardFit::PairSize(int leftRooms, int leftMostOccupants, bool leftIsHome, int rightRooms,
                        int rightMostOccupants, bool sea) {
    const float width = TowerWidth(leftMostOccupants, leftIsHome) + M::TowerGap + TowerWidth(rightMostOccupants, false);
    const float top = sea ? kSeaTopMargin : M::TowerTopMargin;
    const float height = std::max(TowerHeight(leftRooms, top), TowerHeight(rightRooms, top));
    return {width / M::UnitsPerWorld, height / M::UnitsPerWorld};
}

namespace {
bool Check(const LevelFile& level, bool sea, std::string& error);
}

bool BoardFit::CheckLevel(const LevelFile& level, std::string& error) {
    return Check(level, level.theme && *level.theme == LevelTheme::Sea, error);
}

bool BoardFit::FitsSeaLook(const LevelFile& level) {
    std::string ignored;
    return Check(level, true, ignored);
}

namespace {
bool Check(const LevelFile& level, bool sea, std::string& error) {
    using BF = BoardFit;
    const std::string source = level.source.empty() ? std::string("level") : level.source;
    const Vec2 most = BF::MaxBoardSize();
    for (size_t i = 0; i < level.visitTowers.size(); ++i) {
        const LevelTower& right = level.visitTowers[i];
        const bool home = i == 0;
        const LevelTower& left = home ? level.homeTower : level.visitTowers[i - 1];
        // Every visit room the hero clears and leaves grows the home tower by
        // one: all but the room he ends in.
        const int grown = home ? std::max(static_cast<int>(right.rooms.size()) - 1, 0) : 0;
        const int leftRooms = static_cast<int>(left.rooms.size()) + grown;
        const Vec2 size = BF::PairSize(leftRooms, MostOccupants(left), home, static_cast<int>(right.rooms.size()),
                                   MostOccupants(right), sea);
        if (size.x > most.x + 1e-3f || size.y > most.y + 1e-3f) {
            char buf[256];
            std::snprintf(buf, sizeof buf,
                          ": visitTowers[%zu]: the board is %.1f x %.1f world units with the tower before it; at most "
                          "%.1f x %.1f fit the screen with labels of %.0f points (fewer occupants a room or fewer rooms)",
                          i, static_cast<double>(size.x), static_cast<double>(size.y), static_cast<double>(most.x),
                          static_cast<double>(most.y), static_cast<double>(BF::MinLabelPoints));
            error = source + buf;
            return false;
        }
    }
    return true;
}
}  // namespace

}  // namespace lf
