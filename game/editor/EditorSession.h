#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/editor/EditorModel.h"

namespace lf {

// What the editor keeps while the game scene plays its level: the document
// with its history, where it saves, the selection and the last message. One
// per process, owned here; the editor scene and its playtest read and write it.
struct EditorSession {
    static EditorSession& Get();

    EditorModel model;
    std::string path;            // where Save writes
    std::string status;          // the last message shown to the designer
    OccupantPlace selected{-2, -1, -1};  // tower -2: nothing; occupant -1: the room
};

}  // namespace lf
