/*
 * Registers the manager and the factory with a scoped lifetime, each exposed through the
 * interfaces it implements.
 */
#include "ui/core/VornUIInstaller.h"

#include "engine/di/Lifetime.h"
#include "ui/core/UIFactory.h"
#include "ui/core/UIManager.h"

namespace ui {

void VornUIInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<UIManager>(engine::Lifetime::Scoped).AsImplementedInterfaces();
    builder.Register<UIFactory>(engine::Lifetime::Scoped).AsImplementedInterfaces();
}

}  // namespace ui
