// The balance service over the demo content: the "BalanceVersion" asset and the "Balance" label.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/balance/AssetBalanceLoader.h"
#include "framework/balance/AssetVersionProvider.h"
#include "framework/balance/BalanceInstaller.h"
#include "framework/balance/BalanceObjectAsset.h"
#include "framework/balance/BalanceService.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace engine;
using namespace framework;

namespace {

class DemoBalance : public BalanceObjectAsset {
    ENGINE_TYPE_NAME(DemoBalance)
public:
    // The default differs from the 4 the tests expect, so a match proves that the value was read
    // from the content.
    int rewardSteps = 1;
};
void from_json(const nlohmann::json& json, DemoBalance& balance) {
    balance.rewardSteps = json.value("rewardSteps", 1);
}

class BalanceLoadingTest : public contenttest::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Ties the content's type name to this class, which is a balance object; it has to be in
        // place before the asset is loaded.
        ContentTypes::RegisterData<DemoBalance>("DemoBalance");
        installer = &GameObject::Create("Installers").AddComponent<BalanceInstaller>();
        BuildScope();
    }
    void TearDown() override {
        // The scope ends while the content system is still up, because its disposal releases
        // assets.
        DisposeScope();
        ContentTest::TearDown();
    }
    void BuildScope() {
        ContainerBuilder builder;
        installer->Configure(builder);
        container = builder.Build();
        balance = container->Resolve<IBalance>();
        // The same object as balance, seen as its concrete class so that tests can read its state.
        service = std::dynamic_pointer_cast<BalanceService>(balance);
    }
    // Lets go of the fixture's own pointers, then ends the container. A second call finds the
    // container null and does nothing, which TearDown relies on after a test has already ended the
    // scope.
    void DisposeScope() {
        service.reset();
        balance.reset();
        if (container != nullptr) {
            container->Dispose();
            container.reset();
        }
    }

    // Not owned here. It belongs to its game object and outlives the scopes, so BuildScope can run
    // again with it.
    BalanceInstaller* installer = nullptr;

    std::shared_ptr<Container> container;
    std::shared_ptr<IBalance> balance;
    std::shared_ptr<BalanceService> service;
};

TEST_F(BalanceLoadingTest, LoadsVersionAndLabelledObjectsAndReportsProgressOnlyWhileLoading) {
    // The first pass uses the scope from SetUp and a progress callback. The second passes an empty
    // callback and needs a new scope, because the first service is already initialized.
    for (bool withProgress : {true, false}) {
        SCOPED_TRACE(withProgress);
        if (!withProgress) {
            DisposeScope();
            BuildScope();
        }
        std::vector<float> fractions;
        BalanceProgress onProgress;
        if (withProgress) {
            onProgress = [&fractions](float fraction) { fractions.push_back(fraction); };
        }
        auto init = balance->InitializeAsync(onProgress);
        // No frame has run yet, so nothing is registered and the lookup answers null.
        EXPECT_EQ(balance->Get<DemoBalance>("DemoBalance"), nullptr);
        ASSERT_TRUE(StepUntil([&] { return init.IsCompleted(); }, 20));
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        EXPECT_TRUE(service->IsInitialized());
        EXPECT_EQ(service->VersionHash(), "demo-1");
        auto demo = balance->Get<DemoBalance>("DemoBalance");
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(demo->rewardSteps, 4);
        EXPECT_EQ(demo->Id(), "DemoBalance");

        if (withProgress) {
            ASSERT_FALSE(fractions.empty());
            // Fractions lie in [0, 1). The value 1 is not reported, so the end of loading is told
            // by the task and not by the progress.
            for (float fraction : fractions) {
                EXPECT_GE(fraction, 0.0f);
                EXPECT_LT(fraction, 1.0f);
            }
        }
        const auto reported = fractions.size();
        player.StepFrames(3);
        EXPECT_EQ(fractions.size(), reported);
    }
    // The scope's end unloads the balance objects and the version asset.
    DisposeScope();
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 0);
    EXPECT_EQ(Assets::ReferenceCount("BalanceVersion"), 0);
}

TEST_F(BalanceLoadingTest, DuplicateIdFailsInitializationNamingTheId) {
    auto first = std::make_shared<DemoBalance>();
    // The object's id follows its name, so it occupies the id that the labelled asset is about to
    // bring, and the load runs into a duplicate.
    first->SetName("DemoBalance");
    balance->Register(first);
    auto init = balance->InitializeAsync();
    ASSERT_TRUE(StepUntil([&] { return init.IsCompleted(); }, 20));
    ASSERT_TRUE(init.IsFaulted());
    try {
        init.GetResult();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Balance object with id DemoBalance already exists");
    }
    EXPECT_FALSE(service->IsInitialized());
    // The failed load neither replaces nor removes the object registered by hand.
    EXPECT_EQ(balance->Get<DemoBalance>("DemoBalance"), first);
}

TEST_F(BalanceLoadingTest, DisposalDuringTheLabelLoadCancelsInitialization) {
    auto init = balance->InitializeAsync();
    // The version asset loads at the first frame; the label load starts then.
    ASSERT_TRUE(StepUntil([&] { return Assets::ReferenceCount("BalanceVersion") == 1; }, 5));
    ASSERT_FALSE(init.IsCompleted());
    // Ends the loader alone and leaves the scope up, so the service can still be queried below.
    // This works because the container hands back the same loader the service is waiting on.
    container->Resolve<IBalanceLoader>()->Dispose();
    ASSERT_TRUE(StepUntil([&] { return init.IsCompleted(); }, 5));
    EXPECT_TRUE(init.IsCanceled());
    EXPECT_FALSE(service->IsInitialized());
    // The version had been loaded by then, but the service does not take it over until population
    // has succeeded too.
    EXPECT_EQ(service->VersionHash(), "");
    EXPECT_EQ(balance->Get<DemoBalance>("DemoBalance"), nullptr);
    player.StepFrame();
    EXPECT_EQ(Assets::ReferenceCount("DemoBalance"), 0);
}

TEST_F(BalanceLoadingTest, VersionProviderDisposedDuringItsLoadAnswersEmptyAndKeepsNothing) {
    // A provider outside the container, disposed before its load has had a frame. Its task
    // completes successfully, unlike the label load, whose cancellation reaches the caller.
    AssetVersionProvider provider;
    auto version = provider.GetVersionAsync();
    provider.Dispose();
    ASSERT_TRUE(StepUntil([&] { return version.IsCompleted(); }, 5));
    ASSERT_TRUE(version.IsCompletedSuccessfully());
    EXPECT_EQ(version.GetResult(), "");
    EXPECT_EQ(Assets::ReferenceCount("BalanceVersion"), 0);
}

}  // namespace
