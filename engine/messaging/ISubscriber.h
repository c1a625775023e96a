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
