/*
 * Loads the remote values into a map and answers typed lookups from it. `Initialize` starts a
 * coroutine that checks dependencies, fetches and activates, in that order, and `SetInitialized`
 * then copies the values and raises the flag. A run that stops earlier leaves the map empty, so
 * lookups fall back to the caller's default. The fetch and activation waits share one token, which
 * `Dispose` cancels.
 */
#include "app/remoteconfig/RemoteConfigService.h"

#include <fmt/format.h>

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAny.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace app {

namespace {

// Awaits `task` until it completes or `token` is cancelled, whichever comes first; the task
// itself goes on.
template <class T>
engine::Task<T> UntilCanceled(engine::Task<T> task, engine::CancellationToken token) {
    engine::TaskCompletionSource<> canceled;
    engine::CancellationRegistration registration =
        token.Register([canceled]() mutable { canceled.TrySetCanceled(); });
    // Settles the race for a token cancelled before the registration, without relying on
    // `Register` to call back at once; a second `TrySetCanceled` changes nothing.
    if (token.IsCancellationRequested()) {
        canceled.TrySetCanceled();
    }
    engine::Task<std::size_t> race = engine::WhenAny(task, canceled.Task());
    try {
        co_await race;
    } catch (...) {
        registration.Dispose();
        throw;
    }
    registration.Dispose();
    // Ends the race's watch on the cancellation side.
    canceled.TrySetCanceled();
    co_return task.GetResult();
}

}  // namespace

RemoteConfigService::RemoteConfigService() = default;

engine::Task<> RemoteConfigService::Initialize() {
    // The coroutine owns a share of the service, so `self` stays valid if the scope lets go of it
    // during an await. The service must therefore be held by a `shared_ptr`.
    return Run(shared_from_this());
}

engine::Task<> RemoteConfigService::Run(std::shared_ptr<RemoteConfigService> self) {
    self->remoteConfig_ = &engine::RemoteConfigSdk::DefaultInstance();
    // A repeated call skips the fetch and only takes a new snapshot of the SDK's active values.
    if (self->initialized_) {
        self->SetInitialized();
        co_return;
    }
    engine::CancellationToken token = self->disposeCancellation_.Token();
    try {
        engine::Task<engine::DependencyStatus> check = self->remoteConfig_->CheckAndFixDependenciesAsync();
        const engine::DependencyStatus status = co_await check;
        // Ends without a log line; the flag stays false and lookups keep answering defaults.
        if (status != engine::DependencyStatus::Available) {
            co_return;
        }
        engine::Task<> fetch = UntilCanceled(self->remoteConfig_->FetchAsync(), token);
        co_await fetch;
        // The fetch may finish just as the service is disposed; this check keeps a disposed
        // service from going on to activation.
        token.ThrowIfCancellationRequested();
        // A fetch can complete without throwing and still have failed, so the status decides
        // whether to activate.
        const engine::LastFetchStatus fetchStatus = self->remoteConfig_->LastFetch();
        if (fetchStatus != engine::LastFetchStatus::Success) {
            engine::Log::Error(fmt::format("[RemoteConfig] Fetch failed: Status - {}",
                                           engine::LastFetchStatusName(fetchStatus)));
            co_return;
        }
        engine::Task<bool> activate = UntilCanceled(self->remoteConfig_->ActivateAsync(), token);
        co_await activate;
        token.ThrowIfCancellationRequested();
        self->SetInitialized();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void RemoteConfigService::SetInitialized() {
    allValues_ = remoteConfig_->AllValues();
    initialized_ = true;
    engine::Log::Info("[RemoteConfig] Fetch and Activation success");
}

void RemoteConfigService::HandleException(std::exception_ptr error) {
    try {
        // Rethrowing lets the catch clauses sort the stored error by type. The specific ones stand
        // before `std::exception`, which would otherwise take those derived from it. The recursion
        // unwraps nested aggregates, so a real error among cancellations is still logged.
        std::rethrow_exception(error);
    } catch (const engine::RemoteConfigException&) {
    } catch (const engine::OperationCanceledException&) {
    } catch (const engine::AggregateException& aggregate) {
        for (const std::exception_ptr& inner : aggregate.InnerExceptions()) {
            HandleException(inner);
        }
    } catch (const std::exception& other) {
        engine::Log::Exception(other);
    } catch (...) {
        engine::Log::Error("[RemoteConfig] Failed to initialize remote configuration: an unknown error");
    }
}

bool RemoteConfigService::GetBool(const std::string& key, bool defaultValue) {
    auto found = allValues_.find(key);
    return found != allValues_.end() ? found->second.BooleanValue() : defaultValue;
}

std::string RemoteConfigService::GetString(const std::string& key, const std::string& defaultValue) {
    auto found = allValues_.find(key);
    return found != allValues_.end() ? found->second.StringValue() : defaultValue;
}

std::int32_t RemoteConfigService::GetInt(const std::string& key, std::int32_t defaultValue) {
    auto found = allValues_.find(key);
    if (found == allValues_.end()) {
        return defaultValue;
    }
    const std::int64_t value = found->second.LongValue();
    // The unsigned steps make the cut wrap around: 4294967301, which is 2^32 + 5, gives 5, and
    // 2147483648 gives -2147483648.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    // `insert` reports true only for a key not yet in the set, so a value read repeatedly warns
    // once. Values that fit never enter the set.
    if (low != value && warnedKeys_.insert(key).second) {
        engine::Log::Warning(fmt::format(
            "[RemoteConfig] Value of '{}' ({}) does not fit in 32 bits: its low 32 bits ({}) are used", key,
            value, low));
    }
    return low;
}

std::optional<std::string> RemoteConfigService::FindText(const std::string& key) {
    auto found = allValues_.find(key);
    if (found == allValues_.end()) {
        return std::nullopt;
    }
    return found->second.StringValue();
}

// Ends the waits only; the snapshot stays, and lookups go on answering from it.
void RemoteConfigService::Dispose() {
    disposeCancellation_.Cancel();
}

}  // namespace app
