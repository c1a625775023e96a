/*
 * Wraps the HandleBooster of a derived class so that uses don't overlap. UseBooster turns away
 * calls while busy or disposed, and StartBoosterProcessing runs the handling between closing and
 * reopening the input gate. The disposal token decides whether the end of a use may still touch
 * the object.
 */
#include "meta/boosters/BoosterHandlerBase.h"

#include <exception>

#include "engine/base/Exceptions.h"

namespace meta {

BoosterHandlerBase::BoosterHandlerBase(std::shared_ptr<ui::IUIInputSystem> uiInputSystem)
    : uiInputSystem_(std::move(uiInputSystem)) {
    if (uiInputSystem_ == nullptr) {
        throw engine::ArgumentNullException("uiInputSystem");
    }
}

BoosterHandlerBase::~BoosterHandlerBase() {
    Dispose();
}

void BoosterHandlerBase::Dispose() {
    // The destructor calls this again after an explicit Dispose; the source must not be cancelled
    // once disposed.
    if (disposeCts_.IsDisposed()) {
        return;
    }
    disposeCts_.Cancel();
    disposeCts_.Dispose();
}

engine::Task<> BoosterHandlerBase::UseBooster(BoosterCost cost) {
    if (isBoosterProcessing_ || disposeCts_.IsDisposed()) {
        return engine::Task<>::CompletedTask();
    }
    return StartBoosterProcessing(this, cost);
}

engine::Task<> BoosterHandlerBase::StartBoosterProcessing(BoosterHandlerBase* self, BoosterCost cost) {
    const engine::CancellationToken token = self->disposeCts_.Token();
    self->isBoosterProcessing_ = true;
    self->uiInputSystem_->DisableInput();
    std::exception_ptr failure;
    try {
        engine::Task<> handling = self->HandleBooster(token, cost);
        co_await handling;
    } catch (...) {
        // Kept until the input gate is open again, then rethrown. This also catches a
        // HandleBooster that throws before returning its task.
        failure = std::current_exception();
    }
    // After a disposal the handler may be gone: only the token is safe to read.
    if (!token.IsCancellationRequested()) {
        self->uiInputSystem_->EnableInput();
        self->isBoosterProcessing_ = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace meta
