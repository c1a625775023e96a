/*
 * Ties one level view to one State object. CreateLevelViewAsync starts the instantiation and hands
 * it to Create, which stores the finished object in the State. ReleaseCurrentLevelView takes that
 * object out again and returns it to the asset manager.
 */
#include "level/content/LevelViewFactory.h"

#include "engine/base/Exceptions.h"
#include "framework/di/ContainerExtensions.h"

namespace level {

LevelViewFactory::LevelViewFactory(std::shared_ptr<engine::IObjectResolver> resolver,
                                   std::shared_ptr<framework::IRuntimeAssetManager> assetManager)
    : assetManager_(std::move(assetManager)) {
    if (resolver == nullptr) {
        throw engine::ArgumentNullException("resolver");
    }
    if (assetManager_ == nullptr) {
        throw engine::ArgumentNullException("assetManager");
    }
    current_->resolver = std::move(resolver);
}

engine::Task<engine::Ref<engine::GameObject>> LevelViewFactory::CreateLevelViewAsync(
    const std::string& levelId) {
    return Create(current_, assetManager_->InstantiateAsync(levelId));
}

engine::Task<engine::Ref<engine::GameObject>> LevelViewFactory::Create(
    std::shared_ptr<State> state, engine::Task<engine::Ref<engine::GameObject>> making) {
    engine::Ref<engine::GameObject> instance = co_await making;
    // Stored before injection, so that an instance whose injection throws can still be released
    // through ReleaseCurrentLevelView.
    state->instance = instance;
    if (engine::GameObject* object = instance.Get()) {
        framework::ContainerExtensions::InjectComponents(*state->resolver, *object);
    }
    co_return instance;
}

void LevelViewFactory::ReleaseCurrentLevelView() {
    engine::Ref<engine::GameObject> instance = current_->instance;
    // Cleared before the release, so GetViewInstance stops handing out the object first, and a
    // second call finds nothing to release.
    current_->instance = nullptr;
    if (engine::GameObject* object = instance.Get()) {
        assetManager_->ReleaseInstance(*object);
    }
}

}  // namespace level
