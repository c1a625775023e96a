/*
 * Maps keys to scene builders and turns a load into a scheduled operation. Its driver does the
 * whole load in one step: it unloads the other scenes for Single, creates the new one, runs the
 * builder and activates the scene if asked. Scenes are passed on as Ref, since one may be unloaded
 * before a later step looks at it.
 */
#include "engine/scene/Scenes.h"

#include <fmt/format.h>
#include <map>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/ObjectBuildScope.h"

namespace engine {

namespace {

// A function-local static is built on first use, so registering during static initialisation
// works. The transparent std::less<> lets find take a string_view without making a string.
std::map<std::string, Scenes::Builder, std::less<>>& Builders() {
    static std::map<std::string, Scenes::Builder, std::less<>> builders;
    return builders;
}

void UnloadNow(Scene& scene) {
    if (scene.IsLoaded() && !scene.IsDontDestroyOnLoad()) {
        SceneManager::UnloadScene(scene);
    }
}

class SceneLoadDriver final : public detail::OperationDriver {
public:
    SceneLoadDriver(detail::AsyncOperation<SceneInstance>* operation, std::string key,
                    Scenes::Builder builder, LoadSceneMode mode, bool activate)
        : operation_(operation),
          key_(std::move(key)),
          builder_(std::move(builder)),
          mode_(mode),
          activate_(activate) {}

    bool Step(bool) override {
        if (mode_ == LoadSceneMode::Single) {
            for (Scene* other : SceneManager::LoadedScenes()) {
                UnloadNow(*other);
            }
        }
        Scene& scene = Scene::Create(key_, false);
        // Stored before the builder runs, so that Abandon can find the scene if the builder
        // throws. In that case Commit is not reached either.
        operation_->result.scene = Ref<Scene>(scene);
        {
            ObjectBuildScope build;
            builder_(scene);
            build.Commit();
        }
        if (activate_) {
            scene.Activate();
        }
        return true;
    }
    void GiveBack() override {
        if (Scene* scene = operation_->result.scene.Get()) {
            UnloadNow(*scene);
        }
    }
    void Abandon() override {
        // A builder that threw leaves no half-built scene behind.
        if (Scene* scene = operation_->result.scene.Get()) {
            UnloadNow(*scene);
        }
        operation_->result.scene = nullptr;
    }

private:
    detail::AsyncOperation<SceneInstance>* operation_;
    std::string key_;
    Scenes::Builder builder_;
    LoadSceneMode mode_;
    bool activate_;
};

Task<> ActivateScene(Ref<Scene> scene) {
    // Unlike unloading, where a scene already gone is fine, activating one that no longer exists
    // is an error.
    if (Scene* live = scene.Get()) {
        live->Activate();
    } else {
        throw ObjectDisposedException("Failed to activate scene: it has been unloaded");
    }
    co_await Yield();
}

Task<> UnloadAndYield(Ref<Scene> scene) {
    if (Scene* live = scene.Get()) {
        UnloadNow(*live);
    }
    co_await Yield();
}

}  // namespace

Task<> SceneInstance::ActivateAsync() const {
    return ActivateScene(scene);
}

void Scenes::Register(std::string key, Builder builder) {
    // Registering a key again replaces its builder.
    Builders()[std::move(key)] = std::move(builder);
}

bool Scenes::IsRegistered(std::string_view key) {
    return Builders().find(key) != Builders().end();
}

void Scenes::ClearRegistrations() {
    Builders().clear();
}

AsyncOperationHandle<SceneInstance> Scenes::LoadSceneAsync(const std::string& key, LoadSceneMode mode,
                                                           bool activateOnLoad, int priority) {
    (void)priority;
    auto it = Builders().find(key);
    if (it == Builders().end()) {
        Log::Error(fmt::format("Failed to load scene '{}': no scene is registered under that key", key));
        return {};
    }
    auto operation = std::make_shared<detail::AsyncOperation<SceneInstance>>();
    // The driver gets its own copy of the builder, so changing the registrations later does not
    // affect this load. Its plain pointer back to the operation adds no ownership cycle.
    operation->SetDriver(
        std::make_shared<SceneLoadDriver>(operation.get(), key, it->second, mode, activateOnLoad));
    detail::Schedule(operation);
    return AsyncOperationHandle<SceneInstance>(operation);
}

Task<> Scenes::UnloadSceneAsync(std::string_view name) {
    Scene* scene = SceneManager::GetSceneByName(name);
    if (scene == nullptr) {
        // The error travels in the returned task instead of being thrown from this call.
        return Task<>::FromException(InvalidOperationException(
            fmt::format("Failed to unload scene '{}': no loaded scene has that name", name)));
    }
    return UnloadAndYield(Ref<Scene>(*scene));
}

Task<> Scenes::UnloadSceneAsync(Scene& scene) {
    return UnloadAndYield(Ref<Scene>(scene));
}

Task<> Scenes::UnloadSceneAsync(const AsyncOperationHandle<SceneInstance>& handle) {
    // Copied out before Release, after which the handle's result should not be read.
    // UnloadAndYield copes with a scene that the release has already unloaded.
    const Ref<Scene> scene = handle.Result().scene;
    handle.Release();
    return UnloadAndYield(scene);
}

}  // namespace engine
