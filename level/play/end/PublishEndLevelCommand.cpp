/*
 * Announces the end of a level in two messages, both built from the level model at the moment of
 * publishing. The order matters: handlers of the first run before the second is built.
 */
#include "level/play/end/PublishEndLevelCommand.h"

#include <utility>

namespace level {

PublishEndLevelCommand::PublishEndLevelCommand(
    std::shared_ptr<engine::IPublisher<meta::PreEndLevelMsg>> preEndPublisher,
    std::shared_ptr<engine::IPublisher<meta::EndLevelMsg>> endPublisher,
    std::shared_ptr<ILevelModel> levelModel)
    : preEndPublisher_(std::move(preEndPublisher)),
      endPublisher_(std::move(endPublisher)),
      levelModel_(std::move(levelModel)) {}

// Cancellation has no effect here, because both messages go out without any wait between them.
engine::Task<> PublishEndLevelCommand::ExecuteAsync(PublishEndLevelData data,
                                                    engine::CancellationToken token) {
    (void)token;
    preEndPublisher_->Publish(
        meta::PreEndLevelMsg(data.Result, levelModel_->CurrentConfig(), levelModel_->CurrentData()));
    // Read again: a subscriber of the first message may have moved on to another level.
    endPublisher_->Publish(
        meta::EndLevelMsg(data.Result, levelModel_->CurrentConfig(), levelModel_->CurrentData()));
    return engine::Task<>::CompletedTask();
}

}  // namespace level
