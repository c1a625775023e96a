// The advertising settings that come from remote configuration, each with its default from the
// balance object "DefaultProjectAdsSettings". Read on every access.
#pragma once

#include <cstdint>
#include <memory>

#include "ads/contracts/DefaultProjectAdsSettings.h"
#include "app/remoteconfig/IRemoteConfigService.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/balance/IBalance.h"

namespace ads {

class RemoteConfigProjectSettings {
public:
    ENGINE_TYPE_NAME(RemoteConfigProjectSettings)
    static constexpr const char* LEVEL_TO_START_WHISTLE_KEY = "level_to_start_whistle";
    static constexpr const char* DEFAULT_SETTINGS_ID = "DefaultProjectAdsSettings";
    using Inject = engine::Inject<app::IRemoteConfigService, framework::IBalance>;

    RemoteConfigProjectSettings(std::shared_ptr<app::IRemoteConfigService> remoteConfigService,
                                std::shared_ptr<framework::IBalance> balance);

    // The first regular level number (1-based) from which the whistle offer is watched.
    std::int32_t LevelToStartWhistle();

private:
    const DefaultProjectAdsSettings& DefaultSettings();

    std::shared_ptr<app::IRemoteConfigService> remoteConfigService_;
    std::shared_ptr<framework::IBalance> balance_;
    std::shared_ptr<DefaultProjectAdsSettings> cachedDefaultSettings_;
    DefaultProjectAdsSettings fallback_;
    bool reportedMissing_ = false;
};

}  // namespace ads
