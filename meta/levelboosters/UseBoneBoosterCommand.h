// Throws one pooled bone: takes a bone from the "BoneBooster" pool, lets the caller act on it
// (`OnStarted`: the pet counts as found as the bone sets off), places it and starts its flight.
// It returns once the flight has begun; when the flight ends the bone goes back to its pool and
// `OnCompleted` runs.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/di/Inject.h"
#include "framework/commands/ICommand.h"
#include "framework/pools/ISceneObjectPoolService.h"

namespace meta {

struct UseBoneBoosterData {
    std::function<void()> OnStarted;
    std::function<void()> OnCompleted;
    bool WithAnimation = false;
    engine::GameObject* From = nullptr;
    engine::Vector2 To;
};

class UseBoneBoosterCommand : public framework::IAsyncCommand<UseBoneBoosterData> {
public:
    ENGINE_TYPE_NAME(UseBoneBoosterCommand)
    static constexpr const char* BONE_BOOSTER_KEY = "BoneBooster";
    using Inject = engine::Inject<framework::ISceneObjectPoolService>;

    explicit UseBoneBoosterCommand(
        std::shared_ptr<framework::ISceneObjectPoolService> sceneObjectPoolService);

    engine::Task<> ExecuteAsync(UseBoneBoosterData data, engine::CancellationToken token) override;

private:
    std::shared_ptr<framework::ISceneObjectPoolService> sceneObjectPoolService_;
};

}  // namespace meta
