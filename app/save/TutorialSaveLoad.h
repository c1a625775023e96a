// The save unit of the tutorial part of the player record. When its container starts it, it
// registers with the progress manager and so receives the loaded record; it creates a missing
// tutorial part and hands it to the tutorial service, which from then on writes its flags into
// that part. Before each save it stores whether the main tutorial is completed.
#pragma once

#include <memory>

#include "app/data/PlayerProgressData.h"
#include "engine/base/IDisposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "framework/save/IProgressManager.h"
#include "tutorial/contracts/ITutorialService.h"

namespace app {

class TutorialSaveLoad : public framework::IProgressReadWriteT<PlayerProgressData>,
                         public engine::IInitializable,
                         public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(TutorialSaveLoad)
    using Inject = engine::Inject<framework::IProgressManager, tutorial::ITutorialService>;
    using Interfaces = engine::Interfaces<engine::IInitializable, engine::IDisposable>;
    TutorialSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager,
                     std::shared_ptr<tutorial::ITutorialService> tutorialService);
    ~TutorialSaveLoad() override;

    void Initialize() override;
    engine::Task<> ReadProgressAsync(std::shared_ptr<PlayerProgressData> progressData) override;
    void WriteProgress(PlayerProgressData& data) override;
    void Dispose() override;

private:
    std::shared_ptr<framework::IProgressManager> progressManager_;
    std::shared_ptr<tutorial::ITutorialService> tutorialService_;
    bool registered_ = false;
};

}  // namespace app
