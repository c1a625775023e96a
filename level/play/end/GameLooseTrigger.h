// Ends the level as lost: `HealthLeft` when a finite health reaches 0 (inside the costly miss,
// before the miss is recorded on the level line), `TimeOut` when the countdown runs out (inside
// the timer's tick). The initial health delivered at subscription ends nothing.
#pragma once

#include <memory>

#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/reactive/CompositeDisposable.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/play/IPlayerHealth.h"
#include "level/play/ITimerService.h"
#include "meta/boosters/LevelResultType.h"

namespace level {

class GameLooseTrigger : public engine::IStartable, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(GameLooseTrigger)
    using Inject = engine::Inject<framework::ICommandExecutor, IPlayerHealth, ITimerService>;

    GameLooseTrigger(std::shared_ptr<framework::ICommandExecutor> executor,
                     std::shared_ptr<IPlayerHealth> health, std::shared_ptr<ITimerService> timerService);

    void Start() override;
    void Dispose() override { subscriptions_.Dispose(); }

private:
    void End(meta::LevelResultType result);

    std::shared_ptr<framework::ICommandExecutor> executor_;
    std::shared_ptr<IPlayerHealth> health_;
    std::shared_ptr<ITimerService> timerService_;
    engine::CompositeDisposable subscriptions_;
};

}  // namespace level
