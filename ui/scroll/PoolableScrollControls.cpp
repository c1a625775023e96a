/*
 * Turns button clicks and submitted text into animated scrolls of a `PoolableScrollView`. The
 * listeners are attached on enable, to the buttons and the field held at that moment, and detached
 * on disable through the stored handles, so the controls must be set before the component is
 * enabled.
 */
#include "ui/scroll/PoolableScrollControls.h"

#include "engine/base/IntParser.h"
#include "ui/scroll/UIExtensions.h"

namespace ui {

void PoolableScrollControls::SetButtons(engine::Button* next, engine::Button* previous) {
    buttonNext_ = next;
    buttonPrevious_ = previous;
}

// A view set explicitly wins; otherwise the one on the same object is looked up at first use and
// kept.
PoolableScrollView* PoolableScrollControls::ScrollView() {
    if (!poolableScrollView_) {
        poolableScrollView_ = GetComponent<PoolableScrollView>();
    }
    return poolableScrollView_.Get();
}

void PoolableScrollControls::OnEnable() {
    nextHandle_ = scroll::UIExtensions::SubscribeOnClick(buttonNext_.Get(), [this] {
        if (PoolableScrollView* view = ScrollView()) {
            view->ScrollToNext(scrollDuration, scrollNextCurve);
        }
    });
    previousHandle_ = scroll::UIExtensions::SubscribeOnClick(buttonPrevious_.Get(), [this] {
        if (PoolableScrollView* view = ScrollView()) {
            view->ScrollToPrevious(scrollDuration, scrollPreviousCurve);
        }
    });
    searchHandle_ = scroll::UIExtensions::SubscribeOnSubmit(
        searchField_.Get(), [this](const std::string& text) { Search(text); });
}

void PoolableScrollControls::OnDisable() {
    scroll::UIExtensions::UnsubscribeOnClick(buttonNext_.Get(), nextHandle_);
    scroll::UIExtensions::UnsubscribeOnClick(buttonPrevious_.Get(), previousHandle_);
    scroll::UIExtensions::UnsubscribeOnSubmit(searchField_.Get(), searchHandle_);
}

void PoolableScrollControls::Search(const std::string& text) {
    std::optional<std::int32_t> index = engine::IntParser::TryParseInt32(text);
    PoolableScrollView* view = ScrollView();
    if (index && view != nullptr) {
        // The next curve serves both directions here. The range check is left to `ScrollToItem`,
        // which also drops the request while an animation runs.
        view->ScrollToItem(*index, scrollDuration, scrollNextCurve);
    }
}

}  // namespace ui
