/*
 * Moves one operation from pending to done while its driver does the real work. Update steps the
 * driver until it finishes or throws, and Finish then records the outcome before it completes the
 * task that awaiting code holds. Release only sets a flag on a pending operation, which the next
 * Update acts on.
 */
#include "engine/assets/AsyncOperationHandle.h"

namespace engine::detail {

AsyncOperationBase::~AsyncOperationBase() = default;

void AsyncOperationBase::Update(bool blocking) {
    if (IsDone() || stepping_) {
        return;
    }
    if (released_) {
        // Released before it finished: nothing of it may stay behind.
        if (driver_ != nullptr) {
            driver_->Abandon();
        }
        Finish(AsyncOperationStatus::Succeeded, nullptr);
        return;
    }
    stepping_ = true;
    bool finished = false;
    std::exception_ptr error;
    try {
        do {
            finished = driver_ == nullptr || driver_->Step(blocking);
        } while (blocking && !finished);
    } catch (...) {
        error = std::current_exception();
    }
    stepping_ = false;
    if (error != nullptr) {
        if (driver_ != nullptr) {
            driver_->Abandon();
        }
        Finish(AsyncOperationStatus::Failed, std::move(error));
    } else if (finished) {
        // Release came during the step, while the status was still None, so it left the giving
        // back to this point.
        if (released_) {
            driver_->GiveBack();
        }
        Finish(AsyncOperationStatus::Succeeded, nullptr);
    }
}

void AsyncOperationBase::Release() {
    if (released_) {
        return;
    }
    released_ = true;
    if (IsDone() && status_ == AsyncOperationStatus::Succeeded && driver_ != nullptr) {
        driver_->GiveBack();
    }
}

void AsyncOperationBase::Fail(std::exception_ptr error) {
    if (IsDone()) {
        return;
    }
    if (driver_ != nullptr) {
        driver_->Abandon();
    }
    Finish(AsyncOperationStatus::Failed, std::move(error));
}

void AsyncOperationBase::Finish(AsyncOperationStatus status, std::exception_ptr error) {
    status_ = status;
    error_ = std::move(error);
    // The status is set above, so Release sees a succeeded operation and gives its result back
    // before the completion is signalled.
    if (autoRelease_ && !released_) {
        Release();
    }
    completion_.TrySetResult();
}

}  // namespace engine::detail
