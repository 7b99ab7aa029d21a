#include "engine/ui/UISystem.h"

#include "engine/app/Engine.h"
#include "engine/ui/UILayout.h"

namespace lf {

void UISystem::AfterUpdate(Engine& engine) { UILayout::Run(engine.world()); }

}  // namespace lf
