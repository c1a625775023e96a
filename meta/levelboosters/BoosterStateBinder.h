// Switches the looks of a booster view: of the three authored objects, the one of the received
// state is active and the other two are not. An object left unset is skipped.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "meta/levelboosters/BoosterViewState.h"
#include "ui/binding/PropertyBinder.h"

namespace meta {

class BoosterStateBinder : public ui::PropertyBinder<BoosterViewState> {
    ENGINE_TYPE_NAME(BoosterStateBinder)
public:
    engine::Ref<engine::GameObject> regularState;
    engine::Ref<engine::GameObject> infiniteState;
    engine::Ref<engine::GameObject> runOutState;

protected:
    engine::Disposable InternalBindProperty(const engine::IObservable<BoosterViewState>& observable) override;

private:
    void Apply(BoosterViewState state);
};

}  // namespace meta
