// The scene loader of the application scope: the game scene is content under the key "GameScene",
// loaded additively without activation at priority 100, then activated and made active; the boot
// scene goes by its name "Bootstrap".
#pragma once

#include "app/shell/ISceneLoader.h"
#include "engine/base/TypeName.h"

namespace app {

class SceneLoader : public ISceneLoader {
    ENGINE_TYPE_NAME(SceneLoader)
public:
    static constexpr const char* BOOTSTRAP_SCENE = "Bootstrap";
    static constexpr const char* GAME_SCENE = "GameScene";

    SceneLoader() = default;
    engine::Task<> LoadGameSceneAsync() override;
    engine::Task<> UnloadBootSceneAsync() override;
};

}  // namespace app
