// The subscriber list behind every typed broker, written once for all message types.
//
// Delivery walks the list as it was when `Publish` began: a handler added during delivery does not
// get the message being delivered, and one removed during delivery is not called if its turn has
// not come. Removal only marks an entry while any delivery runs; the list is compacted when the
// outermost delivery ends. Handlers may publish (to this broker or others) while they run.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/messaging/MessageBrokerOptions.h"
#include "engine/reactive/Disposable.h"

namespace engine {

class MessageBrokerCore : public std::enable_shared_from_this<MessageBrokerCore> {
public:
    using Handler = std::function<void(const void*)>;

    explicit MessageBrokerCore(HandlingSubscribeDisposedPolicy disposedPolicy);

    Disposable Subscribe(Handler handler);
    // An exception of a handler ends the delivery and reaches the publisher.
    void Publish(const void* message);
    // Drops every subscription; later publishing delivers nothing.
    void Dispose();

    bool IsDisposed() const { return disposed_; }
    std::size_t SubscriberCount() const;

private:
    struct Entry {
        Handler handler;
        bool active = true;
    };

    void Unsubscribe(const std::shared_ptr<Entry>& entry);
    void Compact();

    std::vector<std::shared_ptr<Entry>> entries_;
    HandlingSubscribeDisposedPolicy disposedPolicy_;
    int delivering_ = 0;
    bool removedWhileDelivering_ = false;
    bool disposed_ = false;
};

}  // namespace engine
