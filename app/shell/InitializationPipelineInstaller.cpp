/*
 * Puts the start-up pipeline, its three shell steps and the game-scene settings into the
 * container. The steps are all registered under one interface, so whoever needs them can ask for
 * that interface without knowing the step classes.
 */
#include "app/shell/InitializationPipelineInstaller.h"

#include <memory>

#include "app/shell/LoadGameSceneStep.h"
#include "app/startup/QuilloryInitializationPipeline.h"
#include "app/steps/AwaitConsentSetStep.h"
#include "app/steps/BalanceLoadingStep.h"
#include "engine/di/Lifetime.h"

namespace app {

void InitializationPipelineInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<QuilloryInitializationPipeline>(engine::Lifetime::Singleton)
        .AsImplementedInterfaces()
        .AsSelf();
    // A copy is registered, so the installer's field can change after this without affecting the
    // step.
    builder.RegisterInstance(std::make_shared<LoadGameSceneSettings>(gameSceneSettings));
    // Start-up steps, in registration order.
    builder.Register<BalanceLoadingStep>(engine::Lifetime::Singleton)
        .As<framework::IApplicationInitializationStep>();
    builder.Register<AwaitConsentSetStep>(engine::Lifetime::Singleton)
        .As<framework::IApplicationInitializationStep>();
    builder.Register<LoadGameSceneStep>(engine::Lifetime::Singleton)
        .As<framework::IApplicationInitializationStep>();
}

}  // namespace app
