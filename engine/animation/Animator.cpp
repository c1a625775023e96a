/*
 * Drives one motion at a time by calling it with a normalized time. Names are turned into hashes,
 * and states and parameters are found by scanning short vectors for them. Play selects a state by
 * its index and samples it; from then on LateUpdate advances the time and samples again each
 * frame. For a state tied to a parameter, Sample takes the time from that parameter instead, so
 * SetFloat moves it. States and parameters must be added before Play or SetFloat refers to them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Table for the bit-reflected CRC-32, one entry per byte value. For 128, seven shifts bring the
// set bit down to 1 and the eighth step yields the polynomial itself, 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr auto kCrcTable = MakeCrcTable();

}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : name) {
        crc = kCrcTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    }
    // Hashes with the top bit set come out negative: "123456789" gives 0xCBF43926, which is
    // -873187034.
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

void Animator::AddState(std::string name, Motion motion, float length, bool loop) {
    // A length of zero or less becomes 1, because LateUpdate divides by it.
    Add({StringToHash(name), std::move(motion), length > 0.0f ? length : 1.0f, loop, 0});
}

void Animator::AddMotionTimeState(std::string name, Motion motion, std::string_view motionTimeParameter) {
    AddParameter(motionTimeParameter);
    Add({StringToHash(name), std::move(motion), 1.0f, false, StringToHash(motionTimeParameter)});
}

// A state with a known hash is replaced in place, so current_ keeps pointing at the same name, and
// a state that is playing uses its new motion from the next sample.
void Animator::Add(StateEntry entry) {
    auto existing =
        std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s.hash == entry.hash; });
    if (existing != states_.end()) {
        *existing = std::move(entry);
    } else {
        states_.push_back(std::move(entry));
    }
}

void Animator::AddParameter(std::string_view name, float value) {
    int hash = StringToHash(name);
    // A parameter that already exists keeps its value, so several states can share one without
    // resetting it.
    if (!HasParameter(hash)) {
        parameters_.push_back({hash, std::string(name), value});
    }
}

bool Animator::HasState(int stateNameHash) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const auto& s) { return s.hash == stateNameHash; });
}

bool Animator::HasParameter(int nameHash) const {
    return FindParameter(nameHash) != nullptr;
}

const Animator::Parameter* Animator::FindParameter(int hash) const {
    for (const auto& p : parameters_) {
        if (p.hash == hash) {
            return &p;
        }
    }
    return nullptr;
}

void Animator::Play(int stateNameHash, float normalizedTime) {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].hash == stateNameHash) {
            current_ = static_cast<int>(i);
            normalizedTime_ = Mathf::Clamp01(normalizedTime);
            Sample();
            return;
        }
    }
    Log::Warning("Failed to play animator state '" + std::to_string(stateNameHash) + "': no such state",
                 GetGameObject().Name());
}

void Animator::SetFloat(int nameHash, float value) {
    for (auto& p : parameters_) {
        if (p.hash == nameHash) {
            p.value = value;
            return;
        }
    }
    Log::Warning("Failed to set animator parameter '" + std::to_string(nameHash) + "': no such parameter",
                 GetGameObject().Name());
}

// An unknown parameter reads as 0 without the warning that SetFloat logs.
float Animator::GetFloat(int nameHash) const {
    const Parameter* p = FindParameter(nameHash);
    return p ? p->value : 0.0f;
}

void Animator::LateUpdate() {
    if (current_ < 0) {
        return;
    }
    const StateEntry& entry = states_[current_];
    if (entry.motionTimeHash == 0) {
        // With length 2, speed 1 and a 0.5 s frame, 0.9 moves to 1.15: a looping state wraps to
        // 0.15, others hold at 1.
        float next = normalizedTime_ + Time::DeltaTime() * speed_ / entry.length;
        normalizedTime_ = entry.loop ? Mathf::Repeat(next, 1.0f) : Mathf::Clamp01(next);
    }
    Sample();
}

// Needs a current state; Play sets one first and LateUpdate returns early without one. For a
// parameter-driven state this overwrites the time that was passed to Play.
void Animator::Sample() {
    const StateEntry& entry = states_[current_];
    if (entry.motionTimeHash != 0) {
        normalizedTime_ = Mathf::Clamp01(GetFloat(entry.motionTimeHash));
    }
    if (entry.motion) {
        entry.motion(normalizedTime_);
    }
}

}  // namespace engine
