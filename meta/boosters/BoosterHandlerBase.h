// The base of the booster handlers: one use at a time, UI input off while it runs.
//
// A use starts at once: the busy flag is set and the (counted) input gate closed before the
// handling's first suspension, and both are undone when it ends, also when it fails (the error
// then reaches the caller). Disposal cancels the token every handling gets; a handling ended that
// way leaves input and the busy flag as they are, since the scope they belong to is going away.
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "meta/boosters/IBoosterHandler.h"
#include "ui/input/IUIInputSystem.h"

namespace meta {

class BoosterHandlerBase : public IBoosterHandler, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(BoosterHandlerBase)
    ~BoosterHandlerBase() override;

    void Dispose() override;
    // A call while a use runs is dropped (a completed task).
    engine::Task<> UseBooster(BoosterCost cost) final;
    bool IsBusy() const final { return isBoosterProcessing_; }

protected:
    explicit BoosterHandlerBase(std::shared_ptr<ui::IUIInputSystem> uiInputSystem);

    virtual engine::Task<> HandleBooster(engine::CancellationToken token, BoosterCost cost) = 0;

private:
    static engine::Task<> StartBoosterProcessing(BoosterHandlerBase* self, BoosterCost cost);

    std::shared_ptr<ui::IUIInputSystem> uiInputSystem_;
    engine::CancellationTokenSource disposeCts_;
    bool isBoosterProcessing_ = false;
};

}  // namespace meta
