// Switches one object on while the bound award state is `Regular` and off otherwise.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "meta/reward/AwardBoosterViewModel.h"
#include "ui/binding/PropertyBinder.h"

namespace meta {

class AwardBoosterStateBinder : public ui::PropertyBinder<AwardBoosterViewState> {
    ENGINE_TYPE_NAME(AwardBoosterStateBinder)
public:
    void SetRegularState(engine::GameObject* object) { regularState_ = object; }

protected:
    engine::Disposable InternalBindProperty(
        const engine::IObservable<AwardBoosterViewState>& observable) override;

private:
    engine::Ref<engine::GameObject> regularState_;
};
}  // namespace meta
