// Relays the four code events of a view (show started and completed, hide started and completed)
// to authored events, so authors can wire reactions to a view's show and hide without code. It
// listens while it is enabled.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/reactive/CompositeDisposable.h"
#include "ui/core/UIElement.h"

namespace ui {

class UIElementEvents : public engine::Behaviour {
    ENGINE_TYPE_NAME(UIElementEvents)

public:
    UIElement* TargetElement() const { return targetElement_.Get(); }
    void SetTargetElement(UIElement* element) { targetElement_ = element; }
    // Authoring: an empty target becomes the view on the same object.
    void FillTarget();

    engine::AuthoredEvent<>& OnShowStarted() { return onShowStarted_; }
    engine::AuthoredEvent<>& OnShowCompleted() { return onShowCompleted_; }
    engine::AuthoredEvent<>& OnHideStated() { return onHideStated_; }
    engine::AuthoredEvent<>& OnHideCompleted() { return onHideCompleted_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<UIElement> targetElement_;
    engine::AuthoredEvent<> onShowStarted_;
    engine::AuthoredEvent<> onShowCompleted_;
    engine::AuthoredEvent<> onHideStated_;
    engine::AuthoredEvent<> onHideCompleted_;
    engine::CompositeDisposable subscriptions_;
};

}  // namespace ui
