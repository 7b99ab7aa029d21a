#include "engine/scene/Ref.h"

#include <vector>

namespace lf {

namespace {
struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // index 0 is never used
    return slots;
}
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> free;
    return free;
}
size_t g_live = 0;
}  // namespace

HandleId HandleTable::Register(Entity* entity) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].entity = entity;
    ++g_live;
    return {index, slots[index].generation};
}

void HandleTable::Release(HandleId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].entity = nullptr;
    // Generation 0 means "null", so skip it on wrap-around.
    if (++slots[id.index].generation == 0) slots[id.index].generation = 1;
    FreeList().push_back(id.index);
    --g_live;
}

Entity* HandleTable::Resolve(HandleId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.entity : nullptr;
}

size_t HandleTable::LiveCount() { return g_live; }

}  // namespace lf
