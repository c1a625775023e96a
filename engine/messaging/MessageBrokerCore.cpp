// Subscription bookkeeping and delivery of the typed brokers.
#include "engine/messaging/MessageBrokerCore.h"

#include <algorithm>

#include "engine/base/Exceptions.h"

namespace engine {

MessageBrokerCore::MessageBrokerCore(HandlingSubscribeDisposedPolicy disposedPolicy)
    : disposedPolicy_(disposedPolicy) {}

Disposable MessageBrokerCore::Subscribe(Handler handler) {
    if (!handler) {
        throw ArgumentNullException("handler");
    }
    if (disposed_) {
        if (disposedPolicy_ == HandlingSubscribeDisposedPolicy::Throw) {
            throw ObjectDisposedException("MessageBroker");
        }
        return Disposable::Empty();
    }
    auto entry = std::make_shared<Entry>();
    entry->handler = std::move(handler);
    entries_.push_back(entry);
    std::weak_ptr<MessageBrokerCore> weakCore = weak_from_this();
    std::weak_ptr<Entry> weakEntry = entry;
    return Disposable::Create([weakCore, weakEntry] {
        auto core = weakCore.lock();
        auto target = weakEntry.lock();
        if (core && target) {
            core->Unsubscribe(target);
        }
    });
}

void MessageBrokerCore::Publish(const void* message) {
    // A handler may drop the last reference to the broker; the list must outlive this delivery.
    auto keepAlive = shared_from_this();
    struct Depth {
        MessageBrokerCore& core;
        explicit Depth(MessageBrokerCore& c) : core(c) { ++core.delivering_; }
        ~Depth() {
            if (--core.delivering_ == 0 && core.removedWhileDelivering_) {
                core.Compact();
            }
        }
    } depth(*this);
    // Entries are never erased while a delivery runs, so indexes stay valid; the count is fixed
    // now so that handlers subscribed meanwhile wait for the next message.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i].get();
        if (entry->active) {
            entry->handler(message);
        }
    }
}

void MessageBrokerCore::Unsubscribe(const std::shared_ptr<Entry>& entry) {
    if (!entry->active) {
        return;
    }
    entry->active = false;
    if (delivering_ > 0) {
        removedWhileDelivering_ = true;
    } else {
        std::erase(entries_, entry);
    }
}

void MessageBrokerCore::Compact() {
    removedWhileDelivering_ = false;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) { return !entry->active; });
}

void MessageBrokerCore::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    for (auto& entry : entries_) {
        entry->active = false;
    }
    if (delivering_ > 0) {
        removedWhileDelivering_ = true;
    } else {
        entries_.clear();
    }
}

std::size_t MessageBrokerCore::SubscriberCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->active; }));
}

}  // namespace engine
