// The game's save unit: keeps the player record in "PlayerProgress.save" and the progress
// variables in "ProgressVariables.save". It loads both once at start-up, starts a player who left
// during the main tutorial over, and saves both whenever the auto-saver asks.
//
// A save stopped by an input-output error raises `OnSaveFailed` with the error's message and logs
// it; the variables file is not written when the player file failed. Other errors reach the
// caller: they are faults of the game, not of the disk.
#pragma once

#include <memory>
#include <string>

#include "engine/di/Inject.h"
#include "framework/save/ISaveLoadManager.h"
#include "framework/save/IScriptableSaveLoad.h"
#include "tutorial/contracts/TutorialSettings.h"

namespace app {

struct PlayerProgressData;

class QuillorySaveLoad : public framework::IScriptableSaveLoad {
public:
    ENGINE_TYPE_NAME(QuillorySaveLoad)
    static constexpr const char* PLAYER_PROGRESS_FILE_NAME = "PlayerProgress";
    static constexpr const char* PROGRESS_VARIABLES_FILE_NAME = "ProgressVariables";

    using Inject = engine::Inject<framework::ISaveLoadManager, tutorial::TutorialSettings>;
    QuillorySaveLoad(std::shared_ptr<framework::ISaveLoadManager> saveLoadManager,
                     std::shared_ptr<tutorial::TutorialSettings> tutorialSettings);

    engine::Event<std::string>& OnSaveFailed() override { return onSaveFailed_; }
    void SaveProgress() override;
    // Loads both records into the save manager's cache, applies the tutorial reset, then hands
    // the variables to their readers. The player record reaches each part's unit when the unit
    // registers.
    engine::Task<> LoadProgress() override;

private:
    static engine::Task<> Load(QuillorySaveLoad* self);
    // Whether a saved record starts over because its main tutorial was left unfinished.
    bool ShouldReset(const PlayerProgressData& record) const;

    std::shared_ptr<framework::ISaveLoadManager> saveLoadManager_;
    std::shared_ptr<tutorial::TutorialSettings> tutorialSettings_;
    engine::Event<std::string> onSaveFailed_;
};

}  // namespace app
