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
