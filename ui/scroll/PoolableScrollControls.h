// Next, previous and go-to controls of a recycling scroll view: the buttons scroll to the item
// after or before the one nearest the centre, and submitting the search field scrolls to the item
// whose 0-based index it holds. Text that is not a whole number does nothing; an index outside
// the items is ignored. Absent buttons or field are skipped.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/scroll/PoolableScrollView.h"

namespace ui {

class PoolableScrollControls : public engine::Behaviour {
    ENGINE_TYPE_NAME(PoolableScrollControls)

public:
    void SetScrollView(PoolableScrollView* view) { poolableScrollView_ = view; }
    void SetButtons(engine::Button* next, engine::Button* previous);
    void SetSearchField(engine::InputField* field) { searchField_ = field; }

    float scrollDuration = 0.5f;
    engine::AnimationCurve scrollNextCurve = engine::AnimationCurve::EaseInOut();
    engine::AnimationCurve scrollPreviousCurve = engine::AnimationCurve::EaseInOut();

    // What a submit of the search field does with its text.
    void Search(const std::string& text);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PoolableScrollView* ScrollView();

    engine::Ref<PoolableScrollView> poolableScrollView_;
    engine::Ref<engine::Button> buttonNext_;
    engine::Ref<engine::Button> buttonPrevious_;
    engine::Ref<engine::InputField> searchField_;
    engine::ListenerHandle nextHandle_;
    engine::ListenerHandle previousHandle_;
    engine::ListenerHandle searchHandle_;
};

}  // namespace ui
