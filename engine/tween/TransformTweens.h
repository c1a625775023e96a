// Tweens of a transform: position, rotation and scale, and the motion shapes (jump, punch,
// shake). Each tween has the transform as its target (so it can be found with the *Target
// controls) and ends itself once the transform's object is gone, without touching it.
#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TransformTweens {
public:
    // With `snapping` every value is rounded to whole units.
    static Tween Move(Transform& transform, Vector3 end, float duration, bool snapping = false);
    static Tween MoveLocal(Transform& transform, Vector3 end, float duration, bool snapping = false);

    // To Euler angles `end` (degrees) in world or local space; the add modes add `end` to the
    // start rotation instead.
    static Tween Rotate(Transform& transform, Vector3 end, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween RotateLocal(Transform& transform, Vector3 end, float duration,
                             RotateMode mode = RotateMode::Fast);

    static Tween ScaleLocal(Transform& transform, Vector3 end, float duration);
    static Tween ScaleLocal(Transform& transform, float end, float duration) {
        return ScaleLocal(transform, Vector3{end, end, end}, duration);
    }

    // Moves to `end` in `count` hops of height `power` (world up, or the parent's up for the local
    // form), the hops following the tween's ease like the move.
    static Tween Jump(Transform& transform, Vector3 end, float power, int count, float duration,
                      bool snapping = false);
    static Tween JumpLocal(Transform& transform, Vector3 end, float power, int count, float duration,
                           bool snapping = false);

    // Swing from the start towards start + `punch` and back, `vibrato` times, the swings past the
    // start reaching `elasticity` (0 to 1) of the forward swing; ends at the start.
    static Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f, bool snapping = false);
    // Punches the local Euler angles.
    static Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

    // Shakes the local scale by up to `strength` per axis in `vibrato` shakes, each turned from
    // the reverse of the one before by up to `randomness` degrees, shrinking towards the end when
    // `fadeOut`; ends at the start scale.
    static Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true,
                            ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tween ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true,
                            ShakeRandomnessMode mode = ShakeRandomnessMode::Full) {
        return ShakeScale(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                          fadeOut, mode);
    }
};

}  // namespace engine
