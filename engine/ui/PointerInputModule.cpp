/*
 * Turns touches, or else the left mouse button, into pointer events. Each pointer has one record
 * that lives in the map between frames, and every frame it goes through raycast, press, move, drag
 * and release in that order. Each stage leaves in the record what later ones need, such as the
 * press receiver, the drag handler and the entered object. Handlers may destroy objects or the
 * module itself, so targets are read again from their Refs after events, and the module checks its
 * own Ref between stages.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Creates the record on first use and returns the same one afterwards. The caller's shared pointer
// keeps it alive when a handler empties the map or destroys the module.
std::shared_ptr<PointerEventData> PointerInputModule::GetPointerData(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        it = pointers_.emplace(id, std::make_shared<PointerEventData>(GetEventSystem())).first;
        it->second->pointerId = id;
    }
    return it->second;
}

const PointerEventData* PointerInputModule::GetLastPointerEventData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

Vector2 PointerInputModule::PrimaryPointerPosition() {
    return Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetLastPointerEventData(pointerId);
    return data != nullptr && data->pointerEnter.IsAlive();
}

void PointerInputModule::Process() {
    ProcessPointerInput();
}

void PointerInputModule::ProcessPointerInput() {
    if (GetEventSystem() == nullptr) {
        return;
    }
    // A handler may destroy this module at once (an input gate swapping modules from a click):
    // after every stage the module checks that it still exists before touching itself again.
    Ref<PointerInputModule> self(this);
    if (Input::TouchCount() > 0) {
        // A local copy, so the loop does not depend on anything a handler changes.
        std::vector<Touch> touches = Input::Touches();
        for (const Touch& t : touches) {
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            std::shared_ptr<PointerEventData> data = GetPointerData(t.fingerId);
            if (!ProcessPointer(self, *data, t.position, pressed, released)) {
                return;
            }
            if (released) {
                // A lifted finger leaves whatever it was over.
                if (GameObject* entered = data->pointerEnter.Get()) {
                    ExecuteEvents::Execute<IPointerExitHandler>(
                        entered, [&data](IPointerExitHandler& h) { h.OnPointerExit(*data); });
                }
                data->pointerEnter = nullptr;
                if (!self.IsAlive()) {
                    return;
                }
            }
        }
        // Touch ids start at 0 and the mouse is -1, so the mouse record stays. A finger that is no
        // longer down loses its record, and the next touch with that id starts afresh with no last
        // press.
        std::erase_if(pointers_,
                      [](const auto& entry) { return entry.first >= 0 && !entry.second->pressed; });
        return;
    }
    // Reached only in frames without touches, so mouse and touch never both deliver events in one
    // frame.
    std::shared_ptr<PointerEventData> mouse = GetPointerData(PointerEventData::MousePointerId);
    if (!ProcessPointer(self, *mouse, Input::MousePosition(), Input::GetMouseButtonDown(0),
                        Input::GetMouseButtonUp(0))) {
        return;
    }
    Vector2 scroll = Input::MouseScrollDelta();
    if (scroll.SqrMagnitude() > 0.0f) {
        mouse->scrollDelta = scroll;
        // Uses the hit found by ProcessPointer just before. The scroll value lasts until the next
        // ProcessPointer call clears it.
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(mouse->pointerCurrentRaycast.gameObject.Get(),
                                                        [&mouse](IScrollHandler& h) { h.OnScroll(*mouse); });
    }
}

bool PointerInputModule::ProcessPointer(const Ref<PointerInputModule>& self, PointerEventData& data,
                                        Vector2 position, bool pressed, bool released) {
    data.delta = position - data.position;
    // The stored position may be from another place or a new record, so the distance to it is not
    // a movement and must not count as one.
    if (pressed) {
        data.delta = Vector2{};
    }
    data.position = position;
    data.scrollDelta = Vector2{};
    data.used = false;
    // The position must be set before this, as raycasters read it from the record. The result list
    // is shared by all pointers and is emptied once the first hit is copied.
    GetEventSystem()->RaycastAll(data, results_);
    data.pointerCurrentRaycast = FindFirstRaycast(results_);
    results_.clear();
    if (pressed) {
        ProcessPress(data);
        if (!self.IsAlive()) {
            return false;
        }
    }
    // Runs after the press, so an object touched for the first time gets its down event before its
    // enter event.
    ProcessMove(data);
    if (!self.IsAlive()) {
        return false;
    }
    // Skipped only when press and release fall in the same frame; such a press goes straight to
    // the release.
    if (!pressed || !released) {
        ProcessDrag(data);
        if (!self.IsAlive()) {
            return false;
        }
    }
    if (released) {
        ProcessRelease(data);
    }
    return self.IsAlive();
}

void PointerInputModule::ProcessPress(PointerEventData& data) {
    GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
    data.pressed = true;
    data.eligibleForClick = true;
    data.delta = Vector2{};
    data.dragging = false;
    // Set back for each press before any handler runs, so a handler that turns the threshold off
    // affects this press alone.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    EventSystem* system = GetEventSystem();
    // A press elsewhere ends the current selection.
    if (system->CurrentSelectedGameObject() != ExecuteEvents::GetEventHandler<ISelectHandler>(current)) {
        system->SetSelectedGameObject(nullptr);
    }

    GameObject* handler = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler the nearest click handler counts as pressed, so that the release can
    // still match it and click.
    if (handler == nullptr) {
        handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    }
    double now = Time::UnscaledTime();
    // The gap is measured from the previous press, not the first: presses on one handler at 10.0,
    // 10.2 and 10.4 seconds count 1, 2, 3, and the next at 10.8 starts again at 1.
    if (handler != nullptr && handler == data.lastPress.Get() && now - data.clickTime < 0.3) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = handler;
    data.rawPointerPress = current;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    if (GameObject* drag = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&data](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    // Without a drag handler under the press, moving is no drag: the press still clicks when it
    // is released over the same object (a tap with a small swipe).
    if (!data.pressed || drag == nullptr) {
        return;
    }
    if (!data.dragging) {
        float threshold = static_cast<float>(GetEventSystem()->PixelDragThreshold());
        // Compares squares to avoid a root: with a threshold of 10, a move by (6, 8) gives 100 >=
        // 100 and is past it. The pointer must also have moved in this very frame for the drag to
        // begin.
        bool past = !data.useDragThreshold ||
                    (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold;
        if (!past || !data.IsPointerMoving()) {
            return;
        }
        // From here the press is a drag and never a click.
        data.dragging = true;
        data.eligibleForClick = false;
        ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                  [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Read only after the begin-drag event, whose handler may have destroyed the pressed
        // object.
        GameObject* press = data.pointerPress.Get();
        if (press != nullptr && press != drag) {
            // The drag belongs to another object (a scroll area around a button): the pressed
            // object is released now, marked as dragging, and gets nothing more from this pointer.
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // Read again because the handlers above may have destroyed the drag object. The frame that
    // begins a drag also delivers its first drag event.
    drag = data.pointerDrag.Get();
    if (drag != nullptr && data.IsPointerMoving()) {
        ExecuteEvents::Execute<IDragHandler>(drag, [&data](IDragHandler& h) { h.OnDrag(data); });
    }
}

// Delivers up, then click, then end-drag. The dragging flag is cleared only after these, so the up
// and end-drag handlers can still see that a drag was going on.
void PointerInputModule::ProcessRelease(PointerEventData& data) {
    GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
    data.releasePosition = data.position;
    data.pressed = false;
    GameObject* press = data.pointerPress.Get();
    if (press != nullptr) {
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    // The up handler may have destroyed the object, in which case the Ref is now null and no click
    // follows.
    press = data.pointerPress.Get();
    // Resolved upwards from the object under the pointer, so a release over a button's label still
    // finds the button.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    if (press != nullptr && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    data.eligibleForClick = false;
    // Must come before the press is cleared, as the next press compares its handler with this one
    // to count clicks. When a drag took the press away this stores null, and counting restarts at
    // 1.
    data.lastPress = data.pointerPress;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (GameObject* drag = data.pointerDrag.Get(); drag != nullptr && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
    GameObject* target = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* entered = data.pointerEnter.Get();
    if (target == entered) {
        return;
    }
    // Exit the objects that are no longer under the pointer, enter the new ones, up to the
    // nearest common parent.
    GameObject* common = nullptr;
    // Going from an icon in button A to button B, both in one panel, finds the panel: the icon and
    // A get exit, B gets enter and the panel gets neither. With no target nothing is common, and
    // the whole chain is exited.
    for (GameObject* a = entered; a != nullptr && common == nullptr; a = a->Parent()) {
        if (target != nullptr && target->IsChildOf(*a)) {
            common = a;
        }
    }
    for (GameObject* o = entered; o != nullptr && o != common; o = o->Parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            o, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Changed between the two loops, so exit handlers still see the old object in the record and
    // enter handlers see the new one.
    data.pointerEnter = target;
    for (GameObject* o = target; o != nullptr && o != common; o = o->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            o, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void PointerInputModule::ReleaseAll() {
    std::map<int, std::shared_ptr<PointerEventData>> pointers;
    // Emptying the member first means the loop runs on local records alone, even if a handler
    // destroys the module or calls back into it. Presses and drags are ended here without a click.
    pointers.swap(pointers_);
    for (auto& entry : pointers) {
        const std::shared_ptr<PointerEventData>& data = entry.second;
        if (GameObject* press = data->pointerPress.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                press, [&data](IPointerUpHandler& h) { h.OnPointerUp(*data); });
        }
        // End-drag goes only to an object whose drag has begun, not to one that was merely a
        // candidate.
        if (GameObject* drag = data->pointerDrag.Get(); drag != nullptr && data->dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(drag,
                                                    [&data](IEndDragHandler& h) { h.OnEndDrag(*data); });
        }
        if (GameObject* entered = data->pointerEnter.Get()) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                entered, [&data](IPointerExitHandler& h) { h.OnPointerExit(*data); });
        }
    }
}

void PointerInputModule::DeactivateModule() {
    // Without this, objects held or hovered when the module is switched off would never get their
    // up, end-drag or exit events.
    ReleaseAll();
}

}  // namespace engine
