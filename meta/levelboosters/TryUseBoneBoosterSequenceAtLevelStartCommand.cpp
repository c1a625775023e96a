/*
 * Gates the automatic bones at level start: ExecuteAsync asks ShouldRun, which checks the
 * tutorials and the saved progress of the regular line, and then passes control to
 * UseBoneBoosterSequenceCommand through the executor. The returned task is that command's own, or
 * an already completed one when the conditions fail.
 */
#include "meta/levelboosters/TryUseBoneBoosterSequenceAtLevelStartCommand.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "meta/levelboosters/UseBoneBoosterSequenceCommand.h"

namespace meta {

TryUseBoneBoosterSequenceAtLevelStartCommand::TryUseBoneBoosterSequenceAtLevelStartCommand(
    std::shared_ptr<level::ILevelProgressProvider> levelProgressProvider,
    std::shared_ptr<framework::ICommandExecutor> commandExecutor,
    std::shared_ptr<tutorial::ITutorialService> tutorialService)
    : levelProgressProvider_(std::move(levelProgressProvider)),
      commandExecutor_(std::move(commandExecutor)),
      tutorialService_(std::move(tutorialService)) {
    // The executor is stored weakly, so a null argument shows up here as an expired pointer.
    if (levelProgressProvider_ == nullptr || commandExecutor_.expired() || tutorialService_ == nullptr) {
        throw engine::ArgumentNullException("levelProgressProvider, commandExecutor or tutorialService");
    }
}

bool TryUseBoneBoosterSequenceAtLevelStartCommand::ShouldRun() const {
    if (!tutorialService_->IsMainTutorialCompleted() ||
        !tutorialService_->IsTutorialCompleted(BONE_TUTORIAL_ID)) {
        return false;
    }
    const std::shared_ptr<app::LevelData> line =
        levelProgressProvider_->GetLevelData(level::LevelType::Regular);
    if (line == nullptr || line->CurrentLevel() == 0) {
        return false;
    }
    const std::shared_ptr<app::LevelProgressData>& progress = line->ProgressData;
    // No progress record means nothing was found or highlighted yet, so the level counts as fresh.
    if (progress == nullptr) {
        return true;
    }
    // A missing id list and an empty one both count as nothing; a single entry in either list, say
    // one highlighted pet, is enough to hold the bones back.
    const bool anyFound = progress->FoundPetIds.has_value() && !progress->FoundPetIds->empty();
    const bool anyHighlighted =
        progress->HighlightedPetIds.has_value() && !progress->HighlightedPetIds->empty();
    return !anyFound && !anyHighlighted;
}

engine::Task<> TryUseBoneBoosterSequenceAtLevelStartCommand::ExecuteAsync(engine::CancellationToken token) {
    (void)token;
    // The lock keeps the executor alive for the call; if it is already gone, the command completes
    // without doing anything.
    std::shared_ptr<framework::ICommandExecutor> executor = commandExecutor_.lock();
    if (executor == nullptr || !ShouldRun()) {
        return engine::Task<>::CompletedTask();
    }
    return executor->ExecuteAsync<UseBoneBoosterSequenceCommand, UseBoneBoostersData>(
        UseBoneBoostersData{false, false});
}

}  // namespace meta
