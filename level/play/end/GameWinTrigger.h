// Ends the level as complete when the level model's normalized progress reaches 1. The progress
// notifies only on a change, so a second collect at 1 ends nothing, and the initial 0 nothing.
#pragma once

#include <memory>

#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/model/ILevelModel.h"

namespace level {

class GameWinTrigger : public engine::IStartable, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(GameWinTrigger)
    using Inject = engine::Inject<framework::ICommandExecutor, ILevelModel>;

    GameWinTrigger(std::shared_ptr<framework::ICommandExecutor> executor,
                   std::shared_ptr<ILevelModel> levelModel);

    void Start() override;
    void Dispose() override { subscription_.Dispose(); }

private:
    std::shared_ptr<framework::ICommandExecutor> executor_;
    std::shared_ptr<ILevelModel> levelModel_;
    engine::Disposable subscription_;
};

}  // namespace level
