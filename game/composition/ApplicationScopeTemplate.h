// The template "ApplicationScope" that the boot scene's `Bootstrapper` instantiates: the
// application scope with its installers in their one order, which also breaks ties between
// start-up steps of equal order.
#pragma once

#include <memory>

#include "app/debug/DebugOptionsInstaller.h"
#include "engine/assets/GameObjectTemplate.h"

namespace game {

class ApplicationScopeTemplate {
public:
    // With `debug` enabled the debug options' installer comes last.
    static std::shared_ptr<const engine::GameObjectTemplate> Create(const app::DebugLaunch& debug = {});
};

}  // namespace game
