// The remote key-value configuration SDK as the game uses it: a dependency check, a fetch with
// its status, the activation of the fetched values and typed reads of the active ones. This build
// links the local stand-in (`DefaultInstance` below); a real SDK binding would be another library
// implementing this header.
//
// The stand-in reads the "remoteConfig" section of the stand-in config:
//   "dependencies": "available" (default) or another status name ("unavailable_missing", ...);
//   "values": { key: JSON value } delivered by a successful fetch;
//   "delaySeconds": real seconds until the fetch completes (default: the next frame);
//   "fetch": "success" (default), "failure", "pending" (complete with that status), "hang" (never
//            completes) or "throw" (fails with RemoteConfigException).
// Without a config file the fetch succeeds with no values. Every call is recorded in
// "standins/remoteconfig.jsonl".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/async/Task.h"
#include "engine/base/Exceptions.h"
#include "engine/sdk/standin/StandinRecorder.h"

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
enum class LastFetchStatus { Success, Failure, Pending };
const char* LastFetchStatusName(LastFetchStatus status);

// The SDK's own error kind.
class RemoteConfigException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "RemoteConfigException"; }
};

// One remote value as delivered: typed reads of its JSON value.
class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(nlohmann::json value) : value_(std::move(value)) {}
    // true for true, a non-zero number or the texts "true", "1", "yes", "on" (any case).
    bool BooleanValue() const;
    // A text as it is; any other value as its JSON text.
    std::string StringValue() const;
    // A whole number, or a text holding one; 0 otherwise.
    std::int64_t LongValue() const;

private:
    nlohmann::json value_;
};

class RemoteConfigSdk {
public:
    virtual ~RemoteConfigSdk() = default;
    static RemoteConfigSdk& DefaultInstance();

    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual Task<> FetchAsync() = 0;
    virtual LastFetchStatus LastFetch() const = 0;
    // Makes the fetched values the active ones; true when something changed.
    virtual Task<bool> ActivateAsync() = 0;
    virtual std::map<std::string, ConfigValue> AllValues() const = 0;
};

// The local stand-in; `DefaultInstance` is one of these.
class StandinRemoteConfig : public RemoteConfigSdk {
public:
    StandinRemoteConfig();
    ~StandinRemoteConfig() override;

    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    Task<> FetchAsync() override;
    LastFetchStatus LastFetch() const override;
    Task<bool> ActivateAsync() override;
    std::map<std::string, ConfigValue> AllValues() const override;

    StandinRecorder& Recorder() { return recorder_; }
    // Back to the state of a fresh start: nothing fetched or active; a fetch under way is dropped.
    void ResetForTests();

    struct State;

private:
    StandinRecorder recorder_{"remoteconfig"};
    // Shared with a delayed fetch, which may complete after this object is gone.
    std::shared_ptr<State> state_;
};

}  // namespace engine
