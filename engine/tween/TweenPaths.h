// The shapes of the motion tweens (punch, jump, shake) as plain functions of the eased progress,
// shared by the shortcuts of every value type.
#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenPaths {
public:
    // Factor of the punch amount at progress `t`: `vibrato` swings towards the amount and back
    // past the start by `elasticity` of the swing, shrinking to 0 at the end.
    static float Punch(float t, int vibrato, float elasticity);

    // Height factor (0 to 1) of `count` hops at progress `t`: 1 at the top of each hop.
    static float Hop(float t, int count);

    // The points a shake passes through: `vibrato` offsets up to `strength` per axis, each turned
    // from the reverse of the one before by up to `randomness` degrees, shrinking when `fadeOut`;
    // the path ends at the zero offset. Random numbers come from engine::Random.
    static std::vector<Vector3> ShakeOffsets(Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                             ShakeRandomnessMode mode);
    // The offset at progress `t` along `offsets`, starting and ending at zero.
    static Vector3 AlongOffsets(const std::vector<Vector3>& offsets, float t);
};

}  // namespace engine
