/*
 * Turns changes of two level indexes into a set of observable values about the current big level.
 * Both subscriptions lead to one update, which sets the flags and the required level at once and
 * starts a numbered config request that reports back later. That request is a static coroutine
 * which may outlive the service, so it carries its own cancellation token, and disposal cancels
 * it.
 */
#include "meta/biglevels/BigLevelService.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "level/config/LevelConfigExtensions.h"

namespace meta {

BigLevelService::BigLevelService(std::shared_ptr<BigLevelSettings> settings,
                                 std::shared_ptr<level::ILevelProgressProvider> progressProvider,
                                 std::shared_ptr<level::ILevelConfigProvider> configProvider,
                                 std::shared_ptr<level::GlobalGameConfig> globalGameConfig)
    : settings_(std::move(settings)),
      progressProvider_(std::move(progressProvider)),
      configProvider_(std::move(configProvider)),
      globalGameConfig_(std::move(globalGameConfig)) {
    if (settings_ == nullptr) {
        throw engine::ArgumentNullException("settings");
    }
    if (progressProvider_ == nullptr) {
        throw engine::ArgumentNullException("progressProvider");
    }
    if (configProvider_ == nullptr) {
        throw engine::ArgumentNullException("configProvider");
    }
    if (globalGameConfig_ == nullptr) {
        throw engine::ArgumentNullException("globalGameConfig");
    }
}

BigLevelService::~BigLevelService() {
    Dispose();
}

void BigLevelService::Initialize() {
    if (!settings_->IsEnabled) {
        isDisplayLevelAvailable_.SetValue(false);
        isStartLevelAvailable_.SetValue(false);
        return;
    }
    const auto& regular = (*progressProvider_)[level::LevelType::Regular];
    const auto& big = (*progressProvider_)[level::LevelType::Big];
    // Subscribing here also runs the first update, so the big line is joined without its initial
    // value; otherwise the start would make two config requests.
    subscription_.Add(regular.Subscribe([this](const std::int32_t&) { Update(); }));
    subscription_.Add(big.SubscribeWithoutInitial([this](const std::int32_t&) { Update(); }));
}

void BigLevelService::Dispose() {
    subscription_.Dispose();
    // The container may dispose the service before the destructor does so again; the guard keeps a
    // disposed source from being cancelled.
    if (!disposeSource_.IsDisposed()) {
        disposeSource_.Cancel();
        disposeSource_.Dispose();
    }
}

void BigLevelService::Update() {
    EnableUI((*progressProvider_)[level::LevelType::Big].Value(),
             (*progressProvider_)[level::LevelType::Regular].Value());
}

void BigLevelService::EnableUI(std::int32_t currentBigLevelIndex, std::int32_t currentRegularLevelIndex) {
    const std::int32_t required = globalGameConfig_->GetBigLevelRequiredLevel(currentBigLevelIndex);
    // In 64 bits: a locked table answers the 32-bit maximum.
    const std::int64_t unlockIndex = static_cast<std::int64_t>(required) - 1;
    isDisplayLevelAvailable_.SetValue(true);
    // Reads the old availability, so it must come before the next line. With a required level of
    // 10 the unlock index is 9: moving from 8 to 9 gives true, and a further update at 9 or above
    // gives false.
    isStartLevelChanged_.SetValue(currentRegularLevelIndex == unlockIndex && !isStartLevelAvailable_.Value());
    isStartLevelAvailable_.SetValue(currentRegularLevelIndex >= unlockIndex);
    requireLevelToStart_.SetValue(required);
    RequestConfig(this, currentBigLevelIndex, ++lastRequest_, disposeSource_.Token()).Forget();
    // Repeats both flags to their subscribers even when unchanged, now that the required level is
    // set too.
    isStartLevelChanged_.SetValueAndForceNotify(isStartLevelChanged_.Value());
    isStartLevelAvailable_.SetValueAndForceNotify(isStartLevelAvailable_.Value());
}

engine::Task<> BigLevelService::RequestConfig(BigLevelService* self, std::int32_t bigLevelIndex,
                                              std::uint64_t request, engine::CancellationToken token) {
    std::shared_ptr<level::LevelConfig> loaded;
    std::string failure;
    try {
        loaded = co_await self->configProvider_->GetLevelConfigAsync(level::LevelType::Big, bigLevelIndex);
    } catch (const engine::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& error) {
        // Kept, not logged yet, so that the failure of a stale request stays silent.
        failure = error.what();
    }
    // The service is gone, or a newer request was made meanwhile: this answer is stale.
    if (token.IsCancellationRequested() || request != self->lastRequest_) {
        co_return;
    }
    auto config = std::dynamic_pointer_cast<level::BigLevelConfig>(loaded);
    if (config == nullptr) {
        if (failure.empty()) {
            failure = loaded == nullptr ? "nothing was loaded" : "it is no big-level config";
        }
        engine::Log::Error("Failed to load '" +
                           level::LevelConfigExtensions::GetLevelName(level::LevelType::Big, bigLevelIndex) +
                           "': " + failure);
        co_return;
    }
    self->displayLevelData_.SetValue(std::move(config));
}

}  // namespace meta
