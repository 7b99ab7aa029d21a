#include "engine/scene/Ref.h"

#include <vector>

namespace lf {

namespace {
size_t g_live = 0;
}  // namespace

// The slots live in a vector that is never destroyed; _slots/_count mirror it for the inline Resolve.
static std::vector<uint32_t>& FreeList() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}

HandleId HandleTable::Register(Entity* entity) {
    static auto* slots = new std::vector<Slot>(1);  // index 0 is never used
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots->size());
        slots->emplace_back();
        _slots = slots->data();
        _count = static_cast<uint32_t>(slots->size());
    }
    (*slots)[index].entity = entity;
    ++g_live;
    return {index, (*slots)[index].generation};
}

void HandleTable::Release(HandleId id) {
    if (id.index == 0 || id.index >= _count || _slots[id.index].generation != id.generation) return;
    Slot& s = _slots[id.index];
    s.entity = nullptr;
    // Generation 0 means "null", so skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    FreeList().push_back(id.index);
    --g_live;
    ++_releases;
}

size_t HandleTable::LiveCount() { return g_live; }

}  // namespace lf
