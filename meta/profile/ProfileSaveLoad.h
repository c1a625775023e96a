// The save unit of the player's profile. It registers with the progress manager when the game
// scope builds its entry points, so the loaded record reaches it at once; a record without a
// profile gets the default one, which the next write saves.
#pragma once

#include <memory>

#include "app/data/PlayerProgressData.h"
#include "engine/base/IDisposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "framework/save/IProgressManager.h"
#include "meta/profile/IProfileGenerator.h"
#include "meta/profile/IProfileService.h"

namespace meta {

class ProfileSaveLoad final : public framework::IProgressReadWriteT<app::PlayerProgressData>,
                              public engine::IInitializable,
                              public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(ProfileSaveLoad)
    using Inject = engine::Inject<framework::IProgressManager, IProfileGenerator, IProfileService>;
    using Interfaces = engine::Interfaces<engine::IInitializable, engine::IDisposable>;

    ProfileSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager,
                    std::shared_ptr<IProfileGenerator> profileGenerator,
                    std::shared_ptr<IProfileService> profileService);
    ~ProfileSaveLoad() override;

    void Initialize() override;
    void Dispose() override;
    engine::Task<> ReadProgressAsync(std::shared_ptr<app::PlayerProgressData> record) override;
    void WriteProgress(app::PlayerProgressData& record) override;

private:
    std::shared_ptr<framework::IProgressManager> progressManager_;
    std::shared_ptr<IProfileGenerator> profileGenerator_;
    std::shared_ptr<IProfileService> profileService_;
    bool registered_ = false;
};

}  // namespace meta
