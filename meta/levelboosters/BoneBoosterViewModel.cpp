/*
 * Keeps the HUD's bone widget in step with the bone stock and switches its resting bone. The stock
 * arrives through a subscription made in `Start`, so the service has to be injected before that;
 * without it the count and the look keep their initial values.
 */
#include "meta/levelboosters/BoneBoosterViewModel.h"

#include <utility>

#include "meta/levelboosters/BoosterViewSupport.h"

namespace meta {

void BoneBoosterViewModel::Construct(std::shared_ptr<IBoostersService> boostersService) {
    boostersService_ = std::move(boostersService);
}

void BoneBoosterViewModel::Start() {
    ui::UIWidget::Start();
    if (boostersService_ == nullptr) {
        return;
    }
    // `AddTo` ties the subscription to this widget, which the captured `this` relies on.
    ObserveStock(*boostersService_, BoosterId::Bone, [this](std::int32_t count, bool infinite) {
        boostersCount_.SetValue(std::to_string(count));
        viewState_.SetValue(ViewStateFor(count, infinite, false));
    }).AddTo(*this);
}

void BoneBoosterViewModel::HideBone() {
    isBoneActive_.SetValue(false);
}

engine::Task<> BoneBoosterViewModel::ShowBone(bool force) {
    // Set before the animation starts, so the bone object bound to this flag is switched on first,
    // and `IsBoneActive` is already true during the show.
    isBoneActive_.SetValue(true);
    return ui::UIAnimation::PlayOrSkipToEnd(boneShowAnimation.Get(), force);
}

void BoneBoosterViewModel::GatherObservableProperties() {
    AddObservableProperty(BOOSTERS_COUNT, boostersCount_);
    AddObservableProperty(VIEW_STATE, viewState_);
    AddObservableProperty(IS_BONE_ACTIVE, isBoneActive_);
}

}  // namespace meta
