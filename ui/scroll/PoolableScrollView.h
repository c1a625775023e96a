// A scroll area for long lists of items of several kinds and sizes. The layout of every item is
// computed once from the sizes of the kinds' views; only the items overlapping the viewport, plus
// one past the edge in the direction of travel, have live views, taken from and given back to a
// pool per data class. A move of more than two viewport extents rebuilds the window around an
// item found by bisection instead of walking to it. `HorizontalScrollView` and
// `VerticalScrollView` supply the axis.
//
// Content space measures from the content's start edge along the axis: rightwards horizontally
// (where scrolling forward makes the anchored x more negative), downwards vertically (where it
// makes the anchored y larger). The content is set up so that anchored position 0 shows its start
// edge at the viewport's start edge, and item templates are anchored to the content's centre with
// a centred pivot.
//
// The window is updated whenever the scroll area reports a move (late in the frame, and at once
// from its own setters) and directly by a jump, so a jump is followed by a late update without
// movement, which counts as backward. Every walk stops at the ends of the item array and a view is
// released only while it is live, so a content dragged past all items leaves the window short
// instead of running off the array.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/scroll/IItemData.h"
#include "ui/scroll/ItemView.h"
#include "ui/scroll/ItemViewData.h"
#include "ui/scroll/ItemViewProvider.h"

namespace ui {

class PoolableScrollView : public engine::ScrollRect {
    ENGINE_TYPE_NAME(PoolableScrollView)

public:
    void Initialize(std::vector<std::shared_ptr<IItemData>> itemsData);

    // Jumps so that the item's centre lies on the centre line; an index outside the items is
    // ignored.
    void ScrollToItem(int itemIndex);
    // The same, animated over `duration` seconds of game time, the curve shaping the progress
    // (unclamped, so it may overshoot). Ignored while an animated scroll runs.
    void ScrollToItem(int itemIndex, float duration, std::optional<engine::AnimationCurve> easingCurve,
                      std::function<void()> onCompleted = {});
    void ScrollToNext();
    void ScrollToPrevious();
    // Animated when `duration` > 0; otherwise the jump, and `onCompleted` is not called.
    void ScrollToNext(float duration, std::optional<engine::AnimationCurve> easingCurve,
                      std::function<void()> onCompleted = {});
    void ScrollToPrevious(float duration, std::optional<engine::AnimationCurve> easingCurve,
                          std::function<void()> onCompleted = {});

    // The live item nearest the viewport's centre (the lower index on a tie), or -1.
    virtual int FindClosestItemToCenter() const = 0;

    float CenterLine() const { return centerLine_; }
    void SetCenterLine(float value);
    bool IsAnimated() const { return isAnimated_; }
    int ItemsCount() const { return static_cast<int>(itemsData_.size()); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    float Paddings() const { return paddings_; }
    void SetPaddings(float value) { paddings_ = value; }
    float ItemSpacing() const { return itemSpacing_; }
    void SetItemSpacing(float value) { itemSpacing_ = value; }
    void SetItemViewProvider(ItemViewProvider* provider) { itemViewProvider_ = provider; }

    const std::unordered_map<int, engine::Ref<ItemView>>& ActiveElements() const { return activeElements_; }
    const std::vector<ItemViewData>& ViewsData() const { return viewsData_; }
    engine::Rect ContentRect() const { return contentRect_; }
    engine::RectTransform* ContentCached() const { return contentCached_.Get(); }
    float ViewportHeight() const { return viewportHeight_; }
    float ViewportWidth() const { return viewportWidth_; }
    int HeadIndex() const { return headIndex_; }
    int TrailIndex() const { return trailIndex_; }
    int ActiveItemsCount() const { return activeItemsCount_; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    PoolableScrollView() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterLoad() override;
    virtual void OnBeforeSave() {}

    // The axis operations.
    virtual void InitViewsData() = 0;
    virtual bool IsMovingForward(engine::Vector2 delta) const = 0;
    virtual bool IsFastScrolling(engine::Vector2 delta) const = 0;
    virtual engine::Vector2 CalculateItemPositionInContent(const ItemViewData& item) const = 0;
    virtual bool IsOutOfViewportInForwardDirection(const ItemViewData& item, engine::Vector2 a) const = 0;
    virtual bool IsOutOfViewportInBackwardDirection(const ItemViewData& item, engine::Vector2 a) const = 0;
    virtual bool IsPartiallyVisibleInViewport(const ItemViewData& item, engine::Vector2 a) const = 0;
    virtual int FindFirstItemVisibleInViewport(engine::Vector2 a) const = 0;
    virtual engine::Vector2 GetAnchoredPositionOfContentForItem(int index, float centerLine) const = 0;
    virtual void UpdateItemsRelativePosition() = 0;

    // Lays the items out along `axis` (0 x, 1 y) from the sizes of their kinds' views.
    void LayOut(int axis);
    // The live item whose centre along `axis` is nearest `centre` (content space), or -1.
    int ClosestTo(float centre, int axis) const;
    // relative = clamp(1 - |p - c| / (E / 2), 0, 1) for every live view, with p, c and E in the
    // viewport's own units along `axis`.
    void UpdateRelativePositions(int axis);

    ItemViewProvider& Provider();
    engine::RectTransform& ContentOrFail() const;
    const std::vector<std::shared_ptr<IItemData>>& ItemsData() const { return itemsData_; }

private:
    void UpdateScrollItems();
    void MoveForward(engine::Vector2 a);
    void MoveBackward(engine::Vector2 a);
    void GrowHead(engine::Vector2 a);
    void GrowTrail(engine::Vector2 a);
    void ReinitAllItems(engine::Vector2 a);
    void ReleaseAll();
    void CreateView(int index);
    void ReleaseView(int index);
    void SetContentPosition(engine::Vector2 position);
    static engine::Task<> RunScrollAnimation(engine::Ref<PoolableScrollView> self, engine::Vector2 target,
                                             float duration, std::optional<engine::AnimationCurve> curve,
                                             std::function<void()> onCompleted,
                                             engine::CancellationToken token);

    engine::Ref<ItemViewProvider> itemViewProvider_;
    bool interactable_ = true;
    float paddings_ = 0.0f;
    float itemSpacing_ = 0.0f;
    float centerLine_ = 0.5f;
    std::unordered_map<int, engine::Ref<ItemView>> activeElements_;
    std::vector<ItemViewData> viewsData_;
    engine::Rect contentRect_;
    engine::Ref<engine::RectTransform> contentCached_;
    float viewportHeight_ = 0.0f;
    float viewportWidth_ = 0.0f;
    int headIndex_ = -1;
    int trailIndex_ = 0;
    std::vector<std::shared_ptr<IItemData>> itemsData_;
    std::optional<engine::Vector2> previousContentPosition_;
    int activeItemsCount_ = 0;
    bool isAnimated_ = false;  // an animated scroll runs
    engine::ListenerHandle valueChanged_;
};

}  // namespace ui
