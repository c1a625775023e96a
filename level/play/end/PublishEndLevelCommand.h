// Ends the level: publishes `PreEndLevelMsg` and then `EndLevelMsg` with the result and the level
// model's current config and line. Delivery is synchronous, so the whole end of a level (both
// messages and every handler) runs inside the call that moved the watched value; the returned
// task is already complete.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/messaging/MessageBroker.h"
#include "framework/commands/ICommand.h"
#include "level/model/ILevelModel.h"
#include "meta/boosters/LevelMessages.h"
#include "meta/boosters/LevelResultType.h"

namespace level {

struct PublishEndLevelData {
    meta::LevelResultType Result = meta::LevelResultType::Complete;
};

class PublishEndLevelCommand : public framework::IAsyncCommand<PublishEndLevelData> {
public:
    ENGINE_TYPE_NAME(PublishEndLevelCommand)
    using Inject = engine::Inject<engine::IPublisher<meta::PreEndLevelMsg>,
                                  engine::IPublisher<meta::EndLevelMsg>, ILevelModel>;

    PublishEndLevelCommand(std::shared_ptr<engine::IPublisher<meta::PreEndLevelMsg>> preEndPublisher,
                           std::shared_ptr<engine::IPublisher<meta::EndLevelMsg>> endPublisher,
                           std::shared_ptr<ILevelModel> levelModel);

    engine::Task<> ExecuteAsync(PublishEndLevelData data, engine::CancellationToken token) override;

private:
    std::shared_ptr<engine::IPublisher<meta::PreEndLevelMsg>> preEndPublisher_;
    std::shared_ptr<engine::IPublisher<meta::EndLevelMsg>> endPublisher_;
    std::shared_ptr<ILevelModel> levelModel_;
};

}  // namespace level
