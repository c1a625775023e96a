// A code event: handlers subscribe and get a `Disposable` that unsubscribes them; `Raise` calls
// every handler synchronously, in subscription order.
//
// Inside a raise, handlers may subscribe (new handlers are called from the next raise on),
// unsubscribe themselves or others (a handler removed before its turn is not called), or raise
// the same event again: unlike reactive values, a nested raise runs at once, as calling an event
// does. A handler that throws does not stop the others; the first error is rethrown after all
// handlers ran. Destroying the event detaches its handlers; their handles stay safe to dispose.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ObserverList.h"

namespace engine {

// What `Event::Subscribe` returns; dispose it to unsubscribe.
using EventSubscription = Disposable;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(const Args&...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { handlers_->DetachAll(false); }

    EventSubscription Subscribe(Handler handler) {
        if (!handler) {
            throw ArgumentNullException("handler");
        }
        std::uint64_t id = handlers_->Add(std::move(handler));
        return Disposable::Create([weak = std::weak_ptr<List>(handlers_), id] {
            if (auto list = weak.lock()) {
                list->Remove(id);
            }
        });
    }

    void Raise(const Args&... args) {
        auto list = handlers_;
        list->Deliver(list->LastId(), args...);
    }

    bool HasSubscribers() const { return !handlers_->Empty(); }
    std::size_t SubscriberCount() const { return handlers_->Count(); }
    // Detaches every handler.
    void Clear() { handlers_->DetachAll(false); }

private:
    using List = detail::ObserverList<Args...>;
    std::shared_ptr<List> handlers_ = std::make_shared<List>();
};

}  // namespace engine
