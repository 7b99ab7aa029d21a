#pragma once

namespace lf {

// What the loading scene writes at start. The first-run values are written
// once per installation, keyed on "LevelAkvar"; the every-start values at every start.
struct FirstRunDefaults {
    // Writes the first-run values, in their fixed order and as one transaction,
    // when "LevelAkvar" reads empty. Returns whether it wrote them.
    static bool WriteIfFirstRun();
    // "adcounter" back to 0, and a worn hero skin "Angel" the player does not
    // own replaced by "Hero1".
    static void ApplyEveryStart();
    // Whether the worn hero skin is an "Angel" that is not the player's: one
    // lent rather than earned, which a start takes off again. An owned one
    // (the seasonal gift claimed) stays on. Ownership is the hero catalog's
    // when it is published, else the flag of the worn skin's stored id.
    static bool WearsBorrowedAngel();
    // Both, first-run values first. Returns whether this was the first run.
    static bool Apply();
};

}  // namespace lf
