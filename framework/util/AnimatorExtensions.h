// Plays an animator state whose progress follows a float parameter, driving that parameter from 0
// to 1 over a duration of scaled game time (so it stops while the time scale is 0).
#pragma once

#include "engine/animation/Animator.h"
#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"

namespace framework {

class AnimatorExtensions {
public:
    // The motion-time parameter used by the first form.
    static int MotionTimeHash();

    // Without a token, the animator's destruction ends the play. Cancellation completes the task
    // normally and leaves the parameter at its last value. A duration of 0 or less jumps to 1.
    static engine::Task<> PlayStateAsync(engine::Animator& animator, int stateNameHash, float duration,
                                         engine::CancellationToken cancellationToken = {});
    static engine::Task<> PlayStateAsync(engine::Animator& animator, int stateNameHash, int motionTimeHash,
                                         float duration, engine::CancellationToken cancellationToken = {});
};

}  // namespace framework
