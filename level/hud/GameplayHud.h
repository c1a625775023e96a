// The in-level HUD screen. Its layout carries the widgets of this folder (the big-level clock, the
// found-pets progress and the hearts) and the slots where the booster buttons and the whistle
// offer go; other code fetches those widgets from it by type. The screen itself binds one value:
// "isLevelHard", whether the level is a hard regular level.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/reactive/ReactiveProperty.h"
#include "ui/core/UIScreen.h"

namespace level {

struct GameplayHudData {
    bool IsLevelHard = false;
};

class GameplayHud : public ui::UIScreenT<GameplayHudData> {
    ENGINE_TYPE_NAME(GameplayHud)
public:
    static constexpr const char* IS_LEVEL_HARD = "isLevelHard";

    void Initialize(GameplayHudData data) override { isLevelHard_.SetValue(data.IsLevelHard); }
    const engine::IReadOnlyReactiveProperty<bool>& IsLevelHard() const { return isLevelHard_; }

protected:
    void GatherObservableProperties() override { AddObservableProperty(IS_LEVEL_HARD, isLevelHard_); }
    void GatherBindableMethods() override {}

private:
    engine::ReactiveProperty<bool> isLevelHard_{false};
};

}  // namespace level
