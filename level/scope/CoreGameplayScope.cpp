/*
 * Fills the game scene's container before it is built. Configure stops at once if either authored
 * config is absent, lets the base scope register first, then adds the level's singletons, entry
 * points and message brokers. Two callbacks wait until the container exists: one resolves the
 * progress provider, the other injects components of listed scene objects.
 */
#include "level/scope/CoreGameplayScope.h"

#include "ads/contracts/AdStandins.h"
#include "ads/contracts/BannerLifetimeService.h"
#include "engine/base/Exceptions.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/MessageBrokerRegistration.h"
#include "framework/di/ContainerExtensions.h"
#include "level/camera/CameraBorder.h"
#include "level/camera/CameraModel.h"
#include "level/content/LevelConfigProvider.h"
#include "level/content/LevelSequenceProvider.h"
#include "level/content/LevelViewFactory.h"
#include "level/loading/LevelManager.h"
#include "level/model/LevelModel.h"
#include "level/play/GameInteractionService.h"
#include "level/play/MissClickHandler.h"
#include "level/play/MissClickMsg.h"
#include "level/play/PlayerHealth.h"
#include "level/play/end/GameLooseTrigger.h"
#include "level/play/end/GameWinTrigger.h"
#include "level/save/LevelSaveLoad.h"
#include "level/screen/ScreenUtilsHelper.h"
#include "level/view/ItemClickedMsg.h"
#include "meta/boosters/LevelMessages.h"
#include "ui/animation/AnimationSpeedBooster.h"

namespace level {

void CoreGameplayScope::Configure(engine::ContainerBuilder& builder) {
    // Checked ahead of the base call, so a scope with an absent config throws before any installer
    // or registration has touched the builder.
    if (!globalGameConfig || !inputConfig) {
        throw engine::InvalidOperationException(
            "Failed to build the game scope: its global game config and input config are not set");
    }
    app::GameplayScope::Configure(builder);

    builder.RegisterInstance(globalGameConfig);
    builder.RegisterInstance(inputConfig);

    // Singleton lifetime gives every consumer in the scope the same model; BigLevelWinState, for
    // one, asks for ILevelModel to read the level just won.
    builder.Register<LevelModel>(engine::Lifetime::Singleton).As<ILevelModel>();
    builder.Register<LevelManager>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<LevelViewFactory>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<LevelConfigProvider>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<CameraModel>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<CameraBorder>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<GameInteractionService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<ui::AnimationSpeedBooster>(engine::Lifetime::Singleton).AsImplementedInterfaces();

    builder.Register<PlayerHealth>(engine::Lifetime::Singleton).As<IPlayerHealth>();

    builder.Register<ads::LevelInterstitialService>(engine::Lifetime::Singleton).AsSelf();

    builder.RegisterEntryPoint<LevelSequenceProvider>().AsSelf();
    builder.RegisterEntryPoint<ads::ApplovinAdInterstitialLoadFailTracker>();
    // Registered under its own class because ScreenUtilsHelper takes the concrete type; that
    // helper also disposes the banner service in its own Dispose.
    builder.Register<ads::BannerLifetimeService>(engine::Lifetime::Singleton).AsSelf();
    builder.Register<LevelSaveLoad>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.RegisterEntryPoint<GameWinTrigger>();
    builder.RegisterEntryPoint<GameLooseTrigger>();
    builder.RegisterEntryPoint<MissClickHandler>();
    // AsSelf is needed on top of the interfaces: the helper lists only IDisposable as an
    // interface, while SafeAreaZone injects the concrete class.
    builder.Register<ScreenUtilsHelper>(engine::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    // The level save unit reads the loaded record when it is made, so it is made with the scope.
    builder.RegisterBuildCallback(
        [](engine::IObjectResolver& resolver) { resolver.Resolve<ILevelProgressProvider>(); });

    // The lambda copies the list of references now, so objects added to the field after Configure
    // are not injected. Each reference is looked up again when the callback runs, and one whose
    // object is gone or was never set is skipped.
    builder.RegisterBuildCallback([objects = autoInjectGameObjects](engine::IObjectResolver& resolver) {
        for (const auto& object : objects) {
            if (auto* alive = object.Get()) {
                framework::ContainerExtensions::InjectComponents(resolver, *alive);
            }
        }
    });

    builder.Register<ads::AdFreeTimeUpdater>(engine::Lifetime::Singleton).AsSelf();

    // The options come first because each broker below takes them, so all five share one set. A
    // new message type needs its own line here to get a broker from this method.
    auto options = engine::RegisterMessageBrokers(builder);
    engine::RegisterMessageBroker<MissClickMsg>(builder, *options);
    engine::RegisterMessageBroker<ItemClickedMsg>(builder, *options);
    engine::RegisterMessageBroker<meta::ReviveUsedMsg>(builder, *options);
    engine::RegisterMessageBroker<meta::StartLevelMsg>(builder, *options);
    engine::RegisterMessageBroker<meta::EndLevelMsg>(builder, *options);
}

}  // namespace level
