// The meta-game installer's services as the level load uses them: the booster stock with its
// infinity switch and the event whistle kept under its own type only.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/levelboosters/EventWhistleBoosterHandler.h"
#include "meta/levelboosters/MetaGameplayInstaller.h"

namespace meta {
namespace {

TEST(MetaGameplayInstallerTest, RegistersTheStockAndTheWhistleByItsOwnType) {
    engine::ContainerBuilder builder;
    engine::GameObject::Create("Installer").AddComponent<MetaGameplayInstaller>().Configure(builder);
    auto container = builder.Build();
    auto boosters = container->Resolve<IBoostersService>();
    boosters->SetBoostersInfinity(true);
    EXPECT_TRUE(boosters->IsBoostersInfinite().Value());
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
