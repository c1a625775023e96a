#include "app/save/TutorialSaveLoad.h"

namespace app {

TutorialSaveLoad::TutorialSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager,
                                   std::shared_ptr<tutorial::ITutorialService> tutorialService)
    : progressManager_(std::move(progressManager)), tutorialService_(std::move(tutorialService)) {}

TutorialSaveLoad::~TutorialSaveLoad() {
    Dispose();
}

void TutorialSaveLoad::Initialize() {
    if (registered_) {
        return;
    }
    registered_ = true;
    progressManager_->RegisterReadWrite<PlayerProgressData>(this);
}

engine::Task<> TutorialSaveLoad::ReadProgressAsync(std::shared_ptr<PlayerProgressData> progressData) {
    if (!progressData) {
        return engine::Task<>::CompletedTask();
    }
    if (!progressData->TutorialProgressData) {
        progressData->TutorialProgressData = std::make_shared<tutorial::TutorialProgressData>();
    }
    tutorialService_->Initialize(progressData->TutorialProgressData);
    return engine::Task<>::CompletedTask();
}

void TutorialSaveLoad::WriteProgress(PlayerProgressData& data) {
    if (!data.TutorialProgressData) {
        data.TutorialProgressData = std::make_shared<tutorial::TutorialProgressData>();
    }
    data.TutorialProgressData->IsMainTutorialCompleted = tutorialService_->IsMainTutorialCompleted();
}

void TutorialSaveLoad::Dispose() {
    if (!registered_) {
        return;
    }
    registered_ = false;
    progressManager_->UnregisterReadWrite<PlayerProgressData>(this);
}

}  // namespace app
