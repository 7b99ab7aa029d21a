// Every shipped level opens with each occupant drawn inside its room: within
// the walls, standing on the floor, its head below the power labels, and apart
// from the figure beside it. The boxes are what the figures draw in their idle
// pose (their attachments), in room units.
//
// LF_FIGURE_TABLE=1 prints the tallest and widest idle box seen per kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/LevelFile.h"
#include "game/levelflow/BoardFit.h"
#include "game/levelflow/BoardLayers.h"
#include "game/units/HomeTower.h"
#include "game/units/Item.h"
#include "game/units/LevelMap.h"
#include "game/units/RoomTower.h"
#include "game/units/Unit.h"
#include "game/units/VisitTower.h"
#include "tests/game/levelflow/board_support.h"
#include "tests/game/levelflow/figure_ink.h"

namespace lf::test {
namespace {

constexpr int kLevelCount = 228;
using M = BoardMetrics;

// A drawn box in the room's units: x from the room's left edge, y from the floor's top.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void Grow(const Box& b) {
        if (b.empty()) return;
        if (empty()) {
            *this = b;
            return;
        }
        x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
    }
};

// Maps world points into the room's units.
struct RoomFrame {
    float left = 0, bottom = 0, unitsPerWorld = 1;
    explicit RoomFrame(const RoomTower& room) {
        Vec3 c[4];
        room.rectTransform()->GetWorldCorners(c);
        left = std::min(c[0].x, c[2].x);
        bottom = std::min(c[0].y, c[2].y);
        unitsPerWorld = M::RoomHeight / (std::max(c[0].y, c[2].y) - bottom);
    }
    Box Of(float wx0, float wy0, float wx1, float wy1) const {
        return {(std::min(wx0, wx1) - left) * unitsPerWorld, (std::min(wy0, wy1) - bottom) * unitsPerWorld - M::FloorHeight,
                (std::max(wx0, wx1) - left) * unitsPerWorld, (std::max(wy0, wy1) - bottom) * unitsPerWorld - M::FloorHeight};
    }
};

// A room box of what `picture` paints when stretched over `r` (local units) and placed by `m`.
Box InkBox(const std::string& picture, const Rect& r, const Affine& m, const RoomFrame& frame) {
    const Rect w = InkWorldRect(picture, r, m);
    if (w.width <= 0) return {};
    return frame.Of(w.x, w.y, w.x + w.width, w.y + w.height);
}

// What one occupant paints: its figure in its pose now, else its picture
// (an item's picture where it is drawn, keeping its proportions). Effects and
// the label are not part of it.
Box DrawnBox(GameObject& occupant, const RoomFrame& frame) {
    Box box;
    for (SkeletonGraphic* s : occupant.GetComponentsInChildren<SkeletonGraphic>(false)) {
        if (s->gameObject().name != "Figure") continue;  // not the hero's strike doubles
        std::vector<SkeletonQuad> quads;
        s->CollectQuads(quads);
        for (const SkeletonQuad& q : quads)
            if (q.attachment && q.color.a > 0.05f) box.Grow(InkBox(q.attachment->imagePath, q.rect, q.model, frame));
    }
    if (!box.empty()) return box;
    for (Image* image : occupant.GetComponentsInChildren<Image>(false)) {
        if (image->sprite.empty() || image->gameObject().name != "Render") continue;
        box.Grow(InkBox(image->sprite, image->DrawnRect(), image->transform().LocalToWorld(), frame));
    }
    return box;
}

// The lowest the digits of the occupant's power label reach, if it has one.
bool LabelBottom(GameObject& occupant, const RoomFrame& frame, float& y) {
    for (Text* t : occupant.GetComponentsInChildren<Text>(false)) {
        if (t->gameObject().name != "TxtDamage") continue;
        Vec3 c[4];
        t->rectTransform()->GetWorldCorners(c);
        const float centre = (c[0].y + c[2].y) * 0.5f;
        const float half = t->fontSize * 0.5f * t->transform().lossyScale().y;
        y = frame.Of(c[0].x, centre - half, c[2].x, centre - half).y0;
        return true;
    }
    return false;
}

std::string KindOf(GameObject& occupant) {
    std::string kind = occupant.name;
    if (auto* item = occupant.GetComponent<Item>()) kind += "/" + std::string(ToString(item->EquipType));
    return kind;
}

// The kinds drawn to fill their room from a wall or from the water below it:
// the dragon's head in its window and the Kraken's body and arms. They are held
// inside the room only.
bool FillsItsRoom(const std::string& kind) { return kind == "EnemyDragonHead" || kind.rfind("EnemyKraken", 0) == 0; }

class BoardFiguresTest : public BoardTest {};

TEST_F(BoardFiguresTest, EveryOccupantOfEveryShippedLevelStandsInsideItsRoomAndApartFromItsNeighbours) {
    struct Seen {
        float height = 0, width = 0, top = 0;
        int level = 0;
    };
    std::map<std::string, Seen> tallest;
    const float wall = 12;  // the room frame's wall, as the room keeps bodies off it
    for (int n = 1; n <= kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Start(LoadLevelFixture(std::string(LF_ASSET_DIR) + "/levels/" + LevelFileName(n)));
        if (HasFatalFailure()) return;
        LevelMap* map = play->map();
        ASSERT_NE(map, nullptr);
        struct Occupant {
            RoomTower* room;
            GameObject* object;
            std::string where, kind;
            Box box;
            float label = 1e9f;
        };
        std::vector<Occupant> all;
        std::vector<Tower*> towers{map->homeTower.Get()};
        for (auto& v : map->visitTowers) towers.push_back(v.Get());
        for (size_t ti = 0; ti < towers.size(); ++ti)
            for (size_t ri = 0; towers[ti] && ri < towers[ti]->slots.size(); ++ri)
                if (RoomTower* room = towers[ti]->slots[ri].Get())
                    for (auto& child : room->gameObject().children())
                        if (child->activeSelf() && (child->GetComponent<Unit>() || child->GetComponent<Item>()))
                            all.push_back({room, child.get(), "tower " + std::to_string(ti) + " room " + std::to_string(ri),
                                           KindOf(*child), {}});
        // The hero drops onto his floor as the level opens; then the idle poses over a little more
        // than their longest loop (1.4 s), every sixth of a second.
        engine->StepFrames(45);
        for (int sample = 0; sample < 9; ++sample) {
            if (sample > 0) engine->StepFrames(10);
            for (Occupant& o : all) {
                const RoomFrame frame(*o.room);
                o.box.Grow(DrawnBox(*o.object, frame));
                float label = 0;
                if (LabelBottom(*o.object, frame, label)) o.label = std::min(o.label, label);
            }
        }
        for (size_t i = 0; i < all.size(); ++i) {
            const Occupant& o = all[i];
            const Box& b = o.box;
            if (b.empty()) continue;
            const std::string who = o.where + " " + o.kind;
            const float width = o.room->rectTransform()->rect().width;
            // What fills its room may lie over the walls' insides, not past the room.
            const float inset = FillsItsRoom(o.kind) ? 0 : wall;
            EXPECT_GE(b.x0, inset - 0.5f) << who << " crosses the left wall: " << b.x0;
            EXPECT_LE(b.x1, width - inset + 0.5f) << who << " crosses the right wall: " << b.x1 << " of " << width;
            Seen& s = tallest[o.kind];
            if (b.y1 - b.y0 > s.height) s = {b.y1 - b.y0, std::max(s.width, b.x1 - b.x0), b.y1, n};
            s.width = std::max(s.width, b.x1 - b.x0);
            if (FillsItsRoom(o.kind)) continue;
            // Feet may stand into the floor's planks, never below them.
            EXPECT_GE(b.y0, -M::FloorHeight) << who << " sinks through the floor: " << b.y0;
            EXPECT_LE(b.y1, o.label + 0.5f) << who << " reaches into its label: " << b.y1 << " above " << o.label;
            // The next figure to the right in the same room.
            const Occupant* next = nullptr;
            for (const Occupant& p : all)
                if (&p != &o && p.room == o.room && !p.box.empty() && !FillsItsRoom(p.kind) &&
                    p.object->transform.localPosition().x > o.object->transform.localPosition().x &&
                    (!next || p.object->transform.localPosition().x < next->object->transform.localPosition().x))
                    next = &p;
            if (next) {
                EXPECT_LE(b.x1, next->box.x0 + 0.5f)
                    << who << " (to " << b.x1 << ") overlaps " << next->kind << " (from " << next->box.x0 << ")";
            }
        }
    }
    if (std::getenv("LF_FIGURE_TABLE")) {
        std::printf("%-28s %7s %7s %7s  level\n", "kind", "height", "width", "top");
        for (auto& [kind, s] : tallest)
            std::printf("%-28s %7.1f %7.1f %7.1f  %d\n", kind.c_str(), s.height, s.width, s.top, s.level);
    }
}

}  // namespace
}  // namespace lf::test
