// Picking the broker options for a scope's messages.
#include "framework/di/MessageInstaller.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/di/LifetimeScope.h"

namespace framework {

// Finds the lifetime scope this component sits on or under, chooses broker options by looking at
// that scope's parent, and passes them with the builder to ConfigureMessages.
void MessageInstaller::Configure(engine::ContainerBuilder& builder) {
    auto* scope = GetGameObject().GetComponentInParent<engine::LifetimeScope>(true);
    if (scope == nullptr) {
        throw engine::InvalidOperationException("Failed to configure '" + TypeName() +
                                                "': it is not on or under a lifetime scope");
    }
    std::shared_ptr<engine::MessageBrokerOptions> options;
    auto* parent = scope->Parent();
    // The parent's options are shared only while its container exists and is not disposed; a scope
    // with no parent, for example, gets a new default-constructed object.
    if (parent != nullptr && parent->GetContainer() && !parent->GetContainer()->IsDisposed()) {
        options = parent->GetContainer()->Resolve<engine::MessageBrokerOptions>();
    } else {
        options = std::make_shared<engine::MessageBrokerOptions>();
    }
    ConfigureMessages(builder, options);
}

}  // namespace framework
