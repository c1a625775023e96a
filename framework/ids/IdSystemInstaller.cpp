/*
 * Makes id assets readable and binds one shared id service, resolved through its interface, in the
 * scope being built.
 */
#include "framework/ids/IdSystemInstaller.h"

#include "engine/di/Lifetime.h"
#include "framework/ids/IdAsset.h"
#include "framework/ids/SceneObjectIdService.h"

namespace framework {

void IdSystemInstaller::Configure(engine::ContainerBuilder& builder) {
    IdAsset::RegisterContentType();
    builder.Register<SceneObjectIdService>(engine::Lifetime::Singleton).As<ISceneObjectIdService>();
}

}  // namespace framework
