// The pointer and selection events a component can receive, one interface each, and the
// delivery helpers. An event goes to the components of one object that implement its interface
// and are active and enabled; `ExecuteHierarchy` delivers to the nearest object up the parents
// that has such a component. Handlers may change the hierarchy: delivery walks a snapshot and
// skips components that died meanwhile.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class PointerEventData;

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(GameObject& selected) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(GameObject& deselected) = 0;
};

class ExecuteEvents {
public:
    // The handlers of type H on the object that may receive events now.
    template <class H>
    static std::vector<Ref<Component>> Handlers(const GameObject& object) {
        std::vector<Ref<Component>> found;
        if (!object.ActiveInHierarchy()) {
            return found;
        }
        for (Component* c : object.GetComponents<Component>()) {
            if (dynamic_cast<H*>(c) != nullptr && c->IsActiveAndEnabled()) {
                found.emplace_back(c);
            }
        }
        return found;
    }

    template <class H>
    static bool CanHandle(const GameObject& object) {
        return !Handlers<H>(object).empty();
    }

    // Calls `f(H&)` on every handler of the object; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& f) {
        if (object == nullptr) {
            return false;
        }
        auto handlers = Handlers<H>(*object);
        for (const Ref<Component>& ref : handlers) {
            if (Component* c = ref.Get(); c != nullptr && c->IsActiveAndEnabled()) {
                f(*dynamic_cast<H*>(c));
            }
        }
        return !handlers.empty();
    }

    // The nearest object from `object` up its parents that handles H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o != nullptr; o = o->Parent()) {
            if (CanHandle<H>(*o)) {
                return o;
            }
        }
        return nullptr;
    }

    // Delivers to that nearest handler; returns the object that handled it, or null.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* object, F&& f) {
        GameObject* target = GetEventHandler<H>(object);
        if (target != nullptr) {
            Execute<H>(target, f);
        }
        return target;
    }
};

}  // namespace engine
