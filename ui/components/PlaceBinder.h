// Shows the objects authored for a named integer place: each entry's object is active exactly
// when the value is its place (several entries may share a place), and the default object is
// active exactly when no entry matched.
#pragma once

#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/binding/PropertyBinder.h"

namespace ui {

struct PlaceObject {
    int Place = 0;
    engine::Ref<engine::GameObject> SceneObject;
};

class PlaceBinder : public PropertyBinder<int> {
    ENGINE_TYPE_NAME(PlaceBinder)

public:
    void SetPlaceObjects(std::vector<PlaceObject> entries) { placeObjects_ = std::move(entries); }
    void SetDefaultObject(engine::GameObject* object) { defaultObject_ = object; }

protected:
    engine::Disposable InternalBindProperty(const engine::IObservable<int>& observable) override;

private:
    void Show(int place);

    std::vector<PlaceObject> placeObjects_;
    engine::Ref<engine::GameObject> defaultObject_;
};

}  // namespace ui
