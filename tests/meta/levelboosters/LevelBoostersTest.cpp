// The event whistle handler as the level load uses it: built from its services under its own
// type, told the finds after which the offer may come, and reset by each load.
#include <gtest/gtest.h>

#include <memory>

#include "engine/messaging/MessageBrokerRegistration.h"
#include "tests/meta/levelboosters/LevelBoostersFixture.h"

namespace meta::testing {
namespace {

class InstallerTest : public LevelBoostersFixture {};

TEST_F(InstallerTest, BuildsTheWhistleFromItsServicesAndKeepsWhatTheLoadTellsIt) {
    Build();
    // A second container, apart from the fixture's scope, with each dependency registered by hand;
    // a service the handler needs but that is not listed here would make the resolve fail.
    engine::ContainerBuilder builder;
    builder.RegisterInstance<level::ILevelModel>(model);
    builder.RegisterInstance<ads::IFreeTimeService>(freeTime);
    builder.RegisterInstance<app::IRemoteConfigService>(remoteConfig);
    builder.RegisterInstance<framework::IBalance>(balance);
    builder.RegisterInstance<level::ILevelProgressProvider>(progress);
    builder.RegisterInstance<level::ILevelViewFactory>(views);
    builder.RegisterInstance<level::ICameraBorder>(border);
    builder.RegisterInstance<level::ICameraModel>(camera);
    builder.RegisterInstance<framework::ICommandExecutor>(std::make_shared<RecordingExecutor>());
    engine::RegisterMessageBrokers(builder);
    builder.RegisterInstance<ui::IUIInputSystem>(input);
    // Uses the fixture's manager if one is already held, otherwise the one from its scope.
    builder.RegisterInstance<ui::IUIManager>(
        manager != nullptr ? manager : scope->GetContainer()->Resolve<ui::IUIManager>());
    builder.Register<ads::RemoteConfigProjectSettings>(engine::Lifetime::Singleton).AsSelf();
    builder.Register<EventWhistleBoosterHandler>(engine::Lifetime::Singleton);
    auto container = builder.Build();
    auto handler = container->Resolve<EventWhistleBoosterHandler>();
    // Two resolves must give one object, or the load would set up a different handler than the
    // offer reads.
    EXPECT_EQ(handler, container->Resolve<EventWhistleBoosterHandler>());
    // Raised before Initialize to show that Initialize takes the new count and leaves the flag
    // alone; SetWhistleInActive is what clears it.
    handler->SetWhistleActive();
    handler->Initialize(7);
    EXPECT_EQ(handler->PetsToActivate(), 7);
    EXPECT_FLOAT_EQ(handler->TimerValue().Value(), 0.0f);
    EXPECT_TRUE(handler->IsActivate());
    handler->SetWhistleInActive(app::LevelData{});
    EXPECT_FALSE(handler->IsActivate());
    // Both values come from the balance that Build registered, not from the load.
    EXPECT_FLOAT_EQ(handler->LifeTime(), 10.0f);
    EXPECT_EQ(handler->PetsForSearchCount(), 3);
    container->Dispose();
}

}  // namespace
}  // namespace meta::testing
