/*
 * Joins one kind's count and the infinity switch into a single stream for the booster views, and
 * starts a text popup without waiting for it to close.
 */
#include "meta/levelboosters/BoosterViewSupport.h"

#include <utility>

#include "engine/reactive/CombineLatest.h"
#include "level/popups/TextPopup.h"

namespace meta {

engine::Disposable ObserveStock(const IBoostersService& boosters, BoosterId id,
                                std::function<void(std::int32_t, bool)> onChange) {
    struct Stock {
        std::int32_t count;
        bool infinite;
    };
    // Both values travel in one `Stock`, so the callback never has to remember the other half. The
    // caller must tie the returned subscription to whatever `onChange` captures.
    return engine::CombineLatest(boosters[id], boosters.IsBoostersInfinite(),
                                 [](const std::int32_t& count, const bool& infinite) {
                                     return Stock{count, infinite};
                                 })
        .Subscribe(
            [onChange = std::move(onChange)](const Stock& stock) { onChange(stock.count, stock.infinite); });
}

void ShowVideoNotLoaded(ui::IUIManager& uiManager) {
    uiManager
        .ShowPopupAsync<level::TextPopup, level::TextPopupData>(
            level::TextPopupData{"", VIDEO_NOT_LOADED_TEXT_ID})
        .Forget();
}

}  // namespace meta
