#pragma once

namespace lf {

// What the loading scene writes at start. The first-run values are written
// once per installation, keyed on "LevelAkvar"; the every-start values at every start.
struct FirstRunDefaults {
    // Writes the first-run values, in their fixed order and as one transaction,
    // when "LevelAkvar" reads empty. Returns whether it wrote them.
    static bool WriteIfFirstRun();
    // "adcounter" back to 0, and a stored hero skin "Angel" replaced by "Hero1".
    static void ApplyEveryStart();
    // Both, first-run values first. Returns whether this was the first run.
    static bool Apply();
};

}  // namespace lf
