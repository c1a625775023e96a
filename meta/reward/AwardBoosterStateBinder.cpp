/*
 * Turns each received state into the active flag of one object.
 */
#include "meta/reward/AwardBoosterStateBinder.h"

namespace meta {

engine::Disposable AwardBoosterStateBinder::InternalBindProperty(
    const engine::IObservable<AwardBoosterViewState>& observable) {
    return observable.Subscribe([this](const AwardBoosterViewState& state) {
        // Tested at every value, since the object may be unset or gone by then.
        if (regularState_) {
            regularState_->SetActive(state == AwardBoosterViewState::Regular);
        }
    });
}

}  // namespace meta
