#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
namespace {

constexpr double kFrame = 0.25;  // exact in binary, so lifetimes end on whole frames

class ParticleSystemTest : public ::testing::Test {
protected:
    // A system that emits only what a test asks for, from a fixed seed.
    ParticleSystem& MakeSystem(const char* name = "Effect") {
        auto& system = GameObject::Create(name).AddComponent<ParticleSystem>();
        system.Emission().RateOverTime = 0.0f;
        system.Main().UseAutoRandomSeed = false;
        system.Main().RandomSeed = 7;
        return system;
    }
    void Step(int frames = 1) { player.StepFrames(frames, kFrame); }

    Player player;
};

TEST_F(ParticleSystemTest, BurstParticlesLiveTheirLifetimeAndTheSystemEnds) {
    ParticleSystem& system = MakeSystem();
    system.Main().Duration = 1.0f;
    system.Main().Looping = false;
    system.Main().StartLifetime = {0.5f, 1.0f};
    system.Emission().Bursts = {{0.0f, 20}, {0.5f, 5}};
    EXPECT_EQ(system.Main().Duration + system.Main().StartLifetime.Max, 2.0f);

    std::vector<int> counts;
    std::vector<bool> playing;
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        counts.push_back(system.ParticleCount());
        playing.push_back(system.IsPlaying());
        for (const Particle& p : system.Particles()) {
            ASSERT_LT(p.Age, p.Lifetime);
            ASSERT_GE(p.Lifetime, 0.5f);
            ASSERT_LE(p.Lifetime, 1.0f);
        }
    }
    // Played on its first frame; the first burst goes at 0 s, the second in the third frame.
    EXPECT_EQ(counts[0], 20);
    EXPECT_EQ(counts[1], 20);  // none lives less than 0.5 s
    EXPECT_EQ(counts[2], 25);
    EXPECT_TRUE(playing[2]);
    EXPECT_FALSE(playing[3]);  // the one-second cycle ended with the fourth frame
    EXPECT_LE(counts[4], 5);   // the first burst has lived its longest lifetime
    EXPECT_EQ(counts[6], 0);   // the last burst is gone one second after it came
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, RateEmissionAndLoopingCycles) {
    ParticleSystem& system = MakeSystem();
    system.Main().Duration = 1.0f;
    system.Main().StartLifetime = 10.0f;
    system.Main().MaxParticles = 30;
    system.Emission().RateOverTime = 6.0f;  // 1.5 a frame: the fraction carries over
    system.Emission().Bursts = {{0.0f, 3}};

    std::vector<int> counts;
    for (int frame = 0; frame < 8; ++frame) {
        Step();
        counts.push_back(system.ParticleCount());
    }
    // Each one-second cycle: its burst of 3 and 6 by the rate.
    EXPECT_EQ(counts, (std::vector<int>{4, 6, 7, 9, 13, 15, 16, 18}));
    Step(4);
    EXPECT_EQ(system.ParticleCount(), 27);
    Step(4);
    EXPECT_EQ(system.ParticleCount(), 30);  // capped
    EXPECT_TRUE(system.IsPlaying());

    // A frame longer than a cycle runs every cycle in it.
    ParticleSystem& quick = MakeSystem("Quick");
    quick.Main().Duration = 0.1f;
    quick.Emission().Bursts = {{0.0f, 1}};
    Step();
    EXPECT_EQ(quick.ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, MotionGravitySizeAndColours) {
    ParticleSystem& system = MakeSystem();
    system.Main().StartSpeed = 2.0f;
    system.Main().StartLifetime = 4.0f;
    system.Main().StartSize = {0.5f, 0.75f};
    system.Main().GravityModifier = 1.0f;
    system.Main().StartColorChoices = {Color::Red(), Color::Blue()};
    system.Shape().DirectionDegrees = 0.0f;
    system.Shape().ArcDegrees = 0.0f;  // straight along +x
    system.ColorOverLifetime().Enabled = true;
    system.ColorOverLifetime().Color.SetKeys({{Color::White(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    system.Emission().Bursts = {{0.0f, 40}};
    Step(3);
    int red = 0;
    for (const Particle& p : system.Particles()) {
        // Two steps of semi-implicit Euler: velocity first, then position.
        float v1 = -9.81f * 0.25f;
        float v2 = 2 * v1;
        EXPECT_NEAR(p.Position.x, 2.0f * 0.5f, 1e-5f);
        EXPECT_NEAR(p.Position.y, (v1 + v2) * 0.25f, 1e-5f);
        EXPECT_NEAR(p.Velocity.y, v2, 1e-5f);
        EXPECT_GE(p.Size, 0.5f);
        EXPECT_LE(p.Size, 0.75f);
        ASSERT_TRUE(p.StartColor == Color::Red() || p.StartColor == Color::Blue());
        red += p.StartColor == Color::Red();
        EXPECT_NEAR(p.CurrentColor.a, 1.0f - 0.5f / 4.0f, 1e-5f);  // an eighth of the way
        EXPECT_EQ(p.CurrentColor.r, p.StartColor.r);
    }
    EXPECT_GT(red, 0);
    EXPECT_LT(red, 40);
}

TEST_F(ParticleSystemTest, FixedSeedsRepeatAndSystemsDoNotShareTheirSequence) {
    auto positions = [](const ParticleSystem& s) {
        std::vector<float> out;
        for (const Particle& p : s.Particles()) {
            out.push_back(p.Position.x);
            out.push_back(p.Position.y);
            out.push_back(p.Lifetime);
        }
        return out;
    };
    auto configure = [](ParticleSystem& s, std::uint32_t seed) {
        s.Main().RandomSeed = seed;
        s.Main().StartLifetime = {1.0f, 3.0f};
        s.Main().StartSpeed = {1.0f, 4.0f};
        s.Shape().Radius = 2.0f;
        s.Emission().Bursts = {{0.0f, 10}};
    };
    ParticleSystem& a = MakeSystem("A");
    ParticleSystem& b = MakeSystem("B");
    ParticleSystem& c = MakeSystem("C");
    configure(a, 11);
    configure(b, 11);
    configure(c, 12);
    Step(3);
    EXPECT_EQ(positions(a), positions(b));
    EXPECT_NE(positions(a), positions(c));

    // Played again from a stop, a fixed seed gives the same particles again.
    std::vector<float> first = positions(a);
    a.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(a.ParticleCount(), 0);
    a.Play();
    Step(3);
    EXPECT_EQ(positions(a), first);
}

TEST_F(ParticleSystemTest, PlayStopAndPlayOnAwake) {
    ParticleSystem& idle = MakeSystem("Idle");
    idle.Main().PlayOnAwake = false;
    idle.Emission().RateOverTime = 8.0f;
    ParticleSystem& awake = MakeSystem("Awake");
    awake.Emission().RateOverTime = 8.0f;
    Step(2);
    EXPECT_EQ(idle.ParticleCount(), 0);
    EXPECT_FALSE(idle.IsPlaying());
    EXPECT_EQ(awake.ParticleCount(), 4);

    // Stopping ends the emission; what was emitted lives on.
    awake.Stop();
    Step(2);
    EXPECT_EQ(awake.ParticleCount(), 4);
    EXPECT_FALSE(awake.IsPlaying());
    EXPECT_TRUE(awake.IsAlive());

    idle.Play();
    idle.Play();  // a second Play while playing changes nothing
    Step();
    EXPECT_EQ(idle.ParticleCount(), 2);
    EXPECT_EQ(idle.CycleTime(), 0.25f);
    idle.Emit(5);
    EXPECT_EQ(idle.ParticleCount(), 7);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldOnesStay) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleSystem& system = MakeSystem();
        system.Main().SimulationSpace = space;
        system.Main().StartSpeed = 0.0f;
        system.Emission().Bursts = {{0.0f, 1}};
        system.GetTransform().SetPosition({5, 5, 0});
        Step();
        ASSERT_EQ(system.ParticleCount(), 1);
        EXPECT_EQ(system.WorldPosition(system.Particles()[0]), Vector3(5, 5, 0));
        system.GetTransform().SetPosition({-1, 2, 0});
        Vector3 expected = space == ParticleSimulationSpace::Local ? Vector3(-1, 2, 0) : Vector3(5, 5, 0);
        EXPECT_EQ(system.WorldPosition(system.Particles()[0]), expected);
    }
}

}  // namespace
}  // namespace engine
