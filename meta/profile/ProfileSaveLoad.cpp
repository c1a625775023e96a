/*
 * Carries the profile between the saved player record and the profile service. `Initialize`
 * registers this object with the progress manager; a read then hands the record's profile to the
 * service, and a write puts the service's profile back. `Dispose` ends the registration and may
 * run more than once.
 */
#include "meta/profile/ProfileSaveLoad.h"

#include "engine/base/Exceptions.h"

namespace meta {

ProfileSaveLoad::ProfileSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager,
                                 std::shared_ptr<IProfileGenerator> profileGenerator,
                                 std::shared_ptr<IProfileService> profileService)
    : progressManager_(std::move(progressManager)),
      profileGenerator_(std::move(profileGenerator)),
      profileService_(std::move(profileService)) {
    if (progressManager_ == nullptr) {
        throw engine::ArgumentNullException("progressManager");
    }
    if (profileGenerator_ == nullptr) {
        throw engine::ArgumentNullException("profileGenerator");
    }
    if (profileService_ == nullptr) {
        throw engine::ArgumentNullException("profileService");
    }
}

ProfileSaveLoad::~ProfileSaveLoad() {
    // The manager was given a plain `this`, so the registration must end before the object does.
    Dispose();
}

void ProfileSaveLoad::Initialize() {
    if (registered_) {
        return;
    }
    // The flag keeps registration and removal paired: a repeated call of either does nothing.
    registered_ = true;
    progressManager_->RegisterReadWrite<app::PlayerProgressData>(this);
}

void ProfileSaveLoad::Dispose() {
    if (!registered_) {
        return;
    }
    registered_ = false;
    progressManager_->UnregisterReadWrite<app::PlayerProgressData>(this);
}

engine::Task<> ProfileSaveLoad::ReadProgressAsync(std::shared_ptr<app::PlayerProgressData> record) {
    if (record == nullptr) {
        return engine::Task<>::CompletedTask();
    }
    if (record->ProfileData == nullptr) {
        // The default goes into the record too, so record and service share one object.
        record->ProfileData = profileGenerator_->GetDefaultPlayerProfile();
    }
    profileService_->Initialize(record->ProfileData);
    return engine::Task<>::CompletedTask();
}

void ProfileSaveLoad::WriteProgress(app::PlayerProgressData& record) {
    // Until a profile has been read, the record keeps the one it has.
    if (profileService_->ProfileData() != nullptr) {
        record.ProfileData = profileService_->ProfileData();
    }
}

}  // namespace meta
