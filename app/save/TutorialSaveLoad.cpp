/*
 * Connects the tutorial service to the player record through the progress manager. Reading shares
 * the record's own tutorial part with the service, while writing copies just the completion state
 * back. One flag pairs each registration with one removal.
 */
#include "app/save/TutorialSaveLoad.h"

namespace app {

TutorialSaveLoad::TutorialSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager,
                                   std::shared_ptr<tutorial::ITutorialService> tutorialService)
    : progressManager_(std::move(progressManager)), tutorialService_(std::move(tutorialService)) {}

// The manager was given a plain pointer to this object, so the registration must end here at the
// latest. After an earlier `Dispose` this call does nothing.
TutorialSaveLoad::~TutorialSaveLoad() {
    Dispose();
}

void TutorialSaveLoad::Initialize() {
    if (registered_) {
        return;
    }
    // Set before registering, so a repeated call, even one made during the registration, cannot
    // register twice.
    registered_ = true;
    progressManager_->RegisterReadWrite<PlayerProgressData>(this);
}

engine::Task<> TutorialSaveLoad::ReadProgressAsync(std::shared_ptr<PlayerProgressData> progressData) {
    if (!progressData) {
        return engine::Task<>::CompletedTask();
    }
    // A reference to the record's own pointer: a part created below is stored in the record, and
    // the service gets that same object.
    auto& part = progressData->TutorialProgressData;
    if (!part) {
        part = std::make_shared<tutorial::TutorialProgressData>();
    } else if (!part->Flags) {
        // A file that stored no flag map: the service writes its flags into this one.
        part->Flags = std::make_shared<tutorial::TutorialProgressData::FlagMap>();
    }
    tutorialService_->Initialize(part);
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
    // Cleared first, so a second call returns early; `Initialize` may register again afterwards.
    registered_ = false;
    progressManager_->UnregisterReadWrite<PlayerProgressData>(this);
}

}  // namespace app
