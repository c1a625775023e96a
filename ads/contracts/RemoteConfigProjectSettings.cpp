/*
 * Answers each read by asking remote configuration for the key, with the balance object's value
 * passed as the default. The balance object is kept after its first successful lookup.
 */
#include "ads/contracts/RemoteConfigProjectSettings.h"

#include <fmt/format.h>

#include "engine/base/Log.h"

namespace ads {

RemoteConfigProjectSettings::RemoteConfigProjectSettings(
    std::shared_ptr<app::IRemoteConfigService> remoteConfigService,
    std::shared_ptr<framework::IBalance> balance)
    : remoteConfigService_(std::move(remoteConfigService)), balance_(std::move(balance)) {}

const DefaultProjectAdsSettings& RemoteConfigProjectSettings::DefaultSettings() {
    // A failed lookup leaves this null, so the next call tries again and picks up an object
    // registered since.
    if (cachedDefaultSettings_ == nullptr) {
        cachedDefaultSettings_ = balance_->Get<DefaultProjectAdsSettings>(DEFAULT_SETTINGS_ID);
    }
    if (cachedDefaultSettings_ == nullptr) {
        // Without the balance object the class's own default stands in; said once.
        if (!reportedMissing_) {
            reportedMissing_ = true;
            engine::Log::Error(
                fmt::format("Failed to get balance object '{}': it is not registered", DEFAULT_SETTINGS_ID));
        }
        return fallback_;
    }
    return *cachedDefaultSettings_;
}

std::int32_t RemoteConfigProjectSettings::LevelToStartWhistle() {
    // The default is worked out before GetInt runs, so a missing balance object is reported even
    // when the remote key has a value.
    return remoteConfigService_->GetInt(LEVEL_TO_START_WHISTLE_KEY, DefaultSettings().LevelToStartWhistle);
}

}  // namespace ads
