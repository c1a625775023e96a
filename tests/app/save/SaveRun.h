// One run of the game's save side over the test's data folder, built from the real managers:
// the save system, the progress variables and the game's save unit. Writes of the player file
// can be made to fail as a full disk would.
#pragma once

#include <memory>
#include <string>

#include "app/data/PlayerProgressData.h"
#include "app/save/QuillorySaveLoad.h"
#include "engine/base/Exceptions.h"
#include "framework/save/BinaryFileStreamProvider.h"
#include "framework/save/BinaryProgressSerializer.h"
#include "framework/save/FilesManager.h"
#include "framework/save/ProgressManager.h"
#include "framework/save/SaveLoadManager.h"
#include "framework/variables/DefaultProgressVariablesLoader.h"
#include "framework/variables/InMemoryProgressVariableAssets.h"
#include "framework/variables/ProgressVariables.h"

namespace app::testing {

// Throws before the base class is reached, so a failed write leaves the file already on disk as it
// was.
class FailingPlayerFile : public framework::BinaryFileStreamProvider {
public:
    void WriteTo(const framework::ProgressData& data, const std::string& dataPath) override {
        // The full path is compared by its ending, so the folder does not matter and other files,
        // such as the variables, are still written while the flag is set.
        if (failPlayerFile && dataPath.ends_with("PlayerProgress.save")) {
            throw engine::IOException("Failed to write '" + dataPath + "': No space left on device");
        }
        BinaryFileStreamProvider::WriteTo(data, dataPath);
    }
    bool failPlayerFile = false;
};

// Members are initialized in declaration order and later ones take earlier ones: `manager` needs
// `progress`, `provider` and `files`, and `saveLoad` needs `manager` and `settings`. Moving a
// member above one it uses would hand over an empty pointer.
struct SaveRun {
    explicit SaveRun(bool tutorialsEnabled = true)
        : settings(std::make_shared<tutorial::TutorialSettings>(tutorialsEnabled)) {}
    // The body runs before any member is destroyed, so the variables are disposed while the
    // manager they were built on still exists.
    ~SaveRun() { variables->Dispose(); }

    std::shared_ptr<framework::ProgressManager> progress = std::make_shared<framework::ProgressManager>();
    std::shared_ptr<FailingPlayerFile> provider = std::make_shared<FailingPlayerFile>();
    std::shared_ptr<framework::FilesManager> files = std::make_shared<framework::FilesManager>(provider);
    std::shared_ptr<framework::SaveLoadManager> manager = std::make_shared<framework::SaveLoadManager>(
        progress, std::make_shared<framework::BinaryProgressSerializer>(), provider, files);
    std::shared_ptr<framework::DefaultProgressVariablesLoader> defaults =
        std::make_shared<framework::DefaultProgressVariablesLoader>(
            std::make_shared<framework::InMemoryProgressVariableAssets>());
    std::shared_ptr<framework::ProgressVariables> variables =
        std::make_shared<framework::ProgressVariables>(progress, defaults);
    std::shared_ptr<tutorial::TutorialSettings> settings;
    QuillorySaveLoad saveLoad{manager, settings};

    // Returns the manager's own record rather than a copy: what a test writes through it is what
    // the next SaveProgress stores.
    std::shared_ptr<PlayerProgressData> Player() {
        return manager->GetProgress<PlayerProgressData>(QuillorySaveLoad::PLAYER_PROGRESS_FILE_NAME);
    }
    // Takes the task's result on the spot, so a test continues with the record loaded.
    void Load() { saveLoad.LoadProgress().GetResult(); }
};

}  // namespace app::testing
