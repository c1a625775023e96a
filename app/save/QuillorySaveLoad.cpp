/*
 * Moves two records between the save manager and the game. Loading is a coroutine that awaits the
 * player record, then the variables record, lets the tutorial check decide whether both start
 * over, and then passes the variables on. Saving requests the two in the same order inside one try
 * block, so they share one error path.
 */
#include "app/save/QuillorySaveLoad.h"

#include "app/data/PlayerProgressData.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "framework/save/ProgressUnits.h"
#include "framework/variables/ProgressVariables.h"
#include "framework/variables/ProgressVariablesData.h"

namespace app {

QuillorySaveLoad::QuillorySaveLoad(std::shared_ptr<framework::ISaveLoadManager> saveLoadManager,
                                   std::shared_ptr<tutorial::TutorialSettings> tutorialSettings)
    : saveLoadManager_(std::move(saveLoadManager)), tutorialSettings_(std::move(tutorialSettings)) {}

void QuillorySaveLoad::SaveProgress() {
    try {
        saveLoadManager_->Save<PlayerProgressData>(PLAYER_PROGRESS_FILE_NAME);
        saveLoadManager_->Save<framework::ProgressVariablesData>(PROGRESS_VARIABLES_FILE_NAME);
    } catch (const engine::IOException& error) {
        onSaveFailed_.Raise(error.Message());
        engine::Log::Error(error.Message());
    }
}

// The static coroutine holds a plain pointer to this object across its awaits, so the object must
// outlive the returned task.
engine::Task<> QuillorySaveLoad::LoadProgress() {
    return Load(this);
}

bool QuillorySaveLoad::ShouldReset(const PlayerProgressData& record) const {
    // Missing settings, tutorials switched off, a record without a tutorial part and a completed
    // tutorial each leave the record as it is.
    if (!tutorialSettings_ || !tutorialSettings_->IsEnabled() || !record.TutorialProgressData ||
        record.TutorialProgressData->IsMainTutorialCompleted) {
        return false;
    }
    // A record further on than the first level was played with tutorials off (they record
    // nothing then): starting it over would wipe a real player's progress.
    const auto& regular = record.RegularLevelProgressData;
    if (regular && regular->CurrentLevel() != 0) {
        engine::Log::Warning(
            "Kept the saved progress at level " + std::to_string(regular->CurrentLevel()) +
            " although its main tutorial is not completed: a record saved while tutorials were "
            "off says so for a player who may have played many levels");
        return false;
    }
    // Reached with an unfinished tutorial and either no level part or a current level of 0. A
    // current level of 3 would have returned false above, with the warning.
    return true;
}

engine::Task<> QuillorySaveLoad::Load(QuillorySaveLoad* self) {
    auto record =
        co_await self->saveLoadManager_->GetProgressAsync<PlayerProgressData>(PLAYER_PROGRESS_FILE_NAME);
    auto variables = co_await self->saveLoadManager_->GetProgressAsync<framework::ProgressVariablesData>(
        PROGRESS_VARIABLES_FILE_NAME);
    // The reset has to come before the variables are handed over below, or their readers would
    // receive the old values. Both records go together, so the variables do not keep progress the
    // player record has lost.
    if (self->ShouldReset(*record)) {
        record->Reset();
        variables->Reset();
    }
    co_await self->saveLoadManager_->Load<framework::ProgressVariables, framework::ProgressVariablesData>(
        variables);
}

}  // namespace app
