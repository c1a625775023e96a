// Observable helpers used across the game. `SubscribeWithoutInitial` lets a view or a service react
// only to changes of a reactive value, not to the value it holds when the subscription is made.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/IObservable.h"

namespace framework {

class ReactiveExtensions {
public:
    // Skips the first value of `source`; disposing the returned handle ends the subscription.
    template <class T>
    static engine::Disposable SubscribeWithoutInitial(
        const engine::IObservable<T>& source, std::type_identity_t<std::function<void(const T&)>> onNext) {
        return source.SubscribeWithoutInitial(std::move(onNext));
    }
};

}  // namespace framework
