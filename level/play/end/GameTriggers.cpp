/*
 * Turns changes in progress, health and the countdown into end-of-level commands. Both triggers
 * subscribe in Start and react inside the notification itself, using the executor to run the same
 * publishing command with a different result. Their subscriptions capture the trigger, so Dispose
 * has to end them before it goes away.
 */
#include <utility>

#include "level/play/end/GameLooseTrigger.h"
#include "level/play/end/GameWinTrigger.h"
#include "level/play/end/PublishEndLevelCommand.h"

namespace level {

GameWinTrigger::GameWinTrigger(std::shared_ptr<framework::ICommandExecutor> executor,
                               std::shared_ptr<ILevelModel> levelModel)
    : executor_(std::move(executor)), levelModel_(std::move(levelModel)) {}

void GameWinTrigger::Start() {
    // Drops the subscription of an earlier Start, so one change cannot end the level twice.
    subscription_.Dispose();
    subscription_ = levelModel_->NormalizedProgress().Subscribe([this](const float& progress) {
        if (progress >= 1.0f) {
            executor_
                ->ExecuteAsync<PublishEndLevelCommand>(PublishEndLevelData{meta::LevelResultType::Complete})
                .Forget();
        }
    });
}

GameLooseTrigger::GameLooseTrigger(std::shared_ptr<framework::ICommandExecutor> executor,
                                   std::shared_ptr<IPlayerHealth> health,
                                   std::shared_ptr<ITimerService> timerService)
    : executor_(std::move(executor)), health_(std::move(health)), timerService_(std::move(timerService)) {}

void GameLooseTrigger::Start() {
    subscriptions_.Clear();
    health_->Health()
        .Subscribe([this](const std::int32_t& value) {
            // The flag is read at notification time, not at subscription, so it follows the level
            // currently set up.
            if (value <= 0 && !health_->IsInfiniteHealth().Value()) {
                End(meta::LevelResultType::HealthLeft);
            }
        })
        .AddTo(subscriptions_);
    timerService_->TimeOut()
        .Subscribe([this](const engine::Unit&) { End(meta::LevelResultType::TimeOut); })
        .AddTo(subscriptions_);
}

void GameLooseTrigger::End(meta::LevelResultType result) {
    // Nobody awaits the task; the triggers have no work left after the command.
    executor_->ExecuteAsync<PublishEndLevelCommand>(PublishEndLevelData{result}).Forget();
}

}  // namespace level
