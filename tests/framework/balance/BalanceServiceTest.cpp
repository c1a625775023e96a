/*
 * Drives the balance service with hand-operated collaborators, without a player or content.
 * Initialization first awaits a version and then has the loader register its objects; both waits
 * hang on completion sources that the test completes, so it can stop and look between the steps.
 * Continuations run within the completing call, which is why results are checked right after it
 * with no frames stepped. The other tests call Register directly and look at lookup by id and by
 * type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Exceptions.h"
#include "framework/balance/BalanceExtensions.h"
#include "framework/balance/BalanceService.h"

namespace {

using namespace framework;

// Takes its id from the test, so objects of different classes can claim the same id.
class NamedBalance : public IBalanceObject {
    ENGINE_TYPE_NAME(NamedBalance)
public:
    explicit NamedBalance(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }

private:
    std::string id_;
};

class RewardBalance : public NamedBalance {
    ENGINE_TYPE_NAME(RewardBalance)
public:
    RewardBalance() : NamedBalance("RewardBalance") {}
    int steps = 3;
};

class BoosterBalance : public NamedBalance {
    ENGINE_TYPE_NAME(BoosterBalance)
public:
    BoosterBalance() : NamedBalance("BoosterBalance") {}
};

// Version and objects handed over when the test says so.
class ManualVersion : public IVersionProvider {
public:
    engine::Task<std::string> GetVersionAsync() override { return version.Task(); }
    void Dispose() override {}
    engine::TaskCompletionSource<std::string> version;
};

class ListLoader : public IBalanceLoader {
public:
    // Waits at the gate first and reads the list only afterwards, so a test may fill the list at
    // any time before it opens the gate. An exception from Register leaves through the task and
    // faults it.
    engine::Task<> PopulateBalanceAsync(IBalance* balance, BalanceProgress) override {
        co_await gate.Task();
        for (const auto& object : objects) {
            balance->Register(object);
        }
    }
    void Dispose() override {}
    std::vector<std::shared_ptr<IBalanceObject>> objects;
    engine::TaskCompletionSource<> gate;
};

struct Fixture {
    std::shared_ptr<ManualVersion> version = std::make_shared<ManualVersion>();
    std::shared_ptr<ListLoader> loader = std::make_shared<ListLoader>();
    // Members are initialized in the order they are declared, so version and loader must stand
    // above the service that receives them. The fixture shares ownership of both to operate them
    // during the test.
    BalanceService service{version, loader};
};

}  // namespace

TEST(BalanceServiceTest, InitializesAfterVersionAndPopulation) {
    Fixture f;
    auto reward = std::make_shared<RewardBalance>();
    f.loader->objects = {reward, std::make_shared<BoosterBalance>()};

    EXPECT_EQ(f.service.Get<RewardBalance>("RewardBalance"), nullptr);
    auto init = f.service.InitializeAsync();
    f.version->version.TrySetResult(std::string("v7"));
    // The version has arrived but population still waits at the gate; neither the flag nor the
    // version may show yet.
    EXPECT_FALSE(f.service.IsInitialized());
    EXPECT_EQ(f.service.VersionHash(), "");
    f.loader->gate.TrySetResult();

    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(f.service.IsInitialized());
    EXPECT_EQ(f.service.VersionHash(), "v7");
    EXPECT_EQ(f.service.Get<RewardBalance>("RewardBalance"), reward);
    EXPECT_EQ(f.service.Get<IBalanceObject>("RewardBalance"), reward);
    EXPECT_EQ(f.service.Get<RewardBalance>("NeverRegistered"), nullptr);
    // A known id with the wrong class throws, while an unknown id gives null, so a type mix-up is
    // not mistaken for missing data.
    EXPECT_THROW(f.service.Get<RewardBalance>("BoosterBalance"), engine::InvalidCastException);
}

TEST(BalanceServiceTest, FailedStepLeavesServiceUninitialized) {
    // The first pass fails at the version, before the loader's gate is ever opened. The second
    // gets its version and fails during population.
    for (bool failVersion : {true, false}) {
        Fixture f;
        auto init = f.service.InitializeAsync();
        if (failVersion) {
            f.version->version.SetException(engine::IOException("no version"));
        } else {
            f.version->version.TrySetResult(std::string("v1"));
            // Two classes share one id, so the second Register throws inside the loader and the
            // fault travels on to the initialization task.
            f.loader->objects = {std::make_shared<RewardBalance>(),
                                 std::make_shared<NamedBalance>("RewardBalance")};
            f.loader->gate.TrySetResult();
        }
        ASSERT_TRUE(init.IsFaulted()) << failVersion;
        EXPECT_FALSE(f.service.IsInitialized());
        EXPECT_EQ(f.service.VersionHash(), "");
    }
}

TEST(BalanceServiceTest, DuplicateIdThrowsAndRegistersNothingOfTheObject) {
    Fixture f;
    auto first = std::make_shared<RewardBalance>();
    f.service.Register(first);
    auto second = std::make_shared<NamedBalance>("RewardBalance");
    try {
        f.service.Register(second);
        FAIL() << "duplicate accepted";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Balance object with id RewardBalance already exists");
    }
    EXPECT_EQ(f.service.Get<IBalanceObject>("RewardBalance"), first);
    // Objects are listed under their own class and under IBalanceObject, not under classes in
    // between: the first object derives from NamedBalance and is still not counted here. A count
    // of 1 would mean that the refused object had been filed by type before its id was checked.
    EXPECT_EQ(f.service.ObjectsOfType(typeid(NamedBalance)).size(), 0u);
    ASSERT_EQ(f.service.ObjectsOfType(typeid(IBalanceObject)).size(), 1u);
    EXPECT_EQ(f.service.ObjectsOfType(typeid(RewardBalance)).front(), first);
}

TEST(BalanceServiceTest, ShorthandLooksUpTheClassName) {
    Fixture f;
    auto reward = std::make_shared<RewardBalance>();
    f.service.Register(reward);
    // The shorthand uses the class name as the id, so it finds an object only where the two agree,
    // as they do for both classes here.
    EXPECT_EQ(BalanceExtensions::Get<RewardBalance>(f.service), reward);
    EXPECT_EQ(BalanceExtensions::Get<BoosterBalance>(f.service), nullptr);
}

TEST(BalanceServiceTest, CollidingIdsAreTwoObjects) {
    Fixture f;
    auto costarring = std::make_shared<NamedBalance>("costarring");
    f.service.Register(costarring);
    // Same hash, different id: neither a duplicate nor an answer for the other id.
    EXPECT_EQ(f.service.Get<NamedBalance>("liquid"), nullptr);
    auto liquid = std::make_shared<NamedBalance>("liquid");
    EXPECT_NO_THROW(f.service.Register(liquid));
    // With both registered, each id still leads to its own object, so a lookup has to compare the
    // ids and not stop at the equal hash.
    EXPECT_EQ(f.service.Get<NamedBalance>("liquid"), liquid);
    EXPECT_EQ(f.service.Get<NamedBalance>("costarring"), costarring);
}
