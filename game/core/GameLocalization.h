#pragma once

#include <string>

namespace lf {

// Wires the engine's localisation to the game: the term tables of the asset
// folder (assets/loc), English as the fallback, the chosen language kept in
// the save store, and number labels grouped the way the language writes them.
class GameLocalization {
public:
    // Store key of the chosen language (a language code such as "fr").
    static constexpr const char* CURRENT_LANGUAGE = "CURRENT_LANGUAGE";
    static constexpr const char* kFallback = "en";

    // Loads the tables when none are loaded yet, then binds the store and the
    // number labels. Without a stored choice the system's language is used
    // (when shipped) without being stored. Safe to call more than once.
    static void Init();
    static void Init(const std::string& locDir);
    // The set-up Init gives tables it has just loaded (English as the fallback, the system's
    // language as the current one), for tables loaded by the caller from `locDir`.
    static void UseLoadedTables(const std::string& locDir);
    static std::string DefaultDir();
};

}  // namespace lf
