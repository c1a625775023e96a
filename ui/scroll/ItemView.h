// The view of one item of a recycling scroll view. Views are pooled: the pool shows a view when it
// hands it out and hides it when it comes back, and `Initialize` fills it with an item's data.
// While live, the view hears how close it is to the viewport's centre (1 on it, 0 half a viewport
// away or more) through `onRelativePositionChanged`.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/ui/RectTransform.h"
#include "ui/scroll/IItemData.h"

namespace ui {

class ItemView : public engine::Behaviour {
    ENGINE_TYPE_NAME(ItemView)

public:
    int Index() const { return index_; }
    const std::shared_ptr<IItemData>& Data() const { return data_; }
    engine::RectTransform& Rect() const { return engine::RectTransform::Of(GetGameObject()); }
    // The rectangle's width and height.
    engine::Vector2 Size() const;
    engine::AuthoredEvent<float>& OnRelativePositionChanged() { return onRelativePositionChanged_; }

    void Initialize(std::shared_ptr<IItemData> data, int index);
    void UpdateRelativePosition(float relativePosition) {
        onRelativePositionChanged_.Invoke(relativePosition);
    }

    virtual void SetVisibility(bool isVisible) = 0;

protected:
    ItemView() = default;

    virtual void UpdateContent(const std::shared_ptr<IItemData>& data) = 0;

private:
    int index_ = 0;
    engine::AuthoredEvent<float> onRelativePositionChanged_;
    std::shared_ptr<IItemData> data_;
};

}  // namespace ui
