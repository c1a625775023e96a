/*
 * Starts an animator state and walks its progress parameter from 0 to 1. Both public forms end in
 * the longer PlayStateAsync, which plays the state and sets the parameter before it returns, then
 * leaves the per-frame work to DriveMotionTime. That coroutine keeps its own progress value and
 * writes it to the animator once per frame.
 */
#include "framework/util/AnimatorExtensions.h"

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Mathf.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace framework {
namespace {

// Holds the animator by generation-checked handle: it may be destroyed while we wait.
engine::Task<> DriveMotionTime(engine::Ref<engine::Animator> animator, int motionTimeHash, float duration,
                               engine::CancellationToken token) {
    float motionTime = 0.0f;
    while (motionTime < 1.0f) {
        // A cancelled wait arrives as an exception; swallowing it here lets the task complete
        // normally.
        try {
            co_await engine::NextFrame(token);
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
        // Fetched again after each wait, because a pointer kept across the suspension could
        // dangle.
        engine::Animator* target = animator.Get();
        if (target == nullptr || token.IsCancellationRequested()) {
            co_return;
        }
        // With a duration of 2 and frames of 0.5, progress grows by 0.25 and four frames reach 1.
        // The clamp makes the last write exactly 1 when a long frame overshoots.
        motionTime = engine::Mathf::Clamp01(motionTime + engine::Time::DeltaTime() / duration);
        target->SetFloat(motionTimeHash, motionTime);
    }
}

}  // namespace

int AnimatorExtensions::MotionTimeHash() {
    static const int hash = engine::Animator::StringToHash("MotionTime");
    return hash;
}

engine::Task<> AnimatorExtensions::PlayStateAsync(engine::Animator& animator, int stateNameHash,
                                                  float duration,
                                                  engine::CancellationToken cancellationToken) {
    return PlayStateAsync(animator, stateNameHash, MotionTimeHash(), duration, cancellationToken);
}

engine::Task<> AnimatorExtensions::PlayStateAsync(engine::Animator& animator, int stateNameHash,
                                                  int motionTimeHash, float duration,
                                                  engine::CancellationToken cancellationToken) {
    // A caller's own cancellable token is used alone; the animator's destruction is then noticed
    // by the null check in the loop.
    if (!cancellationToken.CanBeCanceled()) {
        cancellationToken = animator.DestroyCancellationToken();
    }
    animator.Play(stateNameHash);
    // Returning here also keeps a zero duration out of the division in DriveMotionTime.
    if (duration <= 0.0f) {
        animator.SetFloat(motionTimeHash, 1.0f);
        return engine::Task<>::CompletedTask();
    }
    animator.SetFloat(motionTimeHash, 0.0f);
    return DriveMotionTime(engine::Ref<engine::Animator>(animator), motionTimeHash, duration,
                           cancellationToken);
}

}  // namespace framework
