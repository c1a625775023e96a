// The A/B segment label: the remote "remote_label", with the balance default. Read on every access,
// so a read after the remote values arrived sees them. Without the balance object the default is
// "" and the miss is logged once.
#pragma once

#include <memory>
#include <string>

#include "app/remoteconfig/DefaultABTestSegmentationSettings.h"
#include "app/remoteconfig/IRemoteConfigService.h"
#include "engine/di/Inject.h"
#include "framework/balance/IBalance.h"

namespace app {

class RemoteConfigABTestSegmentationSettings {
public:
    ENGINE_TYPE_NAME(RemoteConfigABTestSegmentationSettings)
    static constexpr const char* REMOTE_LABEL_KEY = "remote_label";
    static constexpr const char* DEFAULT_SETTINGS_ID = "DefaultABTestSegmentationSettings";
    using Inject = engine::Inject<IRemoteConfigService, framework::IBalance>;

    RemoteConfigABTestSegmentationSettings(std::shared_ptr<IRemoteConfigService> remoteConfigService,
                                           std::shared_ptr<framework::IBalance> balance);

    std::string RemoteLabel();

private:
    std::string DefaultLabel();

    std::shared_ptr<IRemoteConfigService> remoteConfigService_;
    std::shared_ptr<framework::IBalance> balance_;
    std::shared_ptr<DefaultABTestSegmentationSettings> cachedDefaultSettings_;
    bool reportedMissing_ = false;
};

}  // namespace app
