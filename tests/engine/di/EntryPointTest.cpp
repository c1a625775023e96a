// Entry points: initialize at build, start on the first frame, tick and late tick each frame, and
// nothing after the scope is disposed.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"

using namespace engine;

namespace {

// Builds small containers whose entry points write each hook call into one shared journal, then
// compares that journal with the exact sequence expected. Building a container runs the Initialize
// hooks at once, while Start, Tick and LateTick wait until the fixture's Player steps a frame. The
// journal is global to these tests, so the fixture empties it before each one, and some tests
// clear it again midway to look at a single phase.
std::vector<std::string> journal;

// The character makes Point<'A'> and Point<'B'> two distinct types, so both can be registered side
// by side and told apart in the journal.
template <char Name>
struct Point : IInitializable, IStartable, ITickable, ILateTickable, IDisposable {
    void Initialize() override { journal.push_back(std::string("init ") + Name); }
    void Start() override { journal.push_back(std::string("start ") + Name); }
    void Tick() override { journal.push_back(std::string("tick ") + Name); }
    void LateTick() override { journal.push_back(std::string("late ") + Name); }
    void Dispose() override { journal.push_back(std::string("dispose ") + Name); }
};

struct OnlyTicks : ITickable {
    void Tick() override {
        journal.push_back("tick T");
        throw std::runtime_error("tick failed");
    }
};

// Ends the scope it belongs to from inside its tick.
struct Ender : ITickable {
    using Inject = engine::Inject<IObjectResolver>;
    explicit Ender(std::shared_ptr<IObjectResolver> r) : resolver(std::move(r)) {}
    void Tick() override {
        journal.push_back("tick E");
        // A cast to a reference throws std::bad_cast if the resolver is not a Container, so a
        // wrong type cannot pass unnoticed as a null would.
        dynamic_cast<Container&>(*resolver).Dispose();
    }
    std::shared_ptr<IObjectResolver> resolver;
};

class EntryPointTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void StepFrames(int frames) { player_.StepFrames(frames); }

private:
    Player player_;
};

TEST_F(EntryPointTest, RunsHooksInRegistrationOrderOnTheFrameLoop) {
    ContainerBuilder builder;
    builder.RegisterEntryPoint<Point<'B'>>();
    builder.RegisterEntryPoint<Point<'A'>>(Lifetime::Scoped);
    builder.RegisterBuildCallback([](IObjectResolver&) { journal.push_back("callback"); });
    auto root = builder.Build();
    // The callback comes first although it was registered last. B precedes A because registration
    // order counts, whatever the name or lifetime.
    EXPECT_EQ(journal, (std::vector<std::string>{"callback", "init B", "init A"}));

    journal.clear();
    StepFrames(2);
    // Each phase finishes for all points before the next begins. Two frames give 2 starts, then
    // twice 2 ticks and 2 late ticks, 10 entries in all.
    EXPECT_EQ(journal, (std::vector<std::string>{"start B", "start A", "tick B", "tick A", "late B", "late A",
                                                 "tick B", "tick A", "late B", "late A"}));

    journal.clear();
    root->Dispose();
    StepFrames(1);
    // Disposal runs in reverse order of registration, and the frame stepped afterwards adds
    // nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose A", "dispose B"}));
}

TEST_F(EntryPointTest, EntryPointsAreTheSameObjectsTheScopeServes) {
    ContainerBuilder builder;
    builder.RegisterEntryPoint<Point<'A'>>().AsSelf();
    auto root = builder.Build();
    auto served = root->Resolve<Point<'A'>>();
    // Point has several bases, so both sides are compared as ITickable pointers to the same base
    // subobject.
    EXPECT_EQ(static_cast<ITickable*>(served.get()), root->Resolve<ITickable>().get());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "init A"), 1);
}

TEST_F(EntryPointTest, AFailingTickIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    ContainerBuilder builder;
    builder.RegisterEntryPoint<OnlyTicks>();
    builder.RegisterEntryPoint<Point<'A'>>();
    auto root = builder.Build();
    StepFrames(2);
    // The failing entry point is registered first, so it throws ahead of A in both frames.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick A"), 2);
    EXPECT_TRUE(log.Contains(LogType::Exception, "tick failed"));
}

TEST_F(EntryPointTest, ATickMayEndItsOwnScope) {
    ContainerBuilder builder;
    builder.RegisterEntryPoint<Ender>();
    builder.RegisterEntryPoint<Point<'A'>>();
    auto root = builder.Build();
    journal.clear();
    StepFrames(2);
    // Start A had already run when E ticked. The disposal then cancels A's tick and late tick
    // within that same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"start A", "tick E", "dispose A"}));
}

TEST_F(EntryPointTest, ChildScopeRunsOnlyItsOwnEntryPoints) {
    ContainerBuilder builder;
    builder.RegisterEntryPoint<Point<'A'>>();
    auto root = builder.Build();
    auto child = root->CreateScope([](ContainerBuilder& b) { b.RegisterEntryPoint<Point<'B'>>(); });
    EXPECT_EQ(journal, (std::vector<std::string>{"init A", "init B"}));
    journal.clear();
    child->Dispose();
    StepFrames(1);
    // The child ends before any frame, so B never starts, while the root's A goes through its full
    // first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose B", "start A", "tick A", "late A"}));
}

TEST_F(EntryPointTest, AFailedBuildDisposesWhatItMadeAndPropagates) {
    struct Failing : IInitializable {
        void Initialize() override { throw std::runtime_error("init failed"); }
    };
    ContainerBuilder builder;
    builder.RegisterEntryPoint<Point<'A'>>();
    builder.RegisterEntryPoint<Failing>();
    EXPECT_THROW(builder.Build(), std::runtime_error);
    // A was initialized before the failure, so it is disposed again before the exception reaches
    // the caller.
    EXPECT_EQ(journal, (std::vector<std::string>{"init A", "dispose A"}));
    StepFrames(1);
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
