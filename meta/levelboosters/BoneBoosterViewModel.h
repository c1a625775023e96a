// The bone widget of the in-level HUD: the bone stock with its look (never `RunOut`: bones have
// no button and no video), the resting bone that a throw takes off the widget, and the parent the
// thrown bones are placed under.
//
// Keys: "boostersCount" (string), "viewState" (BoosterViewState), "isBoneActive" (bool).
#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/levelboosters/BoosterViewState.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIWidget.h"

namespace meta {

class BoneBoosterViewModel : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(BoneBoosterViewModel)
public:
    static constexpr const char* BOOSTERS_COUNT = "boostersCount";
    static constexpr const char* VIEW_STATE = "viewState";
    static constexpr const char* IS_BONE_ACTIVE = "isBoneActive";

    // Authored: the resting bone's appear animation and the parent of thrown bones.
    engine::Ref<ui::UIAnimation> boneShowAnimation;
    engine::Ref<engine::GameObject> boneSpawnParent;

    ENGINE_INJECT_CONSTRUCT(IBoostersService)
    void Construct(std::shared_ptr<IBoostersService> boostersService);

    void HideBone();
    // With `force` the appear animation jumps to its end and the task is complete at once.
    engine::Task<> ShowBone(bool force);

    bool IsBoneActive() const { return isBoneActive_.Value(); }
    engine::GameObject* BoneSpawnParent() const { return boneSpawnParent.Get(); }
    const engine::IReadOnlyReactiveProperty<std::string>& BoostersCount() const { return boostersCount_; }
    const engine::IReadOnlyReactiveProperty<BoosterViewState>& ViewState() const { return viewState_; }

protected:
    void Start() override;
    void GatherObservableProperties() override;
    void GatherBindableMethods() override {}

private:
    engine::ReactiveProperty<std::string> boostersCount_;
    engine::ReactiveProperty<BoosterViewState> viewState_{BoosterViewState::Regular};
    engine::ReactiveProperty<bool> isBoneActive_{false};
    std::shared_ptr<IBoostersService> boostersService_;
};

}  // namespace meta
