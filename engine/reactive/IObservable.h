// The observable core: a source of values that observers subscribe to. Sources are
// `ReactiveProperty`, `Subject` and the streams of `ReactiveCollection`; the operators here
// (`Where`, `Select`, `Skip`, `SubscribeWithoutInitial`, and `CombineLatest` in its own header)
// build new observables on top of them.
//
// Lifetime rules:
// - `Subscribe` returns a `Disposable`; the subscription lasts until that handle is disposed or
//   the source is destroyed. Disposing it twice, or after the source is gone, is harmless.
// - `AsObservable` and every operator result are stand-alone values that keep only a weak link to
//   their source: they may be stored, and subscribing once the source is gone completes at once.
// - Delivery is synchronous, on the caller's thread, in subscription order.
//
// `IObservableBase` is the untyped root, so tables of mixed observables (view models) can keep
// them side by side and recover the typed form with `dynamic_cast`.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Unit.h"

namespace engine {

class IObservableBase {
public:
    virtual ~IObservableBase() = default;
};

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    // Called once when the source ends (a disposed property, a completed subject). Optional.
    std::function<void()> onCompleted;
};

template <class T>
class Observable;

template <class T>
class IObservable : public IObservableBase {
public:
    using ValueType = T;

    Disposable Subscribe(Observer<T> observer) const {
        if (!observer.onNext) {
            throw ArgumentNullException("onNext");
        }
        return SubscribeCore(std::move(observer));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }
    // Valueless notifications take a callback without arguments.
    Disposable Subscribe(std::function<void()> onNext) const requires std::same_as<T, Unit> {
        if (!onNext) {
            throw ArgumentNullException("onNext");
        }
        return SubscribeCore(Observer<T>{[onNext = std::move(onNext)](const Unit&) { onNext(); }, {}});
    }

    // Skips the first value. On a reactive property that is the value it holds when subscribing,
    // so only later changes arrive.
    Disposable SubscribeWithoutInitial(std::function<void(const T&)> onNext) const {
        return Skip(1).Subscribe(std::move(onNext));
    }

    // A stand-alone observable of this source (see the lifetime rules above).
    virtual Observable<T> AsObservable() const = 0;

    Observable<T> Where(std::function<bool(const T&)> predicate) const;
    template <class F>
    Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> Select(F selector) const;
    // Drops the first `count` values of each subscription.
    Observable<T> Skip(int count) const;

protected:
    virtual Disposable SubscribeCore(Observer<T> observer) const = 0;
};

// An observable defined by what subscribing does; the result type of every operator.
template <class T>
class Observable final : public IObservable<T> {
public:
    using SubscribeFunction = std::function<Disposable(Observer<T>)>;

    // An observable that never delivers anything.
    Observable() = default;
    explicit Observable(SubscribeFunction subscribe) : subscribe_(std::move(subscribe)) {}

    Observable<T> AsObservable() const override { return *this; }

protected:
    Disposable SubscribeCore(Observer<T> observer) const override {
        return subscribe_ ? subscribe_(std::move(observer)) : Disposable::Empty();
    }

private:
    SubscribeFunction subscribe_;
};

template <class T>
Observable<T> IObservable<T>::Where(std::function<bool(const T&)> predicate) const {
    if (!predicate) {
        throw ArgumentNullException("predicate");
    }
    return Observable<T>([source = AsObservable(), predicate = std::move(predicate)](Observer<T> observer) {
        return source.Subscribe(Observer<T>{[next = std::move(observer.onNext), predicate](const T& value) {
                                                if (predicate(value)) {
                                                    next(value);
                                                }
                                            },
                                            std::move(observer.onCompleted)});
    });
}

template <class T>
template <class F>
Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> IObservable<T>::Select(F selector) const {
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return Observable<R>([source = AsObservable(), selector = std::move(selector)](Observer<R> observer) {
        return source.Subscribe(Observer<T>{
            [next = std::move(observer.onNext), selector](const T& value) mutable { next(selector(value)); },
            std::move(observer.onCompleted)});
    });
}

template <class T>
Observable<T> IObservable<T>::Skip(int count) const {
    if (count < 0) {
        throw ArgumentOutOfRangeException("count");
    }
    return Observable<T>([source = AsObservable(), count](Observer<T> observer) {
        return source.Subscribe(
            Observer<T>{[next = std::move(observer.onNext), remaining = count](const T& value) mutable {
                            if (remaining > 0) {
                                --remaining;
                                return;
                            }
                            next(value);
                        },
                        std::move(observer.onCompleted)});
    });
}

}  // namespace engine
