// Copying the authored options onto the scope's broker options.
#include "framework/di/MessageBrokerScopeInstaller.h"

#include "engine/messaging/MessageBrokerRegistration.h"

namespace framework {

// Carries the authored settings into the broker registration through a callback that writes them
// field by field. The callback captures a copy by value, so it does not depend on this component
// when it runs, and later edits of the authored field do not reach it.
void MessageBrokerScopeInstaller::Configure(engine::ContainerBuilder& builder) {
    const CustomOptions authored = options;
    engine::RegisterMessageBrokers(builder, [authored](engine::MessageBrokerOptions& brokerOptions) {
        brokerOptions.defaultAsyncPublishStrategy = authored.defaultAsyncPublishStrategy;
        brokerOptions.enableCaptureStackTrace = authored.enableCaptureStackTrace;
        brokerOptions.handlingSubscribeDisposedPolicy = authored.handlingSubscribeDisposedPolicy;
        brokerOptions.instanceLifetime = authored.instanceLifetime;
        brokerOptions.requestHandlerLifetime = authored.requestHandlerLifetime;
    });
}

}  // namespace framework
