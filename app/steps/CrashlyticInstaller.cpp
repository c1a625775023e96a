/*
 * Registers the crash step under its interfaces, so code that resolves start-up steps gets it
 * without naming the class.
 */
#include "app/steps/CrashlyticInstaller.h"

#include "app/steps/CrashlyticInitializationStep.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Lifetime.h"

namespace app {

void CrashlyticInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<CrashlyticInitializationStep>(engine::Lifetime::Scoped).AsImplementedInterfaces();
}

}  // namespace app
