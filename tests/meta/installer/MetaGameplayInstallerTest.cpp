// The meta-game installer in a game scope: what resolves as what, the reward track initialized
// when the scope is built and disposed with it, and the booster stock loaded by its save unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/boosters/IBoosterHandler.h"
#include "meta/collection/CollectionService.h"
#include "meta/installer/MetaGameplayInstaller.h"
#include "meta/reward/RewardService.h"
#include "tests/meta/collection/CollectionTestSupport.h"
#include "tests/meta/reward/MetaUiFixture.h"

namespace meta {
namespace {

class MetaGameplayInstallerTest : public testing::MetaUiTest {
protected:
    void SetUp() override {
        MetaUiTest::SetUp();
        side.balance = testing::StartBalance();
        side.balance->Register(testing::TwoStepTrack());
        auto pets = std::make_shared<PetCollectionBalanceObject>();
        pets->SetName(CollectionService::BALANCE_ID);
        PetItemData pet;
        pet.RequireLevel = 5;
        pets->petItemsData.push_back(pet);
        pets->OnAfterLoad();
        side.balance->Register(pets);
        side.SetLevel(2);
        installer = &engine::GameObject::Create("Installers").AddComponent<MetaGameplayInstaller>();
    }
    std::vector<std::string> Templates() const override { return {}; }
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(side.progress).As<framework::IProgressManager>();
        builder.RegisterInstance(side.levels).As<level::ILevelProgressProvider>();
        builder.RegisterInstance(side.variables).As<framework::IProgressVariables>();
        builder.RegisterInstance(side.balance).As<framework::IBalance>();
        installer->Configure(builder);
    }

    testing::PlayerSide side;
    MetaGameplayInstaller* installer = nullptr;
};

TEST_F(MetaGameplayInstallerTest, RegistersTheMetaServicesAndRunsTheTrackWithTheScope) {
    BuildScope();
    Step();  // entry points start on the frame after the build
    auto track = Resolve<IRewardService>();
    ASSERT_NE(track, nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<RewardService>(track), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<RewardService>(Resolve<engine::IInitializable>()),
              std::dynamic_pointer_cast<RewardService>(track))
        << "one singleton under all its interfaces";
    EXPECT_NE(std::dynamic_pointer_cast<CollectionService>(Resolve<ICollectionService>()), nullptr);
    EXPECT_EQ(Resolve<ICollectionService>()->Count(), 1);
    auto boosters = Resolve<IBoostersService>();
    ASSERT_NE(boosters, nullptr);
    EXPECT_TRUE(boosters->Initialized().Value()) << "the save unit started with the scope";
    EXPECT_EQ((*boosters)[BoosterId::Bone].Value(), 3);
    // The whistle offer is no booster handler: the stock never dispatches to it. It needs the
    // level's services, so the game scene's test resolves it.
    EXPECT_TRUE(scope->GetContainer()->ResolveAll<IBoosterHandler>().empty());

    // Initialized when the scope was built.
    EXPECT_EQ(track->TargetProgressLevelForNextReward().Value(), 2);
    EXPECT_EQ(track->TargetTotalLevelForNextReward().Value(), 3);
    side.SetLevel(3);
    EXPECT_TRUE(track->CanShowRewardPopup().Value());

    // Disposed with the scope: level changes no longer reach it.
    engine::Object::Destroy(&scope->GetGameObject());
    Step();
    side.SetLevel(5);
    EXPECT_EQ(track->TargetProgressLevelForNextReward().Value(), 3);
}

}  // namespace
}  // namespace meta
