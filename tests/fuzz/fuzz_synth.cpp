// The sound recipes: the notes text on its own, and whole recipe files.
#include <cstdlib>

#include "tests/fuzz/FuzzInput.h"
#include "tools/synth/Recipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<synth::Note> notes;
    try {
        (void)synth::ParseNotes(std::string(lf::fuzz::Text(data, size)), 0, notes, "fuzz");
    } catch (const synth::RecipeError&) {
    }
    if (notes.size() > synth::kMaxExpandedNotes) std::abort();
    try {
        (void)synth::LoadRecipe(lf::fuzz::WriteInput(data, size, "recipe.json"));
    } catch (const synth::RecipeError&) {
    }
    return 0;
}
