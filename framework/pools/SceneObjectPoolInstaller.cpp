/*
 * Registers SceneObjectPoolService as a singleton that can be resolved as the pool interface or as
 * IDisposable.
 */
#include "framework/pools/SceneObjectPoolInstaller.h"

#include "engine/di/Lifetime.h"
#include "framework/pools/SceneObjectPoolService.h"

namespace framework {

void SceneObjectPoolInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<SceneObjectPoolService>(engine::Lifetime::Singleton)
        .As<ISceneObjectPoolService, engine::IDisposable>();
}

}  // namespace framework
