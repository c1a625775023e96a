// A hot source of notifications with no current value: observers receive what is published
// after they subscribed. `Subject<>` (of `Unit`) is the valueless form.
//
// A value published from inside one of this subject's own notifications is delivered after the
// current one ends (see ObserverList.h), so observers never overlap with themselves.
#pragma once

#include <memory>

#include "engine/base/IDisposable.h"
#include "engine/reactive/IObservable.h"
#include "engine/reactive/ObserverList.h"
#include "engine/reactive/Unit.h"

namespace engine {

namespace detail {

template <class T>
struct StreamCore {
    ObserverList<T> observers;
    DeliveryQueue queue;
    bool completed = false;

    // Ends the stream: drops queued deliveries and detaches the observers, completing them when
    // `notify` is set. Does nothing the second time.
    void Close(bool notify) {
        if (completed) {
            return;
        }
        completed = true;
        queue.Clear();
        observers.DetachAll(notify);
    }
};

// Attaches `observer` to the list `member` of `core`; the handle keeps only a weak link.
template <class Core, class Owner, class T>
Disposable Attach(const std::shared_ptr<Core>& core, ObserverList<T> Owner::*member, Observer<T> observer) {
    std::uint64_t id = ((*core).*member).Add(std::move(observer.onNext), std::move(observer.onCompleted));
    return Disposable::Create([weak = std::weak_ptr<Core>(core), member, id] {
        if (auto alive = weak.lock()) {
            ((*alive).*member).Remove(id);
        }
    });
}

// Stand-alone observable over one list of a shared core.
template <class Core, class Owner, class T>
Observable<T> ObserveList(const std::shared_ptr<Core>& core, ObserverList<T> Owner::*member) {
    return Observable<T>([weak = std::weak_ptr<Core>(core), member](Observer<T> observer) {
        auto alive = weak.lock();
        if (!alive || alive->completed) {
            if (observer.onCompleted) {
                observer.onCompleted();
            }
            return Disposable::Empty();
        }
        return Attach(alive, member, std::move(observer));
    });
}

}  // namespace detail

template <class T = Unit>
class Subject : public IObservable<T>, public IDisposable {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    // Destruction detaches the observers without completing them.
    ~Subject() override { core_->Close(false); }

    void OnNext(const T& value) {
        if (core_->completed) {
            return;
        }
        auto core = core_;
        core->queue.Post(core->observers, value);
    }
    void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }
    // Ends the subject: observers get their completion callback and are detached; later
    // notifications are ignored and later subscribers complete at once.
    void OnCompleted() {
        auto core = core_;
        core->Close(true);
    }
    // Detaches every observer without completing them; the subject then ignores notifications.
    void Dispose() override {
        auto core = core_;
        core->Close(false);
    }

    bool HasObservers() const { return !core_->observers.Empty(); }
    bool IsCompleted() const { return core_->completed; }

    Observable<T> AsObservable() const override { return detail::ObserveList(core_, &Core::observers); }

protected:
    Disposable SubscribeCore(Observer<T> observer) const override {
        if (core_->completed) {
            if (observer.onCompleted) {
                observer.onCompleted();
            }
            return Disposable::Empty();
        }
        return detail::Attach(core_, &Core::observers, std::move(observer));
    }

private:
    using Core = detail::StreamCore<T>;
    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
