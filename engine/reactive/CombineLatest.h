// Combines the latest values of two observables. The first result comes once both have delivered
// a value; after that every value from either side produces one result with the other side's
// latest value. The result completes when both sides have completed, or as soon as one side
// completes without ever having delivered (no pair can follow).
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/reactive/IObservable.h"

namespace engine {

template <class A, class B, class F>
Observable<std::decay_t<std::invoke_result_t<F&, const A&, const B&>>> CombineLatest(
    const IObservable<A>& first, const IObservable<B>& second, F selector) {
    using R = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>;
    return Observable<R>([a = first.AsObservable(), b = second.AsObservable(),
                          selector = std::move(selector)](Observer<R> observer) {
        struct State {
            std::optional<A> latestA;
            std::optional<B> latestB;
            bool doneA = false;
            bool doneB = false;
            bool finished = false;
            Observer<R> out;
            F selector;
            Disposable subscriptionA;
            Disposable subscriptionB;

            void Emit() {
                if (!finished && latestA && latestB) {
                    out.onNext(selector(*latestA, *latestB));
                }
            }
            void Finish() {
                if (finished) {
                    return;
                }
                finished = true;
                subscriptionA.Dispose();
                subscriptionB.Dispose();
                if (out.onCompleted) {
                    out.onCompleted();
                }
            }
        };
        auto state = std::make_shared<State>(
            State{{}, {}, false, false, false, std::move(observer), selector, {}, {}});
        auto subA = a.Subscribe(
            [s = state](const A& value) {
                s->latestA = value;
                s->Emit();
            },
            [s = state] {
                s->doneA = true;
                if (s->doneB || !s->latestA) {
                    s->Finish();
                }
            });
        auto subB = b.Subscribe(
            [s = state](const B& value) {
                s->latestB = value;
                s->Emit();
            },
            [s = state] {
                s->doneB = true;
                if (s->doneA || !s->latestB) {
                    s->Finish();
                }
            });
        state->subscriptionA = subA;
        state->subscriptionB = subB;
        if (state->finished) {
            subA.Dispose();
            subB.Dispose();
        }
        return Disposable::Create([state] {
            state->finished = true;
            state->subscriptionA.Dispose();
            state->subscriptionB.Dispose();
        });
    });
}

// Pairs of the latest values.
template <class A, class B>
Observable<std::pair<A, B>> CombineLatest(const IObservable<A>& first, const IObservable<B>& second) {
    return CombineLatest(first, second, [](const A& a, const B& b) { return std::pair<A, B>(a, b); });
}

}  // namespace engine
