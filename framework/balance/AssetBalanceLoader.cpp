/*
 * Starts the label load, polls it once a frame and hands the loaded objects to the balance
 * service. The loader and the Populate coroutine share the load handle and a cancellation token.
 * Dispose releases a load that has finished, while Populate releases one that is cancelled midway.
 */
#include "framework/balance/AssetBalanceLoader.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"

namespace framework {

namespace {

// Takes what it needs by value: the loader may be gone when the load ends. `balance` is the
// service that owns the loader through the scope, so it outlives the population.
engine::Task<> Populate(AssetBalanceLoader::LoadHandle handle, IBalance* balance, BalanceProgress onProgress,
                        engine::CancellationToken disposed) {
    while (!handle.IsDone()) {
        if (onProgress) {
            // Progress is reported only while the load is unfinished, so a final value of 1 is not
            // guaranteed, and a load that is done at once reports nothing.
            onProgress(handle.PercentComplete());
        }
        bool cancelled = false;
        try {
            co_await engine::NextFrame(disposed);
        } catch (const engine::OperationCanceledException&) {
            cancelled = true;
        }
        if (cancelled || disposed.IsCancellationRequested()) {
            handle.Release();
            throw engine::OperationCanceledException();
        }
    }
    // A load that is done at the first check skips the loop, so cancellation is tested again
    // before the result is read.
    if (disposed.IsCancellationRequested()) {
        throw engine::OperationCanceledException();
    }
    if (handle.Status() == engine::AsyncOperationStatus::Failed) {
        std::rethrow_exception(handle.OperationException());
    }
    for (const auto& balanceObject : handle.Result()) {
        // A duplicate id throws here and ends the population; objects registered before it stay
        // registered.
        balance->Register(balanceObject);
    }
}

}  // namespace

AssetBalanceLoader::AssetBalanceLoader() : disposeToken_(disposeCancellation_.Token()) {}

AssetBalanceLoader::~AssetBalanceLoader() {
    Dispose();
}

engine::Task<> AssetBalanceLoader::PopulateBalanceAsync(IBalance* balance, BalanceProgress onProgress) {
    if (balance == nullptr) {
        return engine::Task<>::FromException(engine::ArgumentNullException("balance"));
    }
    loadAssetsHandle_ = engine::Assets::LoadAssetsAsync<BalanceObjectAsset>(BALANCE_LABEL);
    return Populate(loadAssetsHandle_, balance, std::move(onProgress), disposeToken_);
}

void AssetBalanceLoader::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    disposeCancellation_.Cancel();
    disposeCancellation_.Dispose();
    // An unfinished load is left to Populate, which still polls the handle and releases it when it
    // sees the cancellation.
    if (loadAssetsHandle_.IsValid() && loadAssetsHandle_.IsDone()) {
        loadAssetsHandle_.Release();
    }
}

}  // namespace framework
