#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Skin.h"
#include "engine/base/Math.h"

namespace lf {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // bones are ordered so that a parent comes before its children
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    int attachment = -1;  // attachment name id of the setup pose, -1 for none
    Color color = Color::White();
};

// One picture of a figure, placed in its slot bone's space (world units, the
// image centred on x, y). `imagePath` is resolved when the file is loaded: the
// path relative to the asset folder, or an absolute path into the generated assets.
struct Attachment {
    std::string name;
    std::string image;      // as written in the file, relative to assets/
    std::string imagePath;  // what the texture cache is asked for
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
    Color color = Color::White();
    // Maps the local rectangle {-width/2, -height/2, width, height} into bone space.
    Affine local{};
};

// The shared, immutable description of one figure, loaded from a skeleton file
// (docs/skeleton-format.md). Instances (Skeleton) hold a shared_ptr to it.
class SkeletonData {
public:
    // Null when the file is missing or invalid; `error` then names the file and field.
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path, std::string* error = nullptr);
    // `source` names the text in messages (usually its file path). Image paths
    // resolve against the build's asset folders (ResolveAssetFile).
    static std::shared_ptr<const SkeletonData> LoadJson(std::string_view json, const std::string& source,
                                                        std::string* error = nullptr);

    const std::string& name() const { return _name; }
    const std::string& source() const { return _source; }
    const std::vector<BoneData>& bones() const { return _bones; }
    const std::vector<SlotData>& slots() const { return _slots; }
    const std::vector<std::unique_ptr<Skin>>& skins() const { return _skins; }
    const std::vector<std::unique_ptr<Animation>>& animations() const { return _animations; }

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin* defaultSkin() const { return _defaultSkin; }
    const Animation* FindAnimation(std::string_view name) const;
    // Id of an attachment name used anywhere in the file; -1 if unknown.
    int FindAttachmentName(std::string_view name) const;
    const std::string& AttachmentName(int id) const { return _attachmentNames[static_cast<size_t>(id)]; }

private:
    friend class SkeletonLoader;
    std::string _name, _source;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    const Skin* _defaultSkin = nullptr;
    std::vector<std::unique_ptr<Animation>> _animations;
    std::vector<std::unique_ptr<Attachment>> _attachments;
    std::vector<std::string> _attachmentNames;
    std::unordered_map<std::string, int> _attachmentNameIds;
};

// Skeleton files loaded once per path and shared. Paths are relative to the
// asset folder (or the generated-asset folder) unless absolute.
class SkeletonDataCache {
public:
    // Null (one log line per path) when the file is missing or invalid.
    static std::shared_ptr<const SkeletonData> Get(const std::string& path);
    // Loads these paths into the cache on a thread of its own (the caller joins it), so that
    // a scene asking for them later finds them ready or waits only for the rest of their load.
    static std::thread Preload(std::vector<std::string> paths);
    static void Clear();
};

// Resolves an asset path: absolute paths stay, a relative one is looked up in
// the asset folder (TextureCache::AssetDir) and then in the generated-asset folder. Returns the first
// that exists, or the asset-folder path when neither does.
std::string ResolveAssetFile(std::string_view relative);

}  // namespace lf
