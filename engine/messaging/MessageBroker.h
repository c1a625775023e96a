// The broker of one message type in one scope: both the publisher and the subscriber side. Scopes
// resolve it as IPublisher<T> and ISubscriber<T>; one object serves both. Messages are immutable
// values: every subscriber receives the publisher's message as a const reference.
//
// A scope whose brokers were set up (RegisterMessageBrokers) serves every message type, registered
// or not, under the lifetime in its options.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/base/IDisposable.h"
#include "engine/di/IObjectResolver.h"
#include "engine/messaging/IPublisher.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/messaging/MessageBrokerCore.h"
#include "engine/messaging/MessageBrokerOptions.h"

namespace engine {

template <class T>
class MessageBroker final : public IPublisher<T>, public ISubscriber<T>, public IDisposable {
public:
    using Inject = engine::Inject<MessageBrokerOptions>;
    explicit MessageBroker(std::shared_ptr<MessageBrokerOptions> options)
        : core_(std::make_shared<MessageBrokerCore>(options->handlingSubscribeDisposedPolicy)) {}

    void Publish(const T& message) override { core_->Publish(&message); }

    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> handler) override {
        if (!handler) {
            throw ArgumentNullException("handler");
        }
        return core_->Subscribe([handler = std::move(handler)](const void* message) {
            handler(*static_cast<const T*>(message));
        });
    }

    void Dispose() override { core_->Dispose(); }

    std::size_t SubscriberCount() const { return core_->SubscriberCount(); }

private:
    std::shared_ptr<MessageBrokerCore> core_;
};

// Tag of the generic registration that serves brokers of every message type.
struct MessageBrokerFamily {
    ENGINE_TYPE_NAME(MessageBrokerFamily)
};

template <class T>
struct GenericBinding<MessageBroker<T>> {
    using Family = MessageBrokerFamily;
    static constexpr bool Disposes = true;
    static std::shared_ptr<MessageBroker<T>> Create(IObjectResolver& resolver) {
        return detail::Construct<MessageBroker<T>>(resolver);
    }
};

// The two sides are views of the broker the scope serves for T; disposing is the broker's.
template <class T>
struct GenericBinding<IPublisher<T>> {
    using Family = MessageBrokerFamily;
    static constexpr bool Disposes = false;
    static std::shared_ptr<IPublisher<T>> Create(IObjectResolver& resolver) {
        return resolver.Resolve<MessageBroker<T>>();
    }
};

template <class T>
struct GenericBinding<ISubscriber<T>> {
    using Family = MessageBrokerFamily;
    static constexpr bool Disposes = false;
    static std::shared_ptr<ISubscriber<T>> Create(IObjectResolver& resolver) {
        return resolver.Resolve<MessageBroker<T>>();
    }
};

}  // namespace engine
