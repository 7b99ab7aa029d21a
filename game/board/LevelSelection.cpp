/*
 * Keeps track of which level is played next and turns a level number into a parsed file. Progress
 * sits in the Data store as plain integers: a display counter, an asset number, a flag for the
 * random cycle and the pool of numbers still to draw. Advance moves that state on, either by
 * counting up or by drawing from the caller's pool list, which LoadPool can fill and which is
 * written back after a draw. LoadAsset goes from resource name to number to path and shares parsed
 * files through a cache.
 */
#include "game/board/LevelSelection.h"

#include <charconv>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/board/LevelFile.h"

namespace lf {

namespace {
std::string PoolKey(int32_t position) { return std::string(Constants::PLAYER) + std::to_string(position); }

// Entries go first and the count last. Keys past the end of a shrunken pool keep their old values,
// which does not matter because LoadPool reads no further than the count.
void StorePool(const std::vector<int32_t>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) Data::SetInt(PoolKey(static_cast<int32_t>(i)), objects[i]);
    Data::SetInt(Constants::COUNT, static_cast<int32_t>(objects.size()));
}
std::map<std::string, std::shared_ptr<const LevelFile>>& AssetCache() {
    static std::map<std::string, std::shared_ptr<const LevelFile>> cache;
    return cache;
}
}  // namespace

LevelAsset LevelSelection::LoadAsset(int32_t number, std::string& error) {
    return LoadAsset(ResourceName(number), error);
}

LevelAsset LevelSelection::LoadAsset(const std::string& resource, std::string& error) {
    static const std::string prefix = "Levels/Level";
    int32_t number = 0;
    if (resource.compare(0, prefix.size(), prefix) != 0 || resource.size() == prefix.size()) {
        error = "no level resource named '" + resource + "'";
        return {};
    }
    const char* first = resource.data() + prefix.size();
    const char* last = resource.data() + resource.size();
    auto [ptr, ec] = std::from_chars(first, last, number);
    // Plain decimal without leading zeros or sign, as the assets are named.
    if (ec != std::errc() || ptr != last || number < 0 || (*first == '0' && last - first > 1)) {
        error = "no level resource named '" + resource + "'";
        return {};
    }
    std::string path = AssetFile(number);
    auto& cache = AssetCache();
    auto it = cache.find(path);
    // A failed load is not cached, so the next request reads the file again. A parsed file is
    // handed out even if it has changed on disk since, until ClearAssetCache is called.
    if (it == cache.end()) {
        std::optional<LevelFile> file = LoadLevelFile(path, error);
        if (!file) return {};
        it = cache.emplace(path, std::make_shared<const LevelFile>(std::move(*file))).first;
    }
    return LevelAsset{resource, number, it->second};
}

void LevelSelection::ClearAssetCache() { AssetCache().clear(); }

int32_t LevelSelection::DisplayCounter() {
    int32_t v = Data::GetInt(Constants::LEVELTEXT, 0);
    return v < 0 ? 0 : v;
}

int32_t LevelSelection::AssetNumber() { return Data::GetInt(Constants::LEVELNUMBER, 0); }

bool LevelSelection::InRandomCycle() { return Data::GetInt(Constants::NMY, 0) != 0; }

std::string LevelSelection::ResourceName(int32_t number) { return "Levels/Level" + std::to_string(number); }

std::string LevelSelection::AssetFile(int32_t number) {
    return TextureCache::AssetDir() + "/levels/" + LevelFileName(number);
}

std::vector<int32_t> LevelSelection::LoadPool() {
    int32_t count = Data::GetInt(Constants::COUNT, 0);
    if (count < 0) {
        Log::Warning("LevelSelection: stored \"count\" " + std::to_string(count) + " is negative; the pool starts empty");
        count = 0;
    } else if (count > kPoolSize) {
        Log::Warning("LevelSelection: stored \"count\" " + std::to_string(count) + " is above the pool size " +
                     std::to_string(kPoolSize) + "; only the first entries are read");
        count = kPoolSize;
    }
    // Dropped entries leave no gap, so the result can be shorter than the stored count. The order
    // is kept and duplicates are not looked for; the store itself stays as it was.
    std::vector<int32_t> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t v = Data::GetInt(PoolKey(i), 0);
        if (v < kPoolFirst || v > kPoolLast) {
            Log::Warning("LevelSelection: stored \"" + PoolKey(i) + "\" " + std::to_string(v) +
                         " is not a level of the random cycle; dropped");
            continue;
        }
        objects.push_back(v);
    }
    return objects;
}

void LevelSelection::RefillPool(std::vector<int32_t>& objects) {
    if (!objects.empty()) return;
    objects.reserve(kPoolSize);
    for (int32_t n = kPoolFirst; n <= kPoolLast; ++n) objects.push_back(n);
}

void LevelSelection::Advance(std::vector<int32_t>& objects) {
    if (!InRandomCycle()) {
        Data::SetInt(Constants::LEVELTEXT, sat::Add(DisplayCounter(), 1));
        // From 227 this stores 228 and sets the flag, so the last designed level is played with
        // the cycle already begun and the call after it draws from the pool.
        int32_t next = sat::Add(AssetNumber(), 1);
        Data::SetInt(Constants::LEVELNUMBER, next);
        // At or past the last designed level the random cycle begins (a store
        // beyond it must not stay in the designed order forever).
        if (next >= kLastLevel) Data::SetInt(Constants::NMY, 1);
        return;
    }
    RefillPool(objects);
    int position = Random::Range(0, static_cast<int>(objects.size()));
    // The number is read before the erase takes it out of the list. Storing the shortened list is
    // what keeps a drawn level out until the pool has run empty, also across a restart.
    Data::SetInt(Constants::LEVELNUMBER, objects[static_cast<size_t>(position)]);
    Data::SetInt(Constants::LEVELTEXT, sat::Add(DisplayCounter(), 1));
    objects.erase(objects.begin() + position);
    StorePool(objects);
}

void LevelSelection::StoreReplacement(int32_t number) {
    Data::SetInt(Constants::LEVELNUMBER, number);
    if (number >= kLastLevel) Data::SetInt(Constants::NMY, 1);
}

}  // namespace lf
