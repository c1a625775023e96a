// A small state animator. A controller is a set of named states, each a motion that is sampled at
// a normalized time in [0, 1], plus float parameters addressed by the hash of their names. A state
// either plays through its length with scaled time, or, when it names a motion-time parameter,
// shows whatever normalized time that parameter holds (code drives the parameter). States are
// sampled after all updates of a frame, in the component's late update.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
    ENGINE_TYPE_NAME(Animator)

public:
    using Motion = std::function<void(float normalizedTime)>;

    // The hash states and parameters are addressed by: CRC-32 of the UTF-8 name, as a signed int.
    static int StringToHash(std::string_view name);

    // A state that plays through `length` seconds of scaled time (again and again with `loop`).
    void AddState(std::string name, Motion motion, float length = 1.0f, bool loop = false);
    // A state that shows the normalized time held by the float parameter `motionTimeParameter`.
    void AddMotionTimeState(std::string name, Motion motion, std::string_view motionTimeParameter);
    void AddParameter(std::string_view name, float value = 0.0f);
    bool HasState(int stateNameHash) const;
    bool HasParameter(int nameHash) const;

    // Switches to the state and samples it at once; an unknown state logs a warning and is ignored.
    void Play(int stateNameHash, float normalizedTime = 0.0f);
    void SetFloat(int nameHash, float value);
    float GetFloat(int nameHash) const;

    int CurrentStateHash() const { return current_ < 0 ? 0 : states_[current_].hash; }
    float NormalizedTime() const { return normalizedTime_; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

protected:
    void LateUpdate() override;

private:
    struct StateEntry {
        int hash;
        Motion motion;
        float length;
        bool loop;
        int motionTimeHash;  // 0: the state plays by time
    };
    struct Parameter {
        int hash;
        std::string name;
        float value;
    };

    void Add(StateEntry entry);
    void Sample();
    const Parameter* FindParameter(int hash) const;

    std::vector<StateEntry> states_;
    std::vector<Parameter> parameters_;
    int current_ = -1;
    float normalizedTime_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace engine
