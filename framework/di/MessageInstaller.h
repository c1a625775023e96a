// Base of installers that register message types. `Configure` finds the broker options that the
// messages follow and hands them to `ConfigureMessages`: in a scope under a live parent scope, the
// very options object the parent's broker set-up registered (so a child's messages follow its
// parent's settings); in a root scope, new default options.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/MessageBrokerOptions.h"
#include "framework/di/ComponentInstaller.h"

namespace framework {

class MessageInstaller : public ComponentInstaller {
    ENGINE_TYPE_NAME(MessageInstaller)
    // Fails with InvalidOperationException when the installer is not on or under a scope, and with
    // the container's resolution error when the parent scope registered no broker options.
    void Configure(engine::ContainerBuilder& builder) override;
    virtual void ConfigureMessages(engine::ContainerBuilder& builder,
                                   const std::shared_ptr<engine::MessageBrokerOptions>& options) = 0;

protected:
    MessageInstaller() = default;
};

}  // namespace framework
