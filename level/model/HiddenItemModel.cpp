/*
 * Runs both flag pairs of an item through one coroutine: Collect and Highlight each hand Show
 * their own logical and displayed flag. The two flags of a pair start equal, so an item restored
 * as found is also displayed as found from the start.
 */
#include "level/model/HiddenItemModel.h"

#include "engine/async/FrameWaits.h"

namespace level {

HiddenItemModel::HiddenItemModel(std::int32_t id, bool isFound, bool isHighlighted, HiddenItemType type,
                                 level::CollectType collectType, bool hardToFind)
    : id_(id),
      collectType_(collectType),
      hardToFind_(hardToFind),
      type_(type),
      isFound_(isFound),
      isDisplayedFound_(isFound),
      isHighlighted_(isHighlighted),
      isDisplayedHighlighted_(isHighlighted) {}

engine::Task<> HiddenItemModel::Collect(float delay) {
    return Show(isFound_, isDisplayedFound_, delay);
}

engine::Task<> HiddenItemModel::Highlight(float delay) {
    return Show(isHighlighted_, isDisplayedHighlighted_, delay);
}

engine::Task<> HiddenItemModel::Show(engine::ReactiveProperty<bool>& logical,
                                     engine::ReactiveProperty<bool>& displayed, float delay) {
    // The flags are members of this item, which `keep` holds for the whole wait.
    std::shared_ptr<HiddenItemModel> keep = shared_from_this();
    // Set before the wait, so IsHidden already answers false while the display is still pending.
    logical.SetValue(true);
    if (delay != 0.0f) {
        co_await engine::Delay(delay, engine::DelayType::Scaled, disposeSource_.Token());
    }
    displayed.SetValue(true);
}

void HiddenItemModel::Dispose() {
    // Cancel first: a pending Show would otherwise still be waiting to write to a flag disposed
    // below.
    disposeSource_.Cancel();
    type_.Dispose();
    isFound_.Dispose();
    isDisplayedFound_.Dispose();
    isHighlighted_.Dispose();
    isDisplayedHighlighted_.Dispose();
}

}  // namespace level
