/*
 * Readies a pooled bone for another throw and hands its animations back as tasks for the caller to
 * await. Initialize has to come before MoveTo, since it clears what the previous flight left
 * behind.
 */
#include "meta/levelboosters/ThrowBoneBoosterView.h"

namespace meta {

engine::Task<> ThrowBoneBoosterView::Initialize(engine::GameObject* parent, bool withAnimation) {
    engine::GameObject& self = GetGameObject();
    if (parent != nullptr) {
        self.GetTransform().SetParent(&parent->GetTransform(), false);
    }
    self.SetAsFirstSibling();
    self.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    self.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Both animations are reset even when the show is skipped, because a reused bone can still
    // hold the end state of its last flight.
    ui::UIAnimation* show = showAnimation.Get();
    if (show != nullptr) {
        show->ResetAnimation();
    }
    if (ui::UIAnimation* fly = throwAnimation.Get()) {
        fly->ResetAnimation();
    }
    if (withAnimation && show != nullptr) {
        return show->PlayAsync();
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> ThrowBoneBoosterView::MoveTo(engine::Vector2 endPosition) {
    if (engine::GameObject* target = throwTarget.Get()) {
        target->GetTransform().SetPosition({endPosition.x, endPosition.y, 0.0f});
    }
    ui::UIAnimation* fly = throwAnimation.Get();
    return fly != nullptr ? fly->PlayAsync() : engine::Task<>::CompletedTask();
}

}  // namespace meta
