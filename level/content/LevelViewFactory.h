// Instantiates a level template by its content key through the scope's asset manager, injects the
// scope's services into every injectable component of the instance (inactive ones included) and
// keeps it as the current instance until it is released. A failed instantiation fails the task
// and leaves no current instance.
#pragma once

#include <memory>

#include "engine/di/IObjectResolver.h"
#include "engine/di/Inject.h"
#include "framework/assets/IRuntimeAssetManager.h"
#include "level/content/ILevelViewFactory.h"

namespace level {

class LevelViewFactory : public ILevelViewFactory {
public:
    ENGINE_TYPE_NAME(LevelViewFactory)
    using Inject = engine::Inject<engine::IObjectResolver, framework::IRuntimeAssetManager>;
    using Interfaces = engine::Interfaces<ILevelViewFactory>;

    LevelViewFactory(std::shared_ptr<engine::IObjectResolver> resolver,
                     std::shared_ptr<framework::IRuntimeAssetManager> assetManager);

    engine::Task<engine::Ref<engine::GameObject>> CreateLevelViewAsync(const std::string& levelId) override;
    void ReleaseCurrentLevelView() override;
    engine::Ref<engine::GameObject> GetViewInstance() const override { return current_->instance; }

private:
    // Shared with running instantiations, which may end after the factory is gone.
    struct State {
        std::shared_ptr<engine::IObjectResolver> resolver;
        engine::Ref<engine::GameObject> instance;
    };
    static engine::Task<engine::Ref<engine::GameObject>> Create(
        std::shared_ptr<State> state, engine::Task<engine::Ref<engine::GameObject>> making);

    std::shared_ptr<framework::IRuntimeAssetManager> assetManager_;
    std::shared_ptr<State> current_ = std::make_shared<State>();
};

}  // namespace level
