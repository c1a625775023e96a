// A scene component that registers a group of services when its scope is built. A scope runs the
// installers on its object and below it from its configure step, through
// ScopeExtensions::RegisterComponentInstallers. An installer's authored settings are its fields.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/di/ContainerBuilder.h"

namespace framework {

class ComponentInstaller : public engine::Behaviour {
    ENGINE_TYPE_NAME(ComponentInstaller)
    virtual void Configure(engine::ContainerBuilder& builder) = 0;

protected:
    ComponentInstaller() = default;
};

}  // namespace framework
