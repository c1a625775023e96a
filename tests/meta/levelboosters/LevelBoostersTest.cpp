// The event whistle handler as the level load uses it: kept under its own type, told the finds
// after which the offer may come, and switched off when the level view exists. (Its registration
// by the meta-game installer: tests/meta/installer.)
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "meta/levelboosters/EventWhistleBoosterHandler.h"

namespace meta {
namespace {

TEST(EventWhistleBoosterHandlerTest, KeepsWhatTheLevelLoadTellsIt) {
    engine::ContainerBuilder builder;
    builder.Register<EventWhistleBoosterHandler>(engine::Lifetime::Singleton);
    auto container = builder.Build();
    auto whistle = container->Resolve<EventWhistleBoosterHandler>();
    EXPECT_EQ(whistle, container->Resolve<EventWhistleBoosterHandler>());
    whistle->SetWhistleActive();
    whistle->Initialize(7);
    EXPECT_EQ(whistle->PetsToActivate(), 7);
    EXPECT_TRUE(whistle->IsActivate());
    whistle->SetWhistleInActive(app::LevelData{});
    EXPECT_FALSE(whistle->IsActivate());
    container->Dispose();
}

}  // namespace
}  // namespace meta
