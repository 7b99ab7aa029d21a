/*
 * Builds the list of occupants the editor offers, once, on the first call of Entries. Each entry
 * pairs a label and an object name with a ready occupant, and entries appear in the order they are
 * added: hero, princesses, enemies, items and traps, then the single pieces. Enemies and items
 * come from walking their enums, so a new kind within those ranges shows up without a change here.
 */
#include "game/editor/Palette.h"

#include "game/board/BoardRules.h"

namespace lf {

namespace {
// Items whose skeleton shows a skin named after their kind.
bool HasKindSkin(ItemType t) {
    // Food and HolyWater are ruled out by name first, so the answer for them does not depend on
    // IsHeldWeapon.
    switch (t) {
        case ItemType::Food: case ItemType::HolyWater: return false;
        default: return IsHeldWeapon(t) || t == ItemType::Gloves || t == ItemType::Shield || t == ItemType::Key;
    }
}

std::string Compact(std::string s) {
    std::erase(s, ' ');
    return s;
}
}  // namespace

const std::vector<PaletteEntry>& Palette::Entries() {
    // The list is a function static: later calls return the same vector, so references to its
    // entries stay valid while the program runs.
    static const std::vector<PaletteEntry> entries = [] {
        std::vector<PaletteEntry> out;
        auto add = [&](std::string label, LevelOccupant o) {
            // The name is made before the label is moved away. "Princess 2 locks" becomes
            // "PalettePrincess2locks". Since it derives from the label alone, two equal labels
            // would give two buttons the same name.
            std::string name = "Palette" + Compact(label);
            out.push_back({std::move(label), std::move(name), std::move(o)});
        };
        LevelOccupant hero;
        hero.cls = OccupantClass::Player;
        hero.power = 5;
        add("Hero", hero);
        for (int locks = 0; locks <= 2; ++locks) {
            LevelOccupant p;
            p.cls = OccupantClass::Princess;
            p.locks = locks;
            add(locks == 0 ? "Princess" : "Princess " + std::to_string(locks) + " lock" + (locks > 1 ? "s" : ""), p);
        }
        // Relies on the enemy classes being contiguous in the enum from EnemyBear to EnemyYeti; a
        // class placed between them that is no enemy would be offered as one.
        for (int c = static_cast<int>(OccupantClass::EnemyBear); c <= static_cast<int>(OccupantClass::EnemyYeti); ++c) {
            LevelOccupant e;
            e.cls = static_cast<OccupantClass>(c);
            e.power = 3;
            std::string label(ToString(e.cls).substr(5));  // without "Enemy"
            add(label, e);
            if (e.cls == OccupantClass::EnemyMelee) {
                // The plain entry already holds its own copy, so changing e here affects only the
                // variant added next.
                e.isSword = true;
                add("Melee Sword", e);
            }
            if (e.cls == OccupantClass::EnemyKraken1) {
                e.tentacles = 1;
                e.power = 20;
                add("Kraken1 Tentacle", e);
            }
        }
        for (OccupantClass cls : {OccupantClass::ItemEquip, OccupantClass::ItemTrap})
            for (size_t t = 0; t < kItemTypeNames.size(); ++t) {
                const auto type = static_cast<ItemType>(t);
                // ServesEquip filters the pairs, so a kind valid for both classes appears twice,
                // the second time with the "Trap " prefix that keeps label and name distinct.
                if (type == ItemType::None || !ServesEquip(cls, type)) continue;
                LevelOccupant i;
                i.cls = cls;
                i.equip = type;
                i.power = BoardRules::IgnoresOwnPower(type) ? 0 : 3;
                if (cls == OccupantClass::ItemEquip && HasKindSkin(type)) i.skin = std::string(ToString(type));
                add(std::string(cls == OccupantClass::ItemTrap ? "Trap " : "") + std::string(ToString(type)), i);
            }
        LevelOccupant chest;
        chest.cls = OccupantClass::ItemChest;
        chest.equip = ItemType::Chest;
        add("Chest", chest);
        LevelOccupant lock;
        lock.cls = OccupantClass::ItemLock;
        lock.equip = ItemType::Lock;
        add("Lock", lock);
        LevelOccupant teleport;
        teleport.cls = OccupantClass::ItemTeleport;
        add("Teleport", teleport);
        LevelOccupant gems;
        gems.cls = OccupantClass::GemHandles;
        gems.equip = ItemType::Gem;
        gems.gems = 5;
        add("Gems", gems);
        return out;
    }();
    return entries;
}

}  // namespace lf
