/*
 * Subscribes to the target view's code events on enable, forwards each to its authored event, and
 * drops the subscriptions on disable.
 */
#include "ui/core/UIElementEvents.h"

namespace ui {

void UIElementEvents::FillTarget() {
    if (!targetElement_) {
        targetElement_ = GetComponent<UIElement>();
    }
}

void UIElementEvents::OnEnable() {
    // The target is read only here, so one set while enabled is not listened to until the next
    // enable.
    UIElement* element = targetElement_.Get();
    if (element == nullptr) {
        return;
    }
    element->OnShowStartedEvent().Subscribe([this] { onShowStarted_.Invoke(); }).AddTo(subscriptions_);
    element->OnShowCompletedEvent().Subscribe([this] { onShowCompleted_.Invoke(); }).AddTo(subscriptions_);
    element->OnHideStartedEvent().Subscribe([this] { onHideStated_.Invoke(); }).AddTo(subscriptions_);
    element->OnHideCompletedEvent().Subscribe([this] { onHideCompleted_.Invoke(); }).AddTo(subscriptions_);
}

void UIElementEvents::OnDisable() {
    subscriptions_.Clear();
}

}  // namespace ui
