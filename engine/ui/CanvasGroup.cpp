/*
 * Folds the canvas groups on an object and its ancestors into one answer, walking upward from the
 * object itself. Nothing is cached, so a changed setting counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class Visit>
void WalkGroups(const GameObject& object, Visit&& visit) {
    // The stop flag is tested only after the object's whole group list, so when one group there
    // ignores its parents, the other enabled groups on that object still count.
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->Enabled()) {
                visit(*g);
                stop = stop || g->IgnoreParentGroups();
            }
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

CanvasGroup::CanvasGroup() {
    RectTransform::AttachPart(*this, &RectTransform::Parts::group);
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&allowed](const CanvasGroup& g) { allowed = allowed && g.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&allowed](const CanvasGroup& g) { allowed = allowed && g.BlocksRaycasts(); });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Groups of 0.5 on the object and 0.5 on its parent give 0.25; with no enabled group the
    // result stays 1.
    WalkGroups(object, [&alpha](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

}  // namespace engine
