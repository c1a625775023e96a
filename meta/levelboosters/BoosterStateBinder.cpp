/*
 * Follows a booster's view state and sets the active flag of each authored object by comparing its
 * own state with the received one.
 */
#include "meta/levelboosters/BoosterStateBinder.h"

namespace meta {

namespace {

void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* alive = object.Get()) {
        alive->SetActive(active);
    }
}

}  // namespace

engine::Disposable BoosterStateBinder::InternalBindProperty(
    const engine::IObservable<BoosterViewState>& observable) {
    // The lambda holds a bare `this`, so the returned handle must be released before the binder is
    // destroyed.
    return observable.Subscribe([this](const BoosterViewState& state) { Apply(state); });
}

void BoosterStateBinder::Apply(BoosterViewState state) {
    SetActiveIfSet(regularState, state == BoosterViewState::Regular);
    SetActiveIfSet(infiniteState, state == BoosterViewState::Infinite);
    SetActiveIfSet(runOutState, state == BoosterViewState::RunOut);
}

}  // namespace meta
