/*
 * Prepares a run of the editor scene from the `edit` words. Both functions fill the one session
 * behind EditorSession::Get() with a model, the path to save to and a status text; the scene
 * itself is only named in `cl`, to be loaded later by the normal start.
 */
#include "app/EditCommand.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/CommandLine.h"
#include "game/editor/EditorFiles.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"

namespace lf {

int PrepareEditCommand(CommandLine& cl, std::FILE* err) {
    const auto& w = cl.words;  // w[0] == "edit"
    if (w.size() > 2) {
        std::fputs("usage: lanternfall edit [LEVEL | FILE] [--window WxH] [--data-dir DIR]\n", err);
        return 2;
    }
    EditorSession& session = EditorSession::Get();
    session.selected = {-2, -1, -1};
    if (w.size() == 2) {
        std::string error;
        if (!OpenEditorSession(w[1], error)) {
            std::fprintf(err, "lanternfall edit: %s\n", error.c_str());
            return 2;
        }
    } else {
        session.model.Reset(EditorModel::Empty());
        session.path = "Untitled.json";
        session.status = "A new level, saved to Untitled.json";
    }
    // Playtests pay coins and move the level counter: keep them out of a player's save.
    const char* env = std::getenv("LANTERNFALL_DATA_DIR");
    // A variable that is set but empty counts as unset. A directory named either way is left
    // alone, even if it is a player's own.
    if (cl.dataDir.empty() && !(env && *env))
        cl.dataDir = (std::filesystem::temp_directory_path() / "lanternfall-editor").string();
    cl.scene = kEditorSceneName;
    cl.words.clear();
    return 0;
}

bool OpenEditorSession(const std::string& levelOrPath, std::string& error) {
    EditorSession& session = EditorSession::Get();
    session.selected = {-2, -1, -1};
    const std::string path = EditorFiles::PathOf(levelOrPath);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto level = EditorFiles::Open(levelOrPath, error);
        // On failure the session keeps its earlier model, path and status; only the selection has
        // been reset by then.
        if (!level) return false;
        session.model.Reset(std::move(*level));
        session.status = "Opened " + path;
    } else {
        session.model.Reset(EditorModel::Empty());
        session.status = "A new level, saved to " + path;
    }
    session.path = path;
    return true;
}

}  // namespace lf
