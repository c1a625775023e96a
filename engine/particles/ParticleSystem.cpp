/*
 * Simulates particles held in one vector, together with a clock for the current cycle and a random
 * state. Each frame Update passes the frame time to Simulate, which ages and moves the existing
 * particles first, then walks the cycle clock and lets EmitOver turn each stretch of it into Emit
 * calls. Play resets the clock, the rate's carry and the seed. With a fixed seed the order of
 * NextFloat calls decides the result, so adding or moving a draw changes every later particle.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// A cycle shorter than this still advances, so a zero duration cannot spin a frame forever.
constexpr float kMinDuration = 1e-3f;
// Caps the cycles one step may run through; frame time still left after the last of them is
// dropped.
constexpr int kMaxCyclesPerStep = 64;

}  // namespace

float ParticleSystem::NextFloat() {
    // xorshift32, one generator per system so systems do not disturb each other's sequences.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

float ParticleSystem::Pick(ParticleRange range) {
    // A constant range draws no random number.
    return range.Min == range.Max ? range.Min : range.Min + (range.Max - range.Min) * NextFloat();
}

void ParticleSystem::Start() {
    if (main_.PlayOnAwake && !everPlayed_) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
    everPlayed_ = true;
    if (playing_) {
        return;
    }
    playing_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    std::uint32_t seed =
        main_.UseAutoRandomSeed ? static_cast<std::uint32_t>(Random::Range(1, 0x7fffffff)) : main_.RandomSeed;
    // xorshift never leaves a state of 0, so a zero seed is replaced.
    random_ = seed != 0 ? seed : 0x9e3779b9u;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        particles_.clear();
    }
}

void ParticleSystem::Emit(int count) {
    // Particles over the limit are dropped, not emitted later.
    for (int i = 0; i < count && ParticleCount() < main_.MaxParticles; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    Particle p;
    // The square root spreads points evenly by area: a draw of 0.25 gives half the radius, and
    // that inner disc holds a quarter of the area.
    float radius = shape_.Radius > 0.0f ? shape_.Radius * std::sqrt(NextFloat()) : 0.0f;
    float spot = NextFloat() * 2.0f * Mathf::PI;
    float angle = (shape_.DirectionDegrees + (NextFloat() - 0.5f) * shape_.ArcDegrees) * Mathf::Deg2Rad;
    Vector3 offset{radius * std::cos(spot), radius * std::sin(spot), 0.0f};
    Vector3 velocity = Vector3{std::cos(angle), std::sin(angle), 0.0f} * Pick(main_.StartSpeed);
    if (main_.SimulationSpace == ParticleSimulationSpace::World) {
        const Transform& transform = GetTransform();
        p.Position = transform.TransformPoint(offset);
        p.Velocity = transform.TransformDirection(velocity);
    } else {
        p.Position = offset;
        p.Velocity = velocity;
    }
    p.Lifetime = std::max(Pick(main_.StartLifetime), 0.0f);
    p.Size = Pick(main_.StartSize);
    if (!main_.StartColorChoices.empty()) {
        auto index =
            static_cast<std::size_t>(NextFloat() * static_cast<float>(main_.StartColorChoices.size()));
        p.StartColor = main_.StartColorChoices[std::min(index, main_.StartColorChoices.size() - 1)];
    } else {
        p.StartColor = main_.StartColor;
    }
    p.CurrentColor =
        colorOverLifetime_.Enabled ? p.StartColor * colorOverLifetime_.Color.Evaluate(0.0f) : p.StartColor;
    particles_.push_back(p);
}

void ParticleSystem::EmitOver(float from, float to, bool includeEnd) {
    for (const ParticleBurst& burst : emission_.Bursts) {
        // The end is left out so that a burst on the border of two steps fires once, in the later
        // one. At a cycle's end no later step starts there, so the end is included.
        if (burst.Time >= from && (burst.Time < to || (includeEnd && burst.Time == to))) {
            Emit(burst.Count);
        }
    }
    if (emission_.RateOverTime > 0.0f) {
        // At 10 per second a step of 0.25 s owes 2.5: two are emitted and 0.5 waits for the next
        // step.
        rateCarry_ += emission_.RateOverTime * (to - from);
        auto count = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(count);
        Emit(count);
    }
}

void ParticleSystem::Simulate(float deltaSeconds) {
    float dt = std::isfinite(deltaSeconds) ? std::max(deltaSeconds, 0.0f) : 0.0f;
    std::erase_if(particles_, [dt](Particle& p) {
        p.Age += dt;
        return p.Age >= p.Lifetime;
    });
    // Survivors have an age below their lifetime, so the division below never meets a zero
    // lifetime.
    float fall = main_.GravityModifier * kGravity * dt;
    for (Particle& p : particles_) {
        p.Velocity.y -= fall;
        p.Position += p.Velocity * dt;
        if (colorOverLifetime_.Enabled) {
            p.CurrentColor = p.StartColor * colorOverLifetime_.Color.Evaluate(p.Age / p.Lifetime);
        }
    }
    // A stopped system still ages and moves the particles it has.
    if (!playing_) {
        return;
    }
    float duration = std::max(main_.Duration, kMinDuration);
    float left = dt;
    // A long frame may finish a cycle and go on into the next ones.
    for (int cycle = 0; cycle < kMaxCyclesPerStep && playing_; ++cycle) {
        // With a duration of 5, time_ at 4.9 and a step of 0.3, this pass covers 4.9 to 5 and the
        // next one 0 to 0.2.
        float end = std::min(time_ + left, duration);
        bool cycleEnds = end >= duration;
        EmitOver(time_, end, cycleEnds);
        left -= end - time_;
        time_ = end;
        if (!cycleEnds) {
            break;
        }
        if (!main_.Looping) {
            playing_ = false;
            break;
        }
        time_ = 0.0f;
        if (left <= 0.0f) {
            break;
        }
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return main_.SimulationSpace == ParticleSimulationSpace::Local
               ? GetTransform().TransformPoint(particle.Position)
               : particle.Position;
}

}  // namespace engine
