// The remote configuration of the application scope, over the remote-config SDK. `Initialize`
// checks the SDK's dependencies, fetches, activates and keeps a snapshot of every active value;
// the lookups answer from that snapshot. Its own failures never reach the caller: a failed fetch
// status is logged as an error, the SDK's errors and cancellations are silent, anything else is
// logged as an exception. Disposal ends a fetch await at once (the fetch itself goes on).
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/remoteconfig/IRemoteConfigService.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "engine/di/Inject.h"
#include "engine/sdk/remoteconfig/RemoteConfigSdk.h"

namespace app {

class RemoteConfigService : public IRemoteConfigService,
                            public engine::IDisposable,
                            public std::enable_shared_from_this<RemoteConfigService> {
public:
    ENGINE_TYPE_NAME(RemoteConfigService)
    using Interfaces = engine::Interfaces<IRemoteConfigService, engine::IDisposable>;

    RemoteConfigService();
    bool IsInitialized() const override { return initialized_; }
    engine::Task<> Initialize() override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) override;
    std::optional<std::string> FindText(const std::string& key) override;
    void Dispose() override;

    // The SDK's errors and cancellations are ignored, an aggregate is handled entry by entry,
    // anything else is logged as an exception.
    static void HandleException(std::exception_ptr error);

private:
    static engine::Task<> Run(std::shared_ptr<RemoteConfigService> self);
    void SetInitialized();

    engine::CancellationTokenSource disposeCancellation_;
    std::map<std::string, engine::ConfigValue> allValues_;
    engine::RemoteConfigSdk* remoteConfig_ = nullptr;
    bool initialized_ = false;
    std::set<std::string> warnedKeys_;
};

}  // namespace app
