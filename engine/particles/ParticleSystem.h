// A particle system component: emits particles by bursts and by a rate over its duration (once or
// looping), gives each a lifetime, speed, size and colour from ranges, moves them under gravity
// and tints them over their life with a gradient. It simulates on the CPU in its Update, with the
// game's scaled frame time, so fixed frame steps give the same particles every run when the
// random seed is fixed. Nothing here draws: the world and canvas renderers read `Particles()` and
// `Renderer()` each frame (sprite, sorting, world or canvas space).
//
// Timing within a frame: particles that exist age first (and die when their age reaches their
// lifetime), then new ones are emitted with age 0 at the emitter, so a burst of lifetime L is
// alive during the L seconds of frames after the one that emitted it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Gradient.h"

namespace engine {

class Sprite;

// A value picked uniformly between Min and Max (a constant when they are equal).
struct ParticleRange {
    float Min = 0.0f;
    float Max = 0.0f;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float constant)
        : Min(constant), Max(constant) {}  // NOLINT: a constant reads as one
    constexpr ParticleRange(float min, float max) : Min(min), Max(max) {}
};

struct ParticleBurst {
    float Time = 0.0f;  // seconds into each cycle
    int Count = 0;
};

// Where particles live once emitted: relative to the emitter (they follow it) or in the world
// (they stay where they were emitted). For a canvas system "world" is the canvas's space.
enum class ParticleSimulationSpace { Local, World };
enum class ParticleRenderSpace { World, Canvas };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleMainModule {
    float Duration = 5.0f;  // seconds of one emission cycle
    bool Looping = true;
    ParticleRange StartLifetime{5.0f};
    ParticleRange StartSpeed{5.0f};
    ParticleRange StartSize{1.0f};
    Color StartColor = Color::White();
    // When not empty, each particle takes one of these instead of StartColor.
    std::vector<Color> StartColorChoices;
    // Multiplies 9.81 units/s² pulling towards -y of the simulation space.
    float GravityModifier = 0.0f;
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    int MaxParticles = 1000;
    // Starts playing at the component's Start.
    bool PlayOnAwake = true;
    // With a fixed seed every Play from a stop gives the same particles.
    bool UseAutoRandomSeed = true;
    std::uint32_t RandomSeed = 0;
};

struct ParticleEmissionModule {
    float RateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> Bursts;
};

// Emission from a disc: start points uniform within Radius, directions uniform within an arc of
// ArcDegrees centred on DirectionDegrees (0 = +x, 90 = +y) in the emitter's xy plane.
struct ParticleShapeModule {
    float Radius = 0.0f;
    float DirectionDegrees = 90.0f;
    float ArcDegrees = 360.0f;
};

struct ParticleColorOverLifetime {
    bool Enabled = false;
    Gradient Color;  // multiplies the start colour by the particle's age / lifetime
};

struct ParticleRendererSettings {
    ParticleRenderSpace Space = ParticleRenderSpace::World;
    std::string SpriteKey;                              // content key of the particle sprite
    std::shared_ptr<const engine::Sprite> SpriteAsset;  // set once loaded; null draws a square
    int SortingLayer = 0;
    int SortingOrder = 0;
};

struct Particle {
    Vector3 Position;  // in the simulation space
    Vector3 Velocity;
    float Size = 1.0f;
    Color StartColor = Color::White();
    Color CurrentColor = Color::White();
    float Lifetime = 1.0f;
    float Age = 0.0f;
};

class ParticleSystem : public ListedWhileEnabled<ParticleSystem> {
public:
    ParticleMainModule& Main() { return main_; }
    const ParticleMainModule& Main() const { return main_; }
    ParticleEmissionModule& Emission() { return emission_; }
    ParticleShapeModule& Shape() { return shape_; }
    ParticleColorOverLifetime& ColorOverLifetime() { return colorOverLifetime_; }
    ParticleRendererSettings& Renderer() { return renderer_; }
    const ParticleRendererSettings& Renderer() const { return renderer_; }

    // Starts a new cycle from time 0 unless already playing.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not (up to MaxParticles).
    void Emit(int count);
    // Emitting: played and not stopped, and a non-looping cycle not yet over.
    bool IsPlaying() const { return playing_; }
    // Playing or with particles left.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float CycleTime() const { return time_; }

    const std::vector<Particle>& Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    Vector3 WorldPosition(const Particle& particle) const;

    // One simulation step; Update calls it with the frame's scaled time.
    void Simulate(float deltaSeconds);

protected:
    void Start() override;
    void Update() override;

private:
    float NextFloat();
    float Pick(ParticleRange range);
    void EmitOne();
    void EmitOver(float from, float to, bool includeEnd);

    ParticleMainModule main_;
    ParticleEmissionModule emission_;
    ParticleShapeModule shape_;
    ParticleColorOverLifetime colorOverLifetime_;
    ParticleRendererSettings renderer_;
    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool everPlayed_ = false;
    std::uint32_t random_ = 1;
};

}  // namespace engine
