#pragma once

#include <string>
#include <vector>

namespace lf {

struct Attachment;

// A named set of attachments keyed by (slot, attachment name). The skins of a
// file belong to its SkeletonData; a skin combined at run time belongs to the
// Skeleton that built it and points at attachments of the same data.
class Skin {
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    // Null when this skin has no attachment of that name for the slot.
    const Attachment* Find(int slot, int nameId) const;
    void Set(int slot, int nameId, const Attachment* attachment);
    // Copies every entry of `other`; an entry for the same slot and name is replaced.
    void AddSkin(const Skin& other);
    size_t EntryCount() const;

    struct Entry {
        int nameId;
        const Attachment* attachment;
    };
    // Entries of one slot (empty when the skin has none for it).
    const std::vector<Entry>& EntriesOf(int slot) const;

private:
    std::string _name;
    std::vector<std::vector<Entry>> _bySlot;
};

}  // namespace lf
