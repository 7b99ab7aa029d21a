/*
 * Stores attachments in one list per slot, the slot index choosing the list and the name id being
 * searched for within it. Set keeps name ids unique in a list, and AddSkin goes through it to
 * merge.
 */
#include "engine/anim/Skin.h"

namespace lf {

const Attachment* Skin::Find(int slot, int nameId) const {
    if (slot < 0 || static_cast<size_t>(slot) >= _bySlot.size()) return nullptr;
    for (const Entry& e : _bySlot[static_cast<size_t>(slot)])
        if (e.nameId == nameId) return e.attachment;
    return nullptr;
}

// Slots up to the given one are created empty on demand. A null attachment is stored too and
// counts as an entry, though Find then returns null.
void Skin::Set(int slot, int nameId, const Attachment* attachment) {
    if (slot < 0 || nameId < 0) return;
    if (static_cast<size_t>(slot) >= _bySlot.size()) _bySlot.resize(static_cast<size_t>(slot) + 1);
    for (Entry& e : _bySlot[static_cast<size_t>(slot)])
        if (e.nameId == nameId) {
            e.attachment = attachment;
            return;
        }
    _bySlot[static_cast<size_t>(slot)].push_back({nameId, attachment});
}

void Skin::AddSkin(const Skin& other) {
    for (size_t s = 0; s < other._bySlot.size(); ++s)
        for (const Entry& e : other._bySlot[s]) Set(static_cast<int>(s), e.nameId, e.attachment);
}

size_t Skin::EntryCount() const {
    size_t n = 0;
    for (auto& v : _bySlot) n += v.size();
    return n;
}

// The reference may dangle after a Set on this skin, which can reallocate the lists.
const std::vector<Skin::Entry>& Skin::EntriesOf(int slot) const {
    static const std::vector<Entry> kNone;
    if (slot < 0 || static_cast<size_t>(slot) >= _bySlot.size()) return kNone;
    return _bySlot[static_cast<size_t>(slot)];
}

}  // namespace lf
