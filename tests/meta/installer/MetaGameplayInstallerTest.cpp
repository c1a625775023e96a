// The meta-game installer in a game scope: what resolves as what, the reward track initialized
// when the scope is built and disposed with it, the booster stock loaded by its save unit and
// dispatching to the magnifier and bone handlers. The scope serves the level services those
// handlers take, as the game scope does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/AdStandins.h"
#include "ads/contracts/BannerLifetimeService.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "framework/commands/CommandExecutor.h"
#include "framework/commands/CommandPreloadParameters.h"
#include "framework/commands/CommandRegistry.h"
#include "level/camera/CameraBorder.h"
#include "level/camera/CameraModel.h"
#include "level/config/LevelConfig.h"
#include "level/content/LevelViewFactory.h"
#include "level/model/LevelModel.h"
#include "level/screen/ScreenUtilsHelper.h"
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
        // The level services the booster handlers take.
        builder.Register<level::LevelModel>(engine::Lifetime::Singleton).As<level::ILevelModel>();
        builder.Register<level::LevelViewFactory>(engine::Lifetime::Singleton).AsImplementedInterfaces();
        builder.RegisterInstance(std::make_shared<level::InputConfig>());
        builder.Register<ads::BannerLifetimeService>(engine::Lifetime::Singleton).AsSelf();
        builder.Register<level::ScreenUtilsHelper>(engine::Lifetime::Singleton).AsSelf();
        builder.Register<level::CameraModel>(engine::Lifetime::Singleton).AsImplementedInterfaces();
        builder.Register<ads::StandinAdvertisementService>(engine::Lifetime::Singleton)
            .As<ads::IAdvertisementService>();
        builder.Register<level::CameraBorder>(engine::Lifetime::Singleton).AsImplementedInterfaces();
        builder.RegisterInstance(std::make_shared<framework::CommandPreloadParameters>());
        builder.Register<framework::CommandRegistry>(engine::Lifetime::Singleton)
            .As<framework::ICommandRegistry>();
        builder.Register<framework::CommandExecutor>(engine::Lifetime::Singleton).AsImplementedInterfaces();
        engine::RegisterMessageBrokers(builder);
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
    // The stock dispatches to the magnifier and the bone; the whistle offer is no booster
    // handler, so a whistle has nothing to run it.
    std::vector<BoosterId> kinds;
    for (const auto& handler : scope->GetContainer()->ResolveAll<IBoosterHandler>()) {
        kinds.push_back(handler->BoosterId());
    }
    EXPECT_EQ(kinds, (std::vector<BoosterId>{BoosterId::Magnifier, BoosterId::Bone}));
    auto config = std::make_shared<level::LevelConfig>();
    config->PetsToFind = 2;
    auto line = std::make_shared<app::LevelData>();
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    line->StatisticData = std::make_shared<app::LevelStatisticData>();
    Resolve<level::ILevelModel>()->Initialize(line, config);
    EXPECT_TRUE(boosters->CanUseBooster(BoosterId::Magnifier));
    EXPECT_TRUE(boosters->CanUseBooster(BoosterId::Bone));
    EXPECT_FALSE(boosters->CanUseBooster(BoosterId::Whistle));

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
