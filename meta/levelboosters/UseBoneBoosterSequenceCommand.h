// Spends several bones in a row: as many as the stock holds, up to the balance's count, fixed at
// the start. Unless told otherwise it first waits, shows the resting bone and the widget, and at
// the end shows the resting bone again and starts the widget's hide. Each use is awaited and
// followed by the wait between uses; a use the handler refuses (nothing left to find) still waits.
//
// The sequence belongs to the level it started in: leaving that level (quit, end, or a new start)
// ends its waits quietly, so no bone flies into a level that is gone and the rest of the stock
// stays. The executor's token ends it as well.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/messaging/ISubscriber.h"
#include "framework/balance/IBalance.h"
#include "framework/commands/ICommand.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/boosters/LevelMessages.h"
#include "ui/core/IUIManager.h"

namespace meta {

struct UseBoneBoostersData {
    bool IgnorePlayShowAnimation = false;
    bool IgnorePlayHideAnimation = false;
};

class UseBoneBoosterSequenceCommand : public framework::IAsyncCommand<UseBoneBoostersData> {
public:
    ENGINE_TYPE_NAME(UseBoneBoosterSequenceCommand)
    using Inject = engine::Inject<IBoostersService, ui::IUIManager, framework::IBalance,
                                  engine::ISubscriber<QuitLevelMsg>, engine::ISubscriber<EndLevelMsg>,
                                  engine::ISubscriber<StartLevelMsg>>;

    UseBoneBoosterSequenceCommand(std::shared_ptr<IBoostersService> boostersService,
                                  std::shared_ptr<ui::IUIManager> uiManager,
                                  std::shared_ptr<framework::IBalance> balance,
                                  std::shared_ptr<engine::ISubscriber<QuitLevelMsg>> quitSubscriber,
                                  std::shared_ptr<engine::ISubscriber<EndLevelMsg>> endSubscriber,
                                  std::shared_ptr<engine::ISubscriber<StartLevelMsg>> startSubscriber);

    engine::Task<> ExecuteAsync(UseBoneBoostersData data, engine::CancellationToken token) override;

private:
    std::shared_ptr<IBoostersService> boostersService_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    std::shared_ptr<framework::IBalance> balance_;
    std::shared_ptr<engine::ISubscriber<QuitLevelMsg>> quitSubscriber_;
    std::shared_ptr<engine::ISubscriber<EndLevelMsg>> endSubscriber_;
    std::shared_ptr<engine::ISubscriber<StartLevelMsg>> startSubscriber_;
};

}  // namespace meta
