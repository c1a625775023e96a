/*
 * Loads the game scene beside the boot scene and later removes the boot scene.
 * `LoadGameSceneAsync` checks the handle and leaves the waiting to `LoadAndActivate`, which
 * activates the scene before making it the active one.
 */
#include "app/shell/SceneLoader.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/scene/Scenes.h"

namespace app {

namespace {

engine::Task<> LoadAndActivate(engine::AsyncOperationHandle<engine::SceneInstance> handle) {
    const engine::SceneInstance instance = co_await handle;
    co_await instance.ActivateAsync();
    engine::Scene* scene = instance.scene.Get();
    // The scene may have been unloaded during the waits above, so the reference is checked before
    // use.
    if (scene == nullptr) {
        throw engine::InvalidOperationException(std::string("Failed to activate scene '") +
                                                SceneLoader::GAME_SCENE + "': it was unloaded meanwhile");
    }
    engine::Scenes::SetActiveScene(*scene);
}

}  // namespace

engine::Task<> SceneLoader::LoadGameSceneAsync() {
    auto handle = engine::Scenes::LoadSceneAsync(GAME_SCENE, engine::LoadSceneMode::Additive, false, 100);
    if (!handle.IsValid()) {
        // An unknown key is reported through the returned task, so the caller meets this error
        // where it awaits, like the one from `LoadAndActivate`.
        return engine::Task<>::FromException(engine::InvalidOperationException(
            std::string("Failed to load scene '") + GAME_SCENE + "': no scene is registered under that key"));
    }
    return LoadAndActivate(std::move(handle));
}

engine::Task<> SceneLoader::UnloadBootSceneAsync() {
    return engine::Scenes::UnloadSceneAsync(BOOTSTRAP_SCENE);
}

}  // namespace app
