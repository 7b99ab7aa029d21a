/*
 * Sends key names to UiFocus for as long as the system lives, detaches that handler before
 * dropping the focus, and lays out the world's UI in AfterUpdate.
 */
#include "engine/ui/UISystem.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/UiFocus.h"

#include "engine/app/Engine.h"
#include "engine/ui/UILayout.h"

namespace lf {

UISystem::UISystem() {
    _keys = InputSystem::AddKeyHandler(
        [](std::string_view name) { return UiFocus::OnKey(name, name.starts_with("Shift+")); });
}

UISystem::~UISystem() {
    InputSystem::RemoveKeyHandler(_keys);
    UiFocus::Clear();
}

void UISystem::AfterUpdate(Engine& engine) { UILayout::Run(engine.world()); }

}  // namespace lf
