#pragma once

namespace lf {

// The build's scene list. The home scene is reached by build index 2 from the
// lucky-spin scene, and the lucky-spin scene by index 4 from home.
inline constexpr const char* kLoadingSceneName = "LoadingScene";
inline constexpr int kLoadingSceneBuildIndex = 0;
inline constexpr const char* kIntroSceneName = "IntroScene";
inline constexpr int kIntroSceneBuildIndex = 1;
inline constexpr const char* kHomeSceneName = "HomeScene";
inline constexpr int kHomeSceneBuildIndex = 2;
inline constexpr const char* kLuckySpinSceneName = "LuckySpinScene";
inline constexpr int kLuckySpinBuildIndex = 4;

}  // namespace lf
