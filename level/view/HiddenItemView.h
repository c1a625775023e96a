// The view of one hidden pet: it shows its item's state and hands accepted taps to its controller.
// Bound to an item it re-prepares the found effect whenever the item's type changes, shows the
// found state (collider off, ring hidden, effect played) when the item is displayed as found, and
// the ring when it is displayed as highlighted. An item that is already displayed as found when it
// is bound is shown in the effect's end state at once and watched no further.
//
// A tap is the press-to-release of a click on the pet's circle, measured on the 1080 x 2400
// reference screen; from `ClickThreshold` on it is a drag and is dropped here (the circle took the
// click, so it is no miss either).
#pragma once

#include <functional>
#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/ui/EventHandlers.h"
#include "framework/di/IInjectableComponent.h"
#include "level/config/InputConfig.h"
#include "level/effects/EffectConfig.h"
#include "level/effects/HiddenItemEffectPlayer.h"
#include "level/model/HiddenItemModel.h"
#include "level/view/HiddenItemColliderChanger.h"
#include "level/view/HiddenItemHighlighter.h"
#include "level/view/ItemClickedMsg.h"

namespace level {

class HiddenItemView : public engine::Behaviour,
                       public framework::IInjectableComponent,
                       public engine::IPointerClickHandler {
    ENGINE_TYPE_NAME(HiddenItemView)
public:
    using ClickCallback = std::function<void(const ClickData&)>;

    ENGINE_INJECT_CONSTRUCT(InputConfig)
    void Construct(std::shared_ptr<InputConfig> inputConfig);

    // The parts of the pet, set by the template that builds it.
    void SetParts(std::shared_ptr<const EffectConfig> effectConfig,
                  HiddenItemColliderChanger& colliderChanger, HiddenItemEffectPlayer& effectPlayer,
                  HiddenItemHighlighter& highlighter);

    // Binds the view to an item, replacing an earlier binding.
    void Initialize(std::shared_ptr<HiddenItemModel> model);
    bool IsFound() const { return model_ != nullptr && model_->IsFound().Value(); }
    // -1 while unbound.
    std::int32_t Type() const {
        return model_ != nullptr ? static_cast<std::int32_t>(model_->Type().Value()) : -1;
    }
    engine::Bounds GetBounds() const;
    void SubscribeOnClick(ClickCallback callback) { onClick_ = std::move(callback); }
    const std::shared_ptr<HiddenItemModel>& Model() const { return model_; }

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    void OnTypeChanged(HiddenItemType type);
    void ShowFound(bool withAnimation);
    void ShowHighlight(bool force);

    std::shared_ptr<const EffectConfig> effectConfig_;
    engine::Ref<HiddenItemColliderChanger> colliderChanger_;
    engine::Ref<HiddenItemEffectPlayer> effectPlayer_;
    engine::Ref<HiddenItemHighlighter> highlighter_;
    std::shared_ptr<InputConfig> inputConfig_;
    std::shared_ptr<HiddenItemModel> model_;
    engine::CompositeDisposable subscriptions_;
    ClickCallback onClick_;
};

}  // namespace level
