// The event system: once per frame (the InputModules slot of the Input phase) the current event
// system runs its input module, which turns pointer input into events on UI and world objects.
// The current one is the event system enabled last that is still active and enabled; while it is
// disabled no input module runs. The module is the first enabled `BaseInputModule` on the event
// system's object, looked up every frame, so a module can be swapped by destroying the old one
// at once and adding another.
//
// Raycasts ask every enabled raycaster and sort the hits front to back: overlay UI before the
// world, then by sort order, sorting layer and order, draw depth, distance and the raycaster's
// own order. So a tap on a popup never reaches a collider behind it.
//
// The system also keeps the selected object and sends it select and deselect events.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Event.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class BaseInputModule;

class EventSystem : public Behaviour {
public:
    ~EventSystem() override;

    static EventSystem* Current();
    // Every event system in the loaded scenes, inactive ones included.
    static std::vector<EventSystem*> All();

    BaseInputModule* CurrentInputModule() const;

    // Distance in pixels a pointer must move from its press before it counts as a drag.
    int PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Clears the list and fills it with the hits at the event's position, front to back.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // Whether the pointer with that id is over a UI or world object right now.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::MousePointerId) const;

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    bool AlreadySelecting() const { return selecting_; }
    // Deselects the previous object (deselect event) and selects this one (select event); null
    // only deselects. Ignored while a selection change is being delivered.
    void SetSelectedGameObject(GameObject* selected);
    // Raised after each selection change with the new selection (null when none).
    Event<GameObject*> SelectionChanged;

    // Runs the current event system's module for this frame; the loop hook calls it.
    static void RunFrame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool Compare(const RaycastResult& a, const RaycastResult& b);
    void Tick();

    int dragThreshold_ = 10;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    Ref<BaseInputModule> activeModule_;
};

}  // namespace engine
