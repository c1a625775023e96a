/*
 * Builds tweens that move, turn, scale, punch or shake a transform. A public method picks a
 * property and a blend function, and Make joins them into a tween that reaches the transform
 * through its object's Ref. The blend function gets the start value, the end value and the eased
 * progress, and returns what is written. Data that is known only when the tween starts is filled
 * in by an onStartup hook and shared with the blend function through a shared_ptr.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPaths.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Reads and writes one property of a transform through its object's Ref, so a tween that outlives
// the object neither reads nor writes freed memory.
template <class T>
struct Property {
    using Read = T (Transform::*)() const;
    using Write = void (Transform::*)(T);
    // Member pointers let one Make serve every property; they are applied to the transform looked
    // up at the time of the call.
    Read read;
    Write write;
};

const Property<Vector3> kPosition{&Transform::Position, &Transform::SetPosition};
const Property<Vector3> kLocalPosition{&Transform::LocalPosition, &Transform::SetLocalPosition};
const Property<Vector3> kLocalScale{&Transform::LocalScale, &Transform::SetLocalScale};
const Property<Vector3> kLocalEuler{&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles};
const Property<Quaternion> kRotation{&Transform::Rotation, &Transform::SetRotation};
const Property<Quaternion> kLocalRotation{&Transform::LocalRotation, &Transform::SetLocalRotation};

// The getter, the setter and the alive check each hold their own copy of the Ref, so none of them
// depends on the `transform` reference after this returns.
template <class T>
Tween Make(Transform& transform, Property<T> property, T end, float duration, Tweens::Lerp<T> lerp) {
    Ref<GameObject> owner(transform.GetGameObject());
    Tween tween = Tweens::To<T>(
        [owner, property]() -> T {
            GameObject* o = owner.Get();
            // The getter has to return something even when the object is gone; the setter then
            // drops the write.
            return o ? (o->GetTransform().*property.read)() : T{};
        },
        [owner, property](const T& value) {
            if (GameObject* o = owner.Get()) {
                (o->GetTransform().*property.write)(value);
            }
        },
        std::move(end), duration, std::move(lerp));
    tween.SetTarget(&transform);
    // Turns false as soon as the object is being destroyed, even while the Ref still reaches it.
    tween.Core()->targetAlive = [owner] {
        GameObject* o = owner.Get();
        return o != nullptr && !o->IsDestroying();
    };
    return tween;
}

Vector3 Snap(Vector3 v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
}

// The blend must not clamp: from 0 to 10, an overshooting t of 1.1 has to give 11, and the second
// Incremental loop runs on from 10 to 20. Snapping rounds only the written value, so rounding
// errors do not add up.
Tweens::Lerp<Vector3> Line(bool snapping) {
    return [snapping](const Vector3& a, const Vector3& b, float t) {
        Vector3 v = Vector3::LerpUnclamped(a, b, t);
        return snapping ? Snap(v) : v;
    };
}

// The tween's end value arrives here as `amount`, an offset from the start and not a place to
// reach. With start 5, amount 2 and a punch factor of 0.5 the result is 6.
Tweens::Lerp<Vector3> Punch(int vibrato, float elasticity, bool snapping) {
    return [vibrato, elasticity, snapping](const Vector3& start, const Vector3& amount, float t) {
        Vector3 v = start + amount * TweenPaths::Punch(t, vibrato, elasticity);
        return snapping ? Snap(v) : v;
    };
}

// The hop is added to the straight line from a to b, so a jump can end higher or lower than it
// began. Halfway from height 0 to 2, with power 3 and a hop factor of 1, the height is 1 + 3 = 4.
Tweens::Lerp<Vector3> JumpPath(float power, int count, bool snapping) {
    return [power, count, snapping](const Vector3& a, const Vector3& b, float t) {
        Vector3 v = Vector3::LerpUnclamped(a, b, t) + Vector3::Up() * (power * TweenPaths::Hop(t, count));
        return snapping ? Snap(v) : v;
    };
}

// The rotation modes. FastBeyond360 works on the start's Euler angles, taken when it starts.
Tween MakeRotation(Transform& transform, Property<Quaternion> property, Vector3 end, float duration,
                   RotateMode mode) {
    // The blend function is handed over before the start rotation is known, so it shares this
    // vector with the hook that fills it.
    auto from = std::make_shared<Vector3>();
    Tweens::Lerp<Quaternion> lerp;
    switch (mode) {
        case RotateMode::Fast:
            // The shortest arc, never more than half a turn.
            lerp = [](const Quaternion& start, const Quaternion& target, float t) {
                return Quaternion::SlerpUnclamped(start, target, t);
            };
            break;
        case RotateMode::FastBeyond360:
            lerp = [from, end](const Quaternion&, const Quaternion&, float t) {
                // Blending angles keeps whole turns: from 0 to 720 degrees, t = 0.5 gives 360. As
                // a quaternion, 720 degrees equals no turn at all.
                return Quaternion::Euler(*from + (end - *from) * t);
            };
            break;
        case RotateMode::WorldAxisAdd:
            lerp = [end](const Quaternion& start, const Quaternion&, float t) {
                // The added turn stands on the left, so it acts about fixed axes, which for
                // RotateLocal are the parent's. The angles are scaled by t before they become a
                // quaternion, so turns of more than 360 degrees are kept.
                return Quaternion::Euler(end * t) * start;
            };
            break;
        case RotateMode::LocalAxisAdd:
            lerp = [end](const Quaternion& start, const Quaternion&, float t) {
                // On the right, the same turn acts about the object's own axes as they were at the
                // start.
                return start * Quaternion::Euler(end * t);
            };
            break;
    }
    // Only Fast uses this quaternion target; the other modes ignore it and read the captured
    // angles.
    Tween tween = Make<Quaternion>(transform, property, Quaternion::Euler(end), duration, std::move(lerp));
    if (mode == RotateMode::FastBeyond360) {
        // The unchecked cast holds as long as Tweens::To builds a PropertyTweenCore of the same
        // value type. Its Startup reads the start value and then runs the hook, ahead of the first
        // blend.
        auto& core = static_cast<detail::PropertyTweenCore<Quaternion>&>(*tween.Core());
        core.onStartup = [from](const Quaternion& start) { *from = start.EulerAngles(); };
    }
    return tween;
}

}  // namespace

Tween TransformTweens::Move(Transform& transform, Vector3 end, float duration, bool snapping) {
    return Make(transform, kPosition, end, duration, Line(snapping));
}

Tween TransformTweens::MoveLocal(Transform& transform, Vector3 end, float duration, bool snapping) {
    return Make(transform, kLocalPosition, end, duration, Line(snapping));
}

Tween TransformTweens::Rotate(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    return MakeRotation(transform, kRotation, end, duration, mode);
}

Tween TransformTweens::RotateLocal(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    return MakeRotation(transform, kLocalRotation, end, duration, mode);
}

Tween TransformTweens::ScaleLocal(Transform& transform, Vector3 end, float duration) {
    return Make(transform, kLocalScale, end, duration, Line(false));
}

Tween TransformTweens::Jump(Transform& transform, Vector3 end, float power, int count, float duration,
                            bool snapping) {
    return Make(transform, kPosition, end, duration, JumpPath(power, count, snapping));
}

Tween TransformTweens::JumpLocal(Transform& transform, Vector3 end, float power, int count, float duration,
                                 bool snapping) {
    return Make(transform, kLocalPosition, end, duration, JumpPath(power, count, snapping));
}

Tween TransformTweens::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                                     float elasticity, bool snapping) {
    // Punches the local position, so the punch vector is in the parent's space.
    return Make(transform, kLocalPosition, punch, duration, Punch(vibrato, elasticity, snapping));
}

Tween TransformTweens::PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato,
                                     float elasticity) {
    // Works on Euler angles rather than a quaternion, so the punch is a plain sum of degrees per
    // axis.
    return Make(transform, kLocalEuler, punch, duration, Punch(vibrato, elasticity, false));
}

Tween TransformTweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                                  float elasticity) {
    return Make(transform, kLocalScale, punch, duration, Punch(vibrato, elasticity, false));
}

Tween TransformTweens::ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut, ShakeRandomnessMode mode) {
    auto offsets = std::make_shared<std::vector<Vector3>>();
    // The zero end value only fills the parameter; the shake is the start scale plus an offset
    // read from the shared list.
    Tween tween = Make<Vector3>(transform, kLocalScale, Vector3::Zero(), duration,
                                [offsets](const Vector3& start, const Vector3&, float t) {
                                    // Incremental loops add the loop number to t, and the fraction
                                    // brings it back onto the path: 2.25 reads the offsets at
                                    // 0.25. A t of exactly 1 reads them at 0.
                                    return start + TweenPaths::AlongOffsets(*offsets, t - std::floor(t));
                                });
    auto& core = static_cast<detail::PropertyTweenCore<Vector3>&>(*tween.Core());
    // The offsets are made when the tween starts, not when it is created, and the blend function
    // sees them through the shared list.
    core.onStartup = [offsets, strength, vibrato, randomness, fadeOut, mode](const Vector3&) {
        *offsets = TweenPaths::ShakeOffsets(strength, vibrato, randomness, fadeOut, mode);
    };
    return tween;
}

}  // namespace engine
