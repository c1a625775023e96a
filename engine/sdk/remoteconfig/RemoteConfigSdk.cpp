/*
 * Plays a remote configuration service from local settings. FetchAsync chooses an outcome from the
 * configured mode and returns a task that CompleteFetch finishes after a frame or a delay. Fetched
 * values wait apart until ActivateAsync moves them into the active set, which is what AllValues
 * returns. The state is shared by pointer, so a suspended fetch can still look at it after a
 * reset.
 */
#include "engine/sdk/remoteconfig/RemoteConfigSdk.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "engine/async/FrameWaits.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Log.h"
#include "engine/sdk/standin/StandinConfig.h"

namespace engine {

namespace {

constexpr const char* kSection = "remoteConfig";

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A value of the wrong type is treated like a missing one: 5 under a key that should hold text
// gives the fallback.
std::string Text(const nlohmann::json& section, const char* key, const char* fallback) {
    auto found = section.find(key);
    return found != section.end() && found->is_string() ? found->get<std::string>() : std::string(fallback);
}

// A misspelt name is reported as UnavailableOther, not as available, so a typo in the settings
// shows up as a failure.
DependencyStatus ParseDependencies(const std::string& name) {
    if (name == "available") {
        return DependencyStatus::Available;
    }
    if (name == "unavailable_disabled") {
        return DependencyStatus::UnavailableDisabled;
    }
    if (name == "unavailable_invalid") {
        return DependencyStatus::UnavailableInvalid;
    }
    if (name == "unavailable_missing") {
        return DependencyStatus::UnavailableMissing;
    }
    return DependencyStatus::UnavailableOther;
}

}  // namespace

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "Pending";
}

// Numbers are true unless zero, but strings must match one of four words in any case: the number 2
// is true, "Yes" is true and the string "2" is false.
bool ConfigValue::BooleanValue() const {
    if (value_.is_boolean()) {
        return value_.get<bool>();
    }
    if (value_.is_number()) {
        return value_.get<double>() != 0;
    }
    if (value_.is_string()) {
        const std::string text = Lower(value_.get<std::string>());
        return text == "true" || text == "1" || text == "yes" || text == "on";
    }
    return false;
}

// Other types come back as their JSON text: true gives "true" and a list gives "[1,2]". Strings
// are returned without quotes.
std::string ConfigValue::StringValue() const {
    if (value_.is_null()) {
        return {};
    }
    return value_.is_string() ? value_.get<std::string>() : value_.dump();
}

// Fractions are not rounded: 3.7 gives 0, as do booleans, null and objects.
std::int64_t ConfigValue::LongValue() const {
    // Has to be tested first, because is_number_integer is also true for unsigned values.
    if (value_.is_number_unsigned()) {
        // Values above the signed range wrap, as a 64-bit read of their bits does.
        return static_cast<std::int64_t>(value_.get<std::uint64_t>());
    }
    if (value_.is_number_integer()) {
        return value_.get<std::int64_t>();
    }
    if (value_.is_string()) {
        const std::string text = value_.get<std::string>();
        std::int64_t result = 0;
        // The whole string must be a number that fits: "42" gives 42, while "42ms", " 42" and an
        // out-of-range number give 0.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        return error == std::errc() && end == text.data() + text.size() ? result : 0;
    }
    return 0;
}

struct StandinRemoteConfig::State {
    LastFetchStatus lastFetch = LastFetchStatus::Pending;
    std::map<std::string, ConfigValue> fetched;
    std::map<std::string, ConfigValue> active;
    // The fetch under way; a hanging fetch stays here for the run.
    std::shared_ptr<TaskCompletionSource<>> pending;
};

namespace {

Task<> CompleteFetch(std::shared_ptr<StandinRemoteConfig::State> state,
                     std::shared_ptr<TaskCompletionSource<>> source, double delay, LastFetchStatus status,
                     std::map<std::string, ConfigValue> values);

}  // namespace

StandinRemoteConfig::StandinRemoteConfig() : state_(std::make_shared<State>()) {}
StandinRemoteConfig::~StandinRemoteConfig() = default;

RemoteConfigSdk& RemoteConfigSdk::DefaultInstance() {
    static StandinRemoteConfig instance;
    return instance;
}

LastFetchStatus StandinRemoteConfig::LastFetch() const {
    return state_->lastFetch;
}

std::map<std::string, ConfigValue> StandinRemoteConfig::AllValues() const {
    return state_->active;
}

Task<DependencyStatus> StandinRemoteConfig::CheckAndFixDependenciesAsync() {
    const std::string name = Text(StandinConfig::Section(kSection), "dependencies", "available");
    recorder_.Record("checkAndFixDependencies", {{"result", name}});
    return Task<DependencyStatus>::FromResult(ParseDependencies(name));
}

// Only "throw" returns a failed task, and it leaves the state untouched. In the other modes that
// finish, the task completes normally and the outcome must be read from LastFetch. An unrecognized
// mode counts as a failure.
Task<> StandinRemoteConfig::FetchAsync() {
    const nlohmann::json section = StandinConfig::Section(kSection);
    const std::string mode = Text(section, "fetch", "success");
    recorder_.Record("fetch", {{"mode", mode}});
    if (mode == "throw") {
        return Task<>::FromException(RemoteConfigException("The remote configuration fetch failed."));
    }
    auto source = std::make_shared<TaskCompletionSource<>>();
    state_->pending = source;
    if (mode == "hang") {
        // Nothing will complete this source; only ResetForTests ends it, by cancelling.
        return source->Task();
    }
    std::map<std::string, ConfigValue> values;
    auto found = section.find("values");
    if (mode == "success" && found != section.end() && found->is_object()) {
        for (const auto& item : found->items()) {
            values.emplace(item.key(), ConfigValue(item.value()));
        }
    }
    const LastFetchStatus status = mode == "success"   ? LastFetchStatus::Success
                                   : mode == "pending" ? LastFetchStatus::Pending
                                                       : LastFetchStatus::Failure;
    double delay = 0;
    auto delayValue = section.find("delaySeconds");
    if (delayValue != section.end() && delayValue->is_number()) {
        // A negative delay becomes 0, which CompleteFetch treats as a wait of one frame.
        delay = std::max(0.0, delayValue->get<double>());
    }
    CompleteFetch(state_, source, delay, status, std::move(values)).Forget();
    return source->Task();
}

namespace {

// Takes its arguments by value, since it outlives the call to FetchAsync that starts it.
Task<> CompleteFetch(std::shared_ptr<StandinRemoteConfig::State> state,
                     std::shared_ptr<TaskCompletionSource<>> source, double delay, LastFetchStatus status,
                     std::map<std::string, ConfigValue> values) {
    Task<> wait = delay > 0 ? Delay(delay, DelayType::Unscaled) : NextFrame();
    co_await wait;
    // The pointer serves as the fetch's identity: a reset empties `pending`, so the comparison
    // fails and nothing is stored.
    if (state->pending != source) {
        co_return;  // reset meanwhile
    }
    state->lastFetch = status;
    if (status == LastFetchStatus::Success) {
        state->fetched = std::move(values);
    }
    // The status, the values and the cleared `pending` must be in place before the result is set,
    // as code waiting on the task may read them or fetch again straight away.
    state->pending.reset();
    source->TrySetResult();
}

}  // namespace

// The result tells whether fetched values were waiting, not whether they differ from the active
// ones. With none waiting, the active set is kept.
Task<bool> StandinRemoteConfig::ActivateAsync() {
    const bool changed = !state_->fetched.empty();
    recorder_.Record("activate", {{"changed", changed}});
    if (changed) {
        // Replaces the whole set: a key absent from the new values disappears rather than keeping
        // its old value.
        state_->active = std::move(state_->fetched);
        // A moved-from map has no guaranteed content; clearing it makes a second call without a
        // new fetch return false.
        state_->fetched.clear();
    }
    return Task<bool>::FromResult(changed);
}

void StandinRemoteConfig::ResetForTests() {
    // A fetch still under way ends, so nothing stays suspended on it.
    if (auto pending = state_->pending) {
        // The member is emptied before the cancellation, so code resumed by it finds no fetch
        // under way. The local copy keeps the source alive meanwhile.
        state_->pending.reset();
        pending->TrySetCanceled();
    }
    // A new object instead of cleared fields: a coroutine still waiting holds the old one and
    // cannot write into this.
    state_ = std::make_shared<State>();
    recorder_.ClearForTests();
}

}  // namespace engine
