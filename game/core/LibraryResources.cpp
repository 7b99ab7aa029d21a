/*
 * Reads the bestiary catalog from a JSON file into LibraryData entries, and orders and looks them
 * up. Load keeps the file's order; sorting by unlock level happens only when Reset is called.
 * Whether an entry is unlocked is not stored but worked out from the player's current level at
 * each call.
 */
#include "game/core/LibraryResources.h"

#include <algorithm>

#include "game/core/CatalogReader.h"
#include "game/core/Data.h"

namespace lf {

bool LibraryData::IsUnlocked() const { return Data::CurrentLevel() >= LevelUnlock; }

void LibraryResources::Reset() {
    // Stable, so entries that unlock at the same level keep their relative order.
    std::stable_sort(LibraryDatas.begin(), LibraryDatas.end(),
                     [](const LibraryData& a, const LibraryData& b) { return a.LevelUnlock < b.LevelUnlock; });
}

// Returns the first match, or null when there is none. The pointer refers into LibraryDatas, so a
// later Reset can leave it on a different entry.
LibraryData* LibraryResources::GetByKind(const std::string& kind) {
    for (auto& e : LibraryDatas)
        if (e.Kind == kind) return &e;
    return nullptr;
}

std::shared_ptr<LibraryResources> LibraryResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<LibraryResources>();
    IdSet kinds, names;
    for (auto& n : root.List("LibraryDatas")) {
        LibraryData e;
        e.Kind = n.Text("Kind");
        kinds.Add(n, "Kind", e.Kind);
        e.Name = n.Text("Name");
        names.Add(n, "Name", e.Name);
        e.Image = n.Text("Image", "");
        e.SkeDataAsset = n.Text("SkeDataAsset", "");
        e.LevelUnlock = n.Int("LevelUnlock");
        if (e.LevelUnlock < 0) n.Fail("LevelUnlock", "must not be negative");
        e.Sprite = n.Text("Sprite");
        e.Description = n.Text("Description", "");
        if (n.Has("LibraryAnimation")) {
            CatalogNode a = n.Field("LibraryAnimation");
            e.LibraryAnimation.Idle = a.Text("Idle");
            e.LibraryAnimation.SkinName = a.Text("SkinName", "");
        }
        // An entry needs something to draw: a still picture, or both a skeleton file and an idle
        // animation name.
        if (e.Image.empty() && (e.SkeDataAsset.empty() || e.LibraryAnimation.Idle.empty()))
            n.Fail("an entry without Image needs SkeDataAsset and LibraryAnimation.Idle");
        e.IsFlipX = n.Bool("IsFlipX", false);
        // The vectors pass their current value as the default, so the fallbacks are the initial
        // values declared in LibraryData.
        e.Scale = n.Vector3("Scale", e.Scale);
        e.Offset = n.Vector3("Offset", e.Offset);
        e.Rotation = n.Vector3("Rotation", e.Rotation);
        e.IsFlipX2 = n.Bool("IsFlipX2", false);
        e.Scale2 = n.Vector3("Scale2", e.Scale2);
        e.Offset2 = n.Vector3("Offset2", e.Offset2);
        out->LibraryDatas.push_back(std::move(e));
    }
    return out;
}

}  // namespace lf
