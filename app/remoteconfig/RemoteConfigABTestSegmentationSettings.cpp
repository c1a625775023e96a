/*
 * Resolves the label in two layers: the balance object gives a default, and the remote lookup
 * takes it as its fallback.
 */
#include "app/remoteconfig/RemoteConfigABTestSegmentationSettings.h"

#include <fmt/format.h>

#include "engine/base/Log.h"

namespace app {

RemoteConfigABTestSegmentationSettings::RemoteConfigABTestSegmentationSettings(
    std::shared_ptr<IRemoteConfigService> remoteConfigService, std::shared_ptr<framework::IBalance> balance)
    : remoteConfigService_(std::move(remoteConfigService)), balance_(std::move(balance)) {}

std::string RemoteConfigABTestSegmentationSettings::DefaultLabel() {
    // Only a found object is kept; after a miss the next call asks the balance again.
    if (cachedDefaultSettings_ == nullptr) {
        cachedDefaultSettings_ = balance_->Get<DefaultABTestSegmentationSettings>(DEFAULT_SETTINGS_ID);
    }
    if (cachedDefaultSettings_ != nullptr) {
        return cachedDefaultSettings_->RemoteLabel();
    }
    if (!reportedMissing_) {
        reportedMissing_ = true;
        engine::Log::Error(
            fmt::format("Failed to get balance object '{}': it is not registered; the remote "
                        "label defaults to \"\"",
                        DEFAULT_SETTINGS_ID));
    }
    return {};
}

// The default is worked out before the remote lookup, so a missing balance object is logged even
// when the remote label exists.
std::string RemoteConfigABTestSegmentationSettings::RemoteLabel() {
    return remoteConfigService_->GetString(REMOTE_LABEL_KEY, DefaultLabel());
}

}  // namespace app
