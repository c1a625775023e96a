/*
 * Connects one item model to the pet's collider, ring and effect player. The parts have to be set
 * before binding, because binding applies the current type and state to them at once. From then on
 * the model's changes drive the view, while a click travels the other way, through the drag check
 * to the callback.
 */
#include "level/view/HiddenItemView.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "ui/controls/Vector2Extensions.h"

namespace level {

namespace {

// What a type without an entry in the effect config plays.
std::shared_ptr<const EffectData> PlainDisappear() {
    // Built on first use and shared by the views that need it; it is handed out as const, so no
    // view can change it for another.
    static const auto effect = [] {
        auto data = std::make_shared<EffectData>();
        data->type = EffectType::Disappear;
        data->duration = 0.3f;
        return data;
    }();
    return effect;
}

}  // namespace

void HiddenItemView::Construct(std::shared_ptr<InputConfig> inputConfig) {
    inputConfig_ = std::move(inputConfig);
}

void HiddenItemView::SetParts(std::shared_ptr<const EffectConfig> effectConfig,
                              HiddenItemColliderChanger& colliderChanger,
                              HiddenItemEffectPlayer& effectPlayer, HiddenItemHighlighter& highlighter) {
    effectConfig_ = std::move(effectConfig);
    colliderChanger_ = colliderChanger;
    effectPlayer_ = effectPlayer;
    highlighter_ = highlighter;
}

void HiddenItemView::Initialize(std::shared_ptr<HiddenItemModel> model) {
    // The old model's subscriptions go first, so it can no longer drive this view. Binding null
    // stops here and leaves the view unbound.
    subscriptions_.Clear();
    model_ = std::move(model);
    if (model_ == nullptr) {
        return;
    }
    engine::Ref<HiddenItemView> self(this);
    // Subscribed first because the current type arrives at once and prepares the effect player,
    // which the found state below then plays or forces to its end.
    subscriptions_.Add(model_->Type().Subscribe([self](const HiddenItemType& type) {
        if (HiddenItemView* view = self.Get()) {
            view->OnTypeChanged(type);
        }
    }));
    if (model_->IsDisplayedFound().Value()) {
        ShowFound(false);
        return;
    }
    subscriptions_.Add(model_->IsDisplayedFound().SubscribeWithoutInitial([self](const bool& found) {
        if (HiddenItemView* view = self.Get(); view != nullptr && found) {
            view->ShowFound(true);
        }
    }));
    // A ring already displayed is shown with force and needs no watching; otherwise the first
    // change to true shows it with its pop-in.
    if (model_->IsDisplayedHighlighted().Value()) {
        ShowHighlight(true);
    } else {
        subscriptions_.Add(
            model_->IsDisplayedHighlighted().SubscribeWithoutInitial([self](const bool& highlighted) {
                if (HiddenItemView* view = self.Get(); view != nullptr && highlighted) {
                    view->ShowHighlight(false);
                }
            }));
    }
}

void HiddenItemView::OnTypeChanged(HiddenItemType type) {
    HiddenItemEffectPlayer* player = effectPlayer_.Get();
    if (player == nullptr) {
        return;
    }
    std::shared_ptr<const EffectData> effect =
        effectConfig_ != nullptr ? effectConfig_->GetEffectConfig(type) : nullptr;
    if (effect == nullptr) {
        engine::Log::Error("[HiddenItems] No found effect for item type '" +
                               engine::EnumNames::ToString(type) + "' of '" + Name() +
                               "': it plays a plain 0.3 s fade",
                           Name());
        effect = PlainDisappear();
    }
    // The model is checked for null here although binding has already set it, so the flag falls
    // back to false without one.
    player->Initialize(std::move(effect), model_ != nullptr && model_->HardToFind());
}

void HiddenItemView::ShowFound(bool withAnimation) {
    // The circle goes off before the effect starts, so the pet takes no further taps while it
    // plays.
    if (HiddenItemColliderChanger* changer = colliderChanger_.Get()) {
        changer->SetActive(false);
    }
    if (HiddenItemHighlighter* highlighter = highlighter_.Get()) {
        highlighter->SetActive(false, false);
    }
    if (HiddenItemEffectPlayer* player = effectPlayer_.Get()) {
        if (withAnimation) {
            player->PlayAnimation();
        } else {
            player->ForceAnimation();
        }
    }
}

void HiddenItemView::ShowHighlight(bool force) {
    // Asks whether the item is found, not whether it is displayed as found: the two are separate
    // values, and a pet already collected must not get a ring.
    if (model_ == nullptr || model_->IsFound().Value()) {
        return;
    }
    if (HiddenItemHighlighter* highlighter = highlighter_.Get()) {
        highlighter->SetActive(true, force);
    }
}

engine::Bounds HiddenItemView::GetBounds() const {
    HiddenItemColliderChanger* changer = colliderChanger_.Get();
    return changer != nullptr ? changer->GetBounds() : engine::Bounds(GetTransform().Position(), {});
}

void HiddenItemView::OnPointerClick(engine::PointerEventData& eventData) {
    // Without injected settings the default threshold of a fresh config applies, so taps still
    // work.
    const float threshold =
        inputConfig_ != nullptr ? inputConfig_->ClickThreshold : InputConfig().ClickThreshold;
    const float distance =
        ui::Vector2Extensions::TargetMagnitude(eventData.pressPosition - eventData.position);
    // Written as a negation so that a distance equal to the threshold, or one that is not a
    // number, is dropped too. Passing it also means the threshold is above zero, which makes the
    // division below valid.
    if (!(distance < threshold)) {
        return;
    }
    if (onClick_ && model_ != nullptr) {
        // The distance is sent as a share of the threshold: 5 with a threshold of 20 gives 0.25,
        // and an accepted click stays below 1.
        onClick_(
            ClickData{distance / threshold, static_cast<std::int32_t>(model_->Type().Value()), model_->Id()});
    }
}

void HiddenItemView::OnDestroy() {
    subscriptions_.Dispose();
}

}  // namespace level
