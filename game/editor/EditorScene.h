#pragma once

namespace lf {

class Scene;
class World;

inline constexpr const char* kEditorSceneName = "EditorScene";
inline constexpr int kEditorSceneBuildIndex = 20;

// The level editor: the board as the game draws it (the same loader, templates
// and camera), with the verdict, the toolbar, the selection's inspector and
// the palette on a screen canvas over it. It edits EditorSession's document.
void RegisterEditorScene(World& world);
void BuildEditorScene(Scene& scene);

}  // namespace lf
