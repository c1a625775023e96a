// Sets the message brokers up in its scope with authored options: the scope then serves a broker
// for every message type, and registers the options object for child scopes to follow.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/MessageBrokerOptions.h"
#include "framework/di/ComponentInstaller.h"

namespace framework {

class MessageBrokerScopeInstaller : public ComponentInstaller {
    ENGINE_TYPE_NAME(MessageBrokerScopeInstaller)

    struct CustomOptions {
        engine::AsyncPublishStrategy defaultAsyncPublishStrategy = engine::AsyncPublishStrategy::Parallel;
        bool enableCaptureStackTrace = false;
        engine::HandlingSubscribeDisposedPolicy handlingSubscribeDisposedPolicy =
            engine::HandlingSubscribeDisposedPolicy::Ignore;
        engine::InstanceLifetime instanceLifetime = engine::InstanceLifetime::Singleton;
        engine::InstanceLifetime requestHandlerLifetime = engine::InstanceLifetime::Scoped;
    };

    void Configure(engine::ContainerBuilder& builder) override;

    // Authored settings.
    CustomOptions options;
};

}  // namespace framework
