// The receiving side of the broker of message type T. A subscription lasts until its handle is
// disposed; dropping the handle does not end it.
#pragma once

#include <functional>

#include "engine/reactive/Disposable.h"

namespace engine {

template <class T>
class ISubscriber {
public:
    virtual ~ISubscriber() = default;
    [[nodiscard]] virtual Disposable Subscribe(std::function<void(const T&)> handler) = 0;
};

}  // namespace engine

// How a scope serves a subscriber (the broker of T) comes with it: code that resolves one without
// seeing that would find nothing registered, and would differ from code that does see it.
#include "engine/messaging/MessageBroker.h"  // IWYU pragma: export
