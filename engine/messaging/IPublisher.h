// The sending side of the broker of message type T. `Publish` hands the message to every current
// subscriber, in subscription order, before it returns.
#pragma once

namespace engine {

template <class T>
class IPublisher {
public:
    virtual ~IPublisher() = default;
    virtual void Publish(const T& message) = 0;
};

}  // namespace engine

// How a scope serves a publisher (the broker of T) comes with it: code that resolves one without
// seeing that would find nothing registered, and would differ from code that does see it.
#include "engine/messaging/MessageBroker.h"  // IWYU pragma: export
