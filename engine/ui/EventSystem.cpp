/*
 * Keeps the enabled event systems in one shared list, whose last entry is the current one, and
 * drives that one from a player loop callback. Each frame the current system looks up its input
 * module, swaps it in if it differs from the last one, then lets it process. Raycasts collect the
 * hits of the enabled raycasters and sort them, and the press filter handed to the camera gestures
 * reads its answer from the front of that sorted list.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/world/Gestures.h"

namespace engine {
namespace {

struct Registry {
    std::vector<EventSystem*> enabled;  // enabling order
    bool hooked = false;
    std::uint64_t epoch = 0;
};

Registry& State() {
    static Registry registry;
    return registry;
}

// Adds the loop callback once per player loop epoch. Repeated calls within an epoch do nothing,
// which keeps the module from running twice a frame; a new epoch adds the callback again.
void EnsureHook() {
    Registry& r = State();
    if (r.hooked && r.epoch == PlayerLoop::Epoch()) {
        return;
    }
    r.hooked = true;
    r.epoch = PlayerLoop::Epoch();
    PlayerLoop::Add(LoopPhase::Input, LoopSlot::InputModules, [] { EventSystem::RunFrame(); });
}

// The camera gestures leave out presses whose frontmost hit is UI.
bool PressLandsOnUi(Vector2 position) {
    EventSystem* current = EventSystem::Current();
    if (current == nullptr || !current->IsActiveAndEnabled()) {
        return false;
    }
    // The first valid hit decides, so UI lying behind a nearer world object gives false.
    for (const RaycastResult& hit : current->RaycastAll(position)) {
        if (hit.IsValid()) {
            return dynamic_cast<const GraphicRaycaster*>(hit.module.Get()) != nullptr;
        }
    }
    return false;
}

}  // namespace

EventSystem::~EventSystem() {
    // The list holds plain pointers, so an entry left here would dangle.
    std::erase(State().enabled, this);
}

void EventSystem::Awake() {
    Input::EnsureSampling();
    EnsureHook();
    Gestures::SetPressFilter(&PressLandsOnUi);
}

void EventSystem::OnEnable() {
    auto& list = State().enabled;
    // Erasing first keeps the list free of duplicates and moves a re-enabled system to the end,
    // which makes it current.
    std::erase(list, this);
    list.push_back(this);
    Input::EnsureSampling();
    EnsureHook();
}

void EventSystem::OnDisable() {
    std::erase(State().enabled, this);
    if (BaseInputModule* module = activeModule_.Get()) {
        module->DeactivateModule();
    }
    // Forgetting the module makes the next Tick after re-enabling see a change and activate it
    // again.
    activeModule_ = nullptr;
}

EventSystem* EventSystem::Current() {
    auto& list = State().enabled;
    return list.empty() ? nullptr : list.back();
}

std::vector<EventSystem*> EventSystem::All() {
    return SceneManager::FindObjectsOfType<EventSystem>(true);
}

BaseInputModule* EventSystem::CurrentInputModule() const {
    for (BaseInputModule* module : GetComponents<BaseInputModule>()) {
        // A module whose object is being destroyed is passed over, so it is not picked again while
        // it goes away.
        if (module->Enabled() && !module->GetGameObject().IsDestroying()) {
            return module;
        }
    }
    return nullptr;
}

void EventSystem::RunFrame() {
    if (EventSystem* current = Current(); current != nullptr && current->IsActiveAndEnabled()) {
        current->Tick();
    }
}

void EventSystem::Tick() {
    BaseInputModule* module = CurrentInputModule();
    // A module that died reads as null here: it gets no deactivate call, and its replacement is
    // still activated before its first Process.
    if (module != activeModule_.Get()) {
        if (BaseInputModule* old = activeModule_.Get()) {
            old->DeactivateModule();
        }
        activeModule_ = module;
        if (module != nullptr) {
            module->ActivateModule();
        }
    }
    if (module != nullptr) {
        module->Process();
    }
}

// Returns true when a lies in front of b. The raycaster keys apply only between two different
// raycasters; hits of the same one go straight to layer, order and depth, where depth 5 comes
// before depth 3. Distance runs the other way, nearest first.
bool EventSystem::Compare(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster* ma = a.module.Get();
    const BaseRaycaster* mb = b.module.Get();
    if (ma != mb && ma != nullptr && mb != nullptr) {
        if (ma->IsOverlay() != mb->IsOverlay()) {
            return ma->IsOverlay();
        }
        if (ma->SortOrderPriority() != mb->SortOrderPriority()) {
            return ma->SortOrderPriority() > mb->SortOrderPriority();
        }
        if (ma->RenderOrderPriority() != mb->RenderOrderPriority()) {
            return ma->RenderOrderPriority() > mb->RenderOrderPriority();
        }
    }
    if (a.sortingLayer != b.sortingLayer) {
        return a.sortingLayer > b.sortingLayer;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    if (a.depth != b.depth) {
        return a.depth > b.depth;
    }
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    // The graphic raycaster numbers its hits from 0 at the topmost, so the lower index wins.
    return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) {
    raycastResults.clear();
    // A raycaster may be disabled by code while the list is walked; walk a snapshot.
    std::vector<Ref<BaseRaycaster>> raycasters(BaseRaycaster::AllRaycasters().begin(),
                                               BaseRaycaster::AllRaycasters().end());
    for (const Ref<BaseRaycaster>& ref : raycasters) {
        if (BaseRaycaster* r = ref.Get(); r != nullptr && r->IsActiveAndEnabled()) {
            r->Raycast(eventData, raycastResults);
        }
    }
    // The stable sort leaves hits that tie on every key in the order the raycasters added them.
    std::stable_sort(raycastResults.begin(), raycastResults.end(), Compare);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    PointerEventData data(this);
    data.position = screenPosition;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* module = CurrentInputModule();
    return module != nullptr && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selecting_) {
        return;
    }
    if (selected == selected_.Get()) {
        return;
    }
    selecting_ = true;
    // Clears the flag on every way out, even if a handler throws; left set, it would block all
    // later selection changes. It runs after the final Raise, so a listener that selects something
    // else is ignored too.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{selecting_};
    if (GameObject* previous = selected_.Get()) {
        ExecuteEvents::Execute<IDeselectHandler>(
            previous, [previous](IDeselectHandler& h) { h.OnDeselect(*previous); });
    }
    // Changed between the two events: deselect handlers still read the old object as selected,
    // select handlers the new one.
    selected_ = selected;
    if (selected != nullptr) {
        ExecuteEvents::Execute<ISelectHandler>(selected,
                                               [selected](ISelectHandler& h) { h.OnSelect(*selected); });
    }
    // Reads the reference again, so listeners get null if a handler destroyed the new selection.
    SelectionChanged.Raise(selected_.Get());
}

EventSystem* BaseInputModule::GetEventSystem() const {
    return GetComponent<EventSystem>();
}

// Relies on the list being sorted front to back; with no valid hit it returns a default-built
// result.
RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const RaycastResult& r : results) {
        if (r.IsValid()) {
            return r;
        }
    }
    return {};
}

}  // namespace engine
