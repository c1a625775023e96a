/*
 * Each value makes one pass over the entries, switching their objects, and settles the default
 * object afterwards.
 */
#include "ui/components/PlaceBinder.h"

namespace ui {

engine::Disposable PlaceBinder::InternalBindProperty(const engine::IObservable<int>& observable) {
    return observable.Subscribe([this](const int& place) { Show(place); });
}

void PlaceBinder::Show(int place) {
    bool matched = false;
    for (const PlaceObject& entry : placeObjects_) {
        const bool active = entry.Place == place;
        // An entry whose object is gone still counts as a match and keeps the default hidden.
        matched = matched || active;
        if (engine::GameObject* object = entry.SceneObject.Get()) {
            object->SetActive(active);
        }
    }
    if (engine::GameObject* fallback = defaultObject_.Get()) {
        fallback->SetActive(!matched);
    }
}

}  // namespace ui
