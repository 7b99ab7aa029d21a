/*
 * Holds the loaded term tables in one process-wide state and answers text, number and language
 * queries from it. LoadFile checks a whole JSON table in a local Language before it touches that
 * state, and LoadFolder runs it over a folder in name order. Lookups resolve the stored codes
 * through Find at each call, so replacing a table takes effect at once. Tables must be loaded
 * before SetLanguageStore or SetCurrentLanguage, since both ignore a language that is not there.
 * The mutex covers just the cached number formatters; the rest of the state is unlocked.
 */
#include "engine/i18n/Localization.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/JsonReader.h"

namespace lf {

namespace {

// Current and fallback are kept as codes, not pointers, because the languages vector may move its
// elements when it grows. The fallback may name a language that is not loaded, so its users go
// through Find and check for null.
struct State {
    std::vector<Localization::Language> languages;  // load order
    std::string current;                            // code
    std::string fallback = "en";
    Localization::LanguageStore store;
    std::map<int, std::function<void()>> listeners;
    // Clear does not reset this, so an id handed out before a Clear can never remove a listener
    // added after it.
    int nextListener = 1;
    // Holds keys without a language, so a term is warned about once until Clear, even if the
    // language changes in between.
    std::set<std::string, std::less<>> reportedMissing;
    // ICU formatters are costly to build; one per language code.
    std::map<std::string, std::unique_ptr<icu::NumberFormat>, std::less<>> formats;
    std::mutex formatMutex;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
State& S() {
    static State s;
    return s;
}

// Compares byte by byte, so "EN" equals "en". The casts to unsigned char matter: std::tolower is
// undefined for the negative values that UTF-8 bytes can have in a plain char.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Codes match in any case, names only exactly, and the first match in load order wins. The pointer
// goes into the languages vector, so it must not be kept across a load. Empty input finds nothing,
// which is how an unset current language reads as none.
Localization::Language* Find(std::string_view codeOrName) {
    if (codeOrName.empty()) return nullptr;
    for (auto& l : S().languages)
        if (SameName(l.code, codeOrName) || l.name == codeOrName) return &l;
    return nullptr;
}

bool IsParamChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

void NotifyChanged() {
    // Copy first: a listener may remove itself or others while we walk.
    std::vector<std::function<void()>> calls;
    // A listener removed by an earlier one in this round is still called, since its copy is
    // already taken; one added now waits for the next change. The map is ordered by id, so calls
    // follow the order of registration.
    for (auto& [id, fn] : S().listeners) calls.push_back(fn);
    for (auto& fn : calls)
        if (fn) fn();
}

// An absent optional field and a failed one both return empty text, so callers must test `error`,
// not the result. That works only if `error` was empty before the call.
std::string Text(const nlohmann::json& j, const char* field, const std::string& path, bool required,
                 std::string& error) {
    auto it = j.find(field);
    if (it == j.end()) {
        if (required) error = path + ": " + field + ": missing";
        return {};
    }
    if (!it->is_string()) {
        error = path + ": " + field + ": expected text";
        return {};
    }
    return it->get<std::string>();
}

}  // namespace

bool Localization::LoadFile(const std::string& path, std::string& error) {
    auto doc = ReadJsonFile(path, error);
    if (!doc) return false;
    nlohmann::json j = std::move(doc->root);
    if (!j.is_object()) {
        error = path + ": expected an object at the top";
        return false;
    }
    Language lang;
    lang.file = path;
    // The checks below take any text in `error` as a failure, so a message left over from the
    // caller would reject a good file.
    error.clear();
    lang.code = Text(j, "code", path, true, error);
    if (!error.empty()) return false;
    lang.name = Text(j, "name", path, true, error);
    if (!error.empty()) return false;
    lang.locale = Text(j, "locale", path, true, error);
    if (!error.empty()) return false;
    std::string sep = Text(j, "groupingSeparator", path, false, error);
    if (!error.empty()) return false;
    // Keeps "not given" apart from "given but empty": without the field ICU's own separator stays,
    // while an empty text replaces it.
    if (j.contains("groupingSeparator")) lang.groupingSeparator = sep;

    // For "assets/loc/fr.json" the stem is "fr", and the code must match it exactly, case
    // included.
    std::string stem = std::filesystem::path(path).stem().string();
    if (lang.code.empty() || lang.code != stem) {
        error = path + ": code: \"" + lang.code + "\" must be the file name without .json (\"" + stem + "\")";
        return false;
    }
    if (lang.name.empty()) {
        error = path + ": name: must not be empty";
        return false;
    }
    auto terms = j.find("terms");
    if (terms == j.end() || !terms->is_object()) {
        error = path + ": terms: expected an object of term texts";
        return false;
    }
    for (auto it = terms->begin(); it != terms->end(); ++it) {
        if (!it.value().is_string()) {
            error = path + ": terms." + it.key() + ": expected text";
            return false;
        }
        if (it.key().empty()) {
            error = path + ": terms: a term has an empty key";
            return false;
        }
        lang.terms.emplace(it.key(), it.value().get<std::string>());
    }

    // The shared state changes only from here on, which is why a bad file leaves the loaded tables
    // untouched.
    auto& s = S();
    // Find ignores case and also matches names, so the exact comparison is needed to keep a table
    // "EN" from overwriting "en". A replaced language keeps its place in the load order.
    if (Language* old = Find(lang.code); old && old->code == lang.code) {
        *old = std::move(lang);
    } else {
        s.languages.push_back(std::move(lang));
    }
    {
        // A cached formatter may carry the locale or separator of the table just replaced.
        std::lock_guard lock(s.formatMutex);
        s.formats.clear();
    }
    if (s.current.empty()) {
        // The first table loaded is in force until a store or the player says otherwise.
        if (Find(s.fallback))
            s.current = Find(s.fallback)->code;
        else
            s.current = s.languages.front().code;
    }
    return true;
}

std::vector<std::string> Localization::LoadFolder(const std::string& dir) {
    std::vector<std::string> errors;
    // Must be read before the loop, because LoadFile makes the first good table current. With
    // de.json, en.json and fr.json and nothing loaded before, "de" becomes current first and the
    // end of this method moves it to "en".
    bool hadCurrent = !S().current.empty();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // Subfolders are not entered. If the folder cannot be opened, `ec` is set and the iterator is
    // already at its end, so the body does not run.
    for (auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        errors.push_back(dir + ": cannot read the folder: " + ec.message());
        return errors;
    }
    if (files.empty()) errors.push_back(dir + ": no term tables (*.json) found");
    // Directory order is unspecified; sorting makes the load order, and with it Languages(), the
    // same on each system.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::string error;
        if (!LoadFile(f.string(), error)) errors.push_back(error);
    }
    // The first file in name order became current; the fallback is the better start.
    auto& s = S();
    if (!hadCurrent && Find(s.fallback)) s.current = Find(s.fallback)->code;
    return errors;
}

// Listeners are dropped without being called. The fallback goes back to "en" as well, so a caller
// that wants another one must set it again.
void Localization::Clear() {
    auto& s = S();
    s.languages.clear();
    s.current.clear();
    s.fallback = "en";
    s.store = {};
    s.listeners.clear();
    s.reportedMissing.clear();
    std::lock_guard lock(s.formatMutex);
    s.formats.clear();
}

bool Localization::HasLanguage(std::string_view codeOrName) { return Find(codeOrName) != nullptr; }

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> out;
    for (auto& l : S().languages) out.push_back(l.code);
    return out;
}

const Localization::Language* Localization::FindLanguage(std::string_view codeOrName) { return Find(codeOrName); }

std::string Localization::CurrentLanguage() {
    Language* l = Find(S().current);
    return l ? l->name : std::string{};
}

std::string Localization::CurrentLanguageCode() { return S().current; }

// The choice is saved even when it is already current, but listeners run only on a real change.
// State is updated before either callback, so both read the new language, and `l` is not used
// after the listeners, which may load tables and move it.
bool Localization::SetCurrentLanguage(std::string_view codeOrName) {
    Language* l = Find(codeOrName);
    if (!l) return false;
    auto& s = S();
    bool changed = s.current != l->code;
    s.current = l->code;
    if (s.store.save) s.store.save(l->code);
    if (changed) NotifyChanged();
    return true;
}

// Not checked against the loaded tables, so it may be set before loading. It counts from the next
// lookup, and listeners are not told.
void Localization::SetFallbackLanguage(std::string_view code) { S().fallback = std::string(code); }

std::string Localization::FallbackLanguage() { return S().fallback; }

bool Localization::HasTerm(std::string_view term, std::string_view codeOrName) {
    Language* l = Find(codeOrName.empty() ? std::string_view(S().current) : codeOrName);
    return l && l->terms.find(std::string(term)) != l->terms.end();
}

std::string Localization::Get(std::string_view term) {
    auto& s = S();
    std::string key(term);
    // Either entry may be null when its language is not loaded. If current and fallback are the
    // same, the table is searched twice with the same result.
    for (Language* l : {Find(s.current), Find(s.fallback)}) {
        if (!l) continue;
        auto it = l->terms.find(key);
        if (it != l->terms.end()) return it->second;
    }
    // The insert succeeds only the first time, so a label that asks on each frame logs a single
    // warning.
    if (s.reportedMissing.insert(key).second)
        Log::Warning("localisation: no text for term \"" + key + "\" in " +
                     (s.current.empty() ? std::string("any language") : s.current));
    return key;
}

std::string Localization::Get(std::string_view term, const LocParams& params) { return Fill(Get(term), params); }

// Works in one pass and does not scan inserted values again: "{A} of {B}" with A = "{B}" and B =
// "5" gives "{B} of 5".
std::string Localization::Fill(std::string_view text, const LocParams& params) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t j = i + 1;
            while (j < text.size() && IsParamChar(text[j])) ++j;
            // The last test rejects "{}". When no placeholder is recognised only the brace is
            // copied and scanning goes on right after it, so "{{N}" with N = "7" gives "{7".
            if (j < text.size() && text[j] == '}' && j > i + 1) {
                std::string_view name = text.substr(i + 1, j - i - 1);
                // With duplicate names the first pair wins.
                auto p = std::find_if(params.begin(), params.end(), [&](auto& kv) { return kv.first == name; });
                if (p != params.end()) {
                    out += p->second;
                    i = j + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

std::string Localization::FormatNumber(int64_t value) { return FormatNumber(value, S().current); }

std::string Localization::FormatNumber(int64_t value, std::string_view codeOrName) {
    auto& s = S();
    Language* l = Find(codeOrName);
    // LoadFile refuses empty codes, so the en_US formatter used for unknown languages has a cache
    // slot of its own.
    std::string code = l ? l->code : std::string{};
    // Held until the return, because the cached formatter is used as well as looked up under it.
    std::lock_guard lock(s.formatMutex);
    auto it = s.formats.find(code);
    if (it == s.formats.end()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale(l ? l->locale.c_str() : "en_US");
        std::unique_ptr<icu::NumberFormat> nf(icu::NumberFormat::createInstance(locale, status));
        // A failure is not cached: the plain digits are returned and the next call tries again.
        if (U_FAILURE(status) || !nf) {
            Log::Warning("localisation: no number format for locale " + (l ? l->locale : std::string("en_US")));
            return std::to_string(value);
        }
        nf->setGroupingUsed(true);
        if (l && l->groupingSeparator) {
            // Only a DecimalFormat lets its symbols be changed; another formatter type keeps ICU's
            // separator.
            if (auto* df = dynamic_cast<icu::DecimalFormat*>(nf.get())) {
                // ICU hands the symbols out as const, so a copy is changed and set back. With a
                // plain space as separator, 12345 comes out as "12 345".
                icu::DecimalFormatSymbols symbols(*df->getDecimalFormatSymbols());
                symbols.setSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol,
                                  icu::UnicodeString::fromUTF8(*l->groupingSeparator));
                df->setDecimalFormatSymbols(symbols);
            }
        }
        it = s.formats.emplace(code, std::move(nf)).first;
    }
    icu::UnicodeString text;
    it->second->format(static_cast<int64_t>(value), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The store is kept even without a `load`, so later choices are still saved. A stored language
// that is empty or not loaded leaves the current one alone, and applying one does not write it
// back.
void Localization::SetLanguageStore(LanguageStore store) {
    auto& s = S();
    s.store = std::move(store);
    if (!s.store.load) return;
    std::string stored = s.store.load();
    Language* l = Find(stored);
    if (!l) return;
    bool changed = s.current != l->code;
    s.current = l->code;
    if (changed) NotifyChanged();
}

// Only reports a code; making it current is up to the caller. The variables are tried in order,
// and one that names no loaded language passes the turn to the next.
std::string Localization::SystemLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string value(v);
        // LANGUAGE may list several ("fr:en"); the others look like "fr_FR.UTF-8".
        std::stringstream list(value);
        std::string item;
        while (std::getline(list, item, ':')) {
            // Cuts region, encoding and modifier: "fr_FR.UTF-8" becomes "fr". Without any of these
            // marks the whole item is kept.
            std::string code = item.substr(0, item.find_first_of("_.@"));
            if (Language* l = Find(code)) return l->code;
        }
    }
    return S().fallback;
}

int Localization::AddLanguageChanged(std::function<void()> listener) {
    auto& s = S();
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Localization::RemoveLanguageChanged(int id) { S().listeners.erase(id); }

}  // namespace lf
