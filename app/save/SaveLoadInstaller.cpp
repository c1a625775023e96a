/*
 * Binds the application's save classes to the interfaces that other code asks for, each as a
 * singleton, so the users of one container share the same save unit and the same variables.
 */
#include "app/save/SaveLoadInstaller.h"

#include "app/save/QuillorySaveLoad.h"
#include "app/steps/LoadProgressStep.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/variables/ContentProgressVariableAssets.h"
#include "framework/variables/DefaultProgressVariablesLoader.h"
#include "framework/variables/ProgressVariables.h"

namespace app {

void SaveLoadInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<QuillorySaveLoad>(engine::Lifetime::Singleton).As<framework::IScriptableSaveLoad>();
    builder.Register<LoadProgressStep>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    // One instance serves both interfaces: readers ask for the variables, and the same object can
    // be disposed through the second interface.
    builder.Register<framework::ProgressVariables>(engine::Lifetime::Singleton)
        .As<framework::IProgressVariables, engine::IDisposable>();
    // The loader depends on the asset source registered below, so the two registrations belong
    // together.
    builder.RegisterEntryPoint<framework::DefaultProgressVariablesLoader>(engine::Lifetime::Singleton);
    // Where the loader finds the variable assets: the content, by label.
    builder.Register<framework::ContentProgressVariableAssets>(engine::Lifetime::Singleton)
        .As<framework::IProgressVariableAssetSource>();
}

}  // namespace app
