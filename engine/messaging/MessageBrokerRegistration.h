// Setting brokers up in a scope's builder.
//     auto options = engine::RegisterMessageBrokers(builder, [](MessageBrokerOptions& o) { ... });
//     engine::RegisterMessageBroker<EndLevelMsg>(builder, *options);
// The first registers the options object as an instance and makes the scope serve a broker for
// every message type; the second registers the broker of one type explicitly (a child scope that
// passes its parent's options gets brokers of its own under the parent's settings).
#pragma once

#include <functional>
#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/messaging/MessageBroker.h"
#include "engine/messaging/MessageBrokerOptions.h"

namespace engine {

inline Lifetime ContainerLifetimeOf(InstanceLifetime lifetime) {
    switch (lifetime) {
        case InstanceLifetime::Scoped:
            return Lifetime::Scoped;
        case InstanceLifetime::Transient:
            return Lifetime::Transient;
        case InstanceLifetime::Singleton:
            break;
    }
    return Lifetime::Singleton;
}

inline std::shared_ptr<MessageBrokerOptions> RegisterMessageBrokers(
    ContainerBuilder& builder, const std::function<void(MessageBrokerOptions&)>& configure = {}) {
    auto options = std::make_shared<MessageBrokerOptions>();
    if (configure) {
        configure(*options);
    }
    builder.RegisterInstance(options);
    builder.RegisterGenericFamily<MessageBrokerFamily>(ContainerLifetimeOf(options->instanceLifetime));
    return options;
}

template <class T>
void RegisterMessageBroker(ContainerBuilder& builder, const MessageBrokerOptions& options) {
    builder.Register<MessageBroker<T>>(ContainerLifetimeOf(options.instanceLifetime))
        .template As<IPublisher<T>, ISubscriber<T>>()
        .AsSelf();
}

}  // namespace engine
