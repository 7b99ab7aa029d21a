#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class LevelMap;
struct LevelFile;

// Holder of the live board under the level controller. Its template is a
// parsed level file: installing builds the board from it with the level loader.
class LevelRoot : public Component {
public:
    virtual void Initialized(int level, std::shared_ptr<const LevelFile> levelMapTemplate);
    virtual void DarknessRise();
    virtual void LightReturn();
    // Destroys the live board, if any.
    virtual void Clear();
    // Clear(), then builds the template's board as a child at local position zero.
    // False (with the loader's message in `error`) when the template cannot be built.
    bool Install(std::string* error = nullptr);

    int LevelIndex() const { return _levelIndex; }
    const std::shared_ptr<const LevelFile>& LevelMapTemplate() const { return _levelMapTemplate; }
    class LevelMap* LevelMap() const { return _levelMap.Get(); }

private:
    int _levelIndex = 0;
    std::shared_ptr<const LevelFile> _levelMapTemplate;
    Ref<class LevelMap> _levelMap;
};

}  // namespace lf
