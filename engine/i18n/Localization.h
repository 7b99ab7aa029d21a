#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lf {

// Named parameters filled into a term's text: {"VALUE", "12"} replaces every "{VALUE}".
using LocParams = std::vector<std::pair<std::string, std::string>>;

// The game's term tables, one per language, loaded from data files
// (assets/loc/<code>.json). A term is looked up in the current language, then
// in the fallback language; a term missing from both reads as its own key, so
// a missing text shows up on screen instead of an empty label.
// Process-wide and main thread only, like the rest of the game's statics.
class Localization {
public:
    struct Language {
        std::string code;     // "en", "fr"; also the file's stem
        std::string name;     // "English", "Français": what the language chooser shows and matches
        std::string locale;   // ICU locale id for number formatting, "en_US"
        // Replaces ICU's grouping separator when set: some locales group with
        // characters the game's fonts lack (French uses U+202F).
        std::optional<std::string> groupingSeparator;
        std::unordered_map<std::string, std::string> terms;
        std::string file;
    };

    // Loads one term table. On bad data returns false with a message naming
    // the file and the field; the tables already loaded stay as they were.
    // A file for a code already loaded replaces that language.
    static bool LoadFile(const std::string& path, std::string& error);
    // Loads every *.json of a folder, in name order. Returns one message per
    // file that failed; the others are kept.
    static std::vector<std::string> LoadFolder(const std::string& dir);
    // Forgets every table, the current language, the store and the listeners.
    static void Clear();

    static bool HasLanguage(std::string_view codeOrName);
    // Language codes in load order.
    static std::vector<std::string> Languages();
    // Null when not loaded. Valid until the next load or Clear.
    static const Language* FindLanguage(std::string_view codeOrName);

    // Name of the language in force ("English"); empty when none is loaded.
    static std::string CurrentLanguage();
    static std::string CurrentLanguageCode();
    // Makes a loaded language current (by code or name), remembers it through
    // the language store and tells the listeners. False, and nothing changes,
    // when the language is not loaded.
    static bool SetCurrentLanguage(std::string_view codeOrName);
    static void SetFallbackLanguage(std::string_view code);
    static std::string FallbackLanguage();

    // Whether `term` has a text in the language (current when empty), without the fallback.
    static bool HasTerm(std::string_view term, std::string_view codeOrName = {});
    static std::string Get(std::string_view term);
    static std::string Get(std::string_view term, const LocParams& params);
    // Fills "{NAME}" placeholders of `text`; unknown placeholders are left as written.
    static std::string Fill(std::string_view text, const LocParams& params);

    // `value` with the grouping separator of the current language (12,345 in
    // English, 12.345 in German).
    static std::string FormatNumber(int64_t value);
    static std::string FormatNumber(int64_t value, std::string_view codeOrName);

    // Where the chosen language is kept across runs; the game binds it to its
    // persistent store. Setting a store applies the language it holds, when loaded.
    struct LanguageStore {
        std::function<std::string()> load;
        std::function<void(const std::string&)> save;
    };
    static void SetLanguageStore(LanguageStore store);
    // The language of the user's environment (LANGUAGE, LC_ALL, LC_MESSAGES,
    // LANG) when one is loaded, else the fallback.
    static std::string SystemLanguage();

    // Called after the current language changed, so labels can re-localise.
    static int AddLanguageChanged(std::function<void()> listener);
    static void RemoveLanguageChanged(int id);
};

}  // namespace lf
