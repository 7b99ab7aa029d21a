/*
 * Creates the one session on first use, with nothing selected.
 */
#include "game/editor/EditorSession.h"

namespace lf {

EditorSession& EditorSession::Get() {
    static EditorSession session{EditorModel{}, "Untitled.json", {}, {-2, -1, -1}};
    return session;
}

}  // namespace lf
