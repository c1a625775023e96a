/*
 * Keeps live views only for a window of items, from `trailIndex_` up to `headIndex_`, and slides
 * that window as the content moves. `Initialize` stores the items, has them laid out and fills the
 * first window; after that each reported move reaches `UpdateScrollItems`, which walks the window
 * forward or backward or rebuilds it after a large move. `activeElements_` maps an item index to
 * its live view, and `activeItemsCount_` must change together with it. Jumps and animations only
 * move the content; the window follows from its position.
 */
#include "ui/scroll/PoolableScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ui {

void PoolableScrollView::Awake() {
    ScrollRect::Awake();
    if (!itemViewProvider_) {
        itemViewProvider_ = GetComponent<ItemViewProvider>();
    }
}

void PoolableScrollView::OnEnable() {
    ScrollRect::OnEnable();
    valueChanged_ = OnValueChanged().AddListener([this](const engine::Vector2&) { UpdateScrollItems(); });
}

void PoolableScrollView::OnDisable() {
    OnValueChanged().RemoveListener(valueChanged_);
    ScrollRect::OnDisable();
}

void PoolableScrollView::OnAfterLoad() {
    ScrollRect::OnAfterLoad();
    contentCached_ = Content();
}

void PoolableScrollView::OnBeginDrag(engine::PointerEventData& eventData) {
    if (interactable_) {
        ScrollRect::OnBeginDrag(eventData);
    }
}

void PoolableScrollView::OnDrag(engine::PointerEventData& eventData) {
    if (interactable_) {
        ScrollRect::OnDrag(eventData);
    }
}

void PoolableScrollView::OnEndDrag(engine::PointerEventData& eventData) {
    if (interactable_) {
        ScrollRect::OnEndDrag(eventData);
    }
}

void PoolableScrollView::SetCenterLine(float value) {
    centerLine_ = std::clamp(value, 0.0f, 1.0f);
}

ItemViewProvider& PoolableScrollView::Provider() {
    if (!itemViewProvider_) {
        itemViewProvider_ = GetComponent<ItemViewProvider>();
    }
    if (!itemViewProvider_) {
        throw engine::InvalidOperationException("Failed to lay out the scroll view '" + Name() +
                                                "': it has no item view provider");
    }
    return *itemViewProvider_;
}

engine::RectTransform& PoolableScrollView::ContentOrFail() const {
    engine::RectTransform* content = Content();
    if (content == nullptr) {
        throw engine::InvalidOperationException("Failed to lay out the scroll view '" + Name() +
                                                "': it has no content");
    }
    return *content;
}

// An empty list changes nothing: the current items, layout and window stay.
void PoolableScrollView::Initialize(std::vector<std::shared_ptr<IItemData>> itemsData) {
    if (itemsData.empty()) {
        return;
    }
    // The old views go back before `itemsData_` is replaced, while the indices they are filed
    // under still refer to the old list.
    ReleaseAll();
    headIndex_ = -1;
    trailIndex_ = 0;
    engine::RectTransform* viewport = Viewport();
    engine::Rect viewRect = viewport != nullptr ? viewport->GetRect() : engine::Rect{};
    viewportWidth_ = viewRect.width;
    viewportHeight_ = viewRect.height;
    itemsData_ = std::move(itemsData);

    // Must leave one entry per item in `viewsData_`, because the loop below indexes it by item.
    InitViewsData();
    engine::RectTransform& content = ContentOrFail();
    contentRect_ = content.GetRect();
    engine::Vector2 a = content.AnchoredPosition();
    previousContentPosition_ = a;

    const int count = ItemsCount();
    // The view is created before the visibility test, so the first item past the edge also gets
    // one. With items of 100 in a viewport of 250 and the content at its start, items 0 to 2 are
    // visible, item 3 is the spare, and `headIndex_` ends at 3.
    for (int i = 0; i < count; ++i) {
        ++headIndex_;
        CreateView(headIndex_);
        if (!IsPartiallyVisibleInViewport(viewsData_[static_cast<std::size_t>(headIndex_)], a)) {
            break;
        }
    }
    UpdateItemsRelativePosition();
}

// Walks the items once, adding up extents, and stores centres rather than edges. With paddings 10,
// spacing 5 and extents 100 and 50, the centres are 60 and 140 and the content becomes 175 long.
void PoolableScrollView::LayOut(int axis) {
    engine::RectTransform& content = ContentOrFail();
    ItemViewProvider& provider = Provider();
    viewsData_.clear();
    viewsData_.reserve(itemsData_.size());
    float offset = paddings_;
    for (std::size_t i = 0; i < itemsData_.size(); ++i) {
        float spacing = i == 0 ? 0.0f : itemSpacing_;
        // The size comes from the sample view of the data's kind, which has not been given this
        // item, so items of one class share one size.
        engine::Vector2 size = provider.Peek(*itemsData_[i], content).Size();
        float extent = axis == 0 ? size.x : size.y;
        float centre = offset + spacing + extent / 2.0f;
        engine::Vector2 position = axis == 0 ? engine::Vector2{centre, 0.0f} : engine::Vector2{0.0f, centre};
        viewsData_.emplace_back(position, size);
        offset += spacing + extent;
    }
    // Only the component along the axis is replaced; the other keeps its value.
    engine::Vector2 sizeDelta = content.SizeDelta();
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = offset + paddings_;
    content.SetSizeDelta(sizeDelta);
}

void PoolableScrollView::CreateView(int index) {
    // The walks may ask for an index that already has a view; a second one would overwrite the
    // entry and throw the count off.
    if (activeElements_.count(index) != 0) {
        return;
    }
    engine::RectTransform& content = ContentOrFail();
    const auto& data = itemsData_[static_cast<std::size_t>(index)];
    ItemView& view = Provider().Provide(*data, content);
    view.Initialize(data, index);
    view.Rect().SetAnchoredPosition(
        CalculateItemPositionInContent(viewsData_[static_cast<std::size_t>(index)]));
    ++activeItemsCount_;
    activeElements_[index] = view;
}

void PoolableScrollView::ReleaseView(int index) {
    // An index inside the window may have no view, since the growing walks pass over items that
    // lie outside the viewport.
    auto it = activeElements_.find(index);
    if (it == activeElements_.end()) {
        return;
    }
    // Copied before the erase, which destroys the map's own reference.
    engine::Ref<ItemView> view = it->second;
    activeElements_.erase(it);
    --activeItemsCount_;
    // A view that has been destroyed meanwhile loses its entry but is not handed to the provider.
    if (ItemView* live = view.Get()) {
        Provider().Release(*live, ContentOrFail());
    }
}

void PoolableScrollView::ReleaseAll() {
    // The indices are copied because `ReleaseView` erases from the map. Sorting them makes the
    // order of release, and with it the order in which the pools hand views out again, independent
    // of the map's hashing.
    std::vector<int> indices;
    indices.reserve(activeElements_.size());
    for (const auto& entry : activeElements_) {
        indices.push_back(entry.first);
    }
    std::sort(indices.begin(), indices.end());
    for (int index : indices) {
        ReleaseView(index);
    }
    activeElements_.clear();
    activeItemsCount_ = 0;
}

void PoolableScrollView::UpdateScrollItems() {
    if (activeItemsCount_ == 0 || itemsData_.empty() || Content() == nullptr) {
        return;
    }
    engine::Vector2 a = Content()->AnchoredPosition();
    // Without an earlier position the move counts as zero.
    engine::Vector2 delta = previousContentPosition_ ? a - *previousContentPosition_ : engine::Vector2{};
    previousContentPosition_ = a;
    if (IsFastScrolling(delta)) {
        ReinitAllItems(a);
        return;
    }
    if (IsMovingForward(delta)) {
        MoveForward(a);
    } else {
        MoveBackward(a);
    }
    UpdateItemsRelativePosition();
}

void PoolableScrollView::MoveForward(engine::Vector2 a) {
    const int last = ItemsCount() - 1;
    // With the last item already in the window there is nothing to add, and the views behind the
    // viewport stay live as well.
    if (headIndex_ >= last) {
        return;
    }
    // Releasing comes before growing so that the views given back can be reused for the items
    // entering in the same update.
    while (trailIndex_ < last && activeItemsCount_ > 0 &&
           IsOutOfViewportInBackwardDirection(viewsData_[static_cast<std::size_t>(trailIndex_)], a)) {
        ReleaseView(trailIndex_);
        ++trailIndex_;
    }
    GrowHead(a);
}

// Tests the current head before stepping, so the walk ends one item past the edge: if item 3 is
// still in view and item 4 is not, item 4 gets a view and the loop stops. Items already behind the
// viewport are stepped over without a view. The test for a negative head must come first, as it
// guards the array access.
void PoolableScrollView::GrowHead(engine::Vector2 a) {
    const int last = ItemsCount() - 1;
    while (headIndex_ < last &&
           (headIndex_ < 0 ||
            !IsOutOfViewportInForwardDirection(viewsData_[static_cast<std::size_t>(headIndex_)], a))) {
        ++headIndex_;
        if (!IsOutOfViewportInBackwardDirection(viewsData_[static_cast<std::size_t>(headIndex_)], a)) {
            CreateView(headIndex_);
        }
    }
}

void PoolableScrollView::MoveBackward(engine::Vector2 a) {
    if (trailIndex_ <= 0) {
        return;
    }
    // An update without movement comes here too, so it may drop the spare view ahead and grow one
    // behind instead.
    while (headIndex_ > 0 && activeItemsCount_ > 0 &&
           IsOutOfViewportInForwardDirection(viewsData_[static_cast<std::size_t>(headIndex_)], a)) {
        ReleaseView(headIndex_);
        --headIndex_;
    }
    GrowTrail(a);
}

// The mirror of `GrowHead`: it ends one item before the viewport's start or at item 0. Comparing
// with `last` first keeps the array access in range.
void PoolableScrollView::GrowTrail(engine::Vector2 a) {
    const int last = ItemsCount() - 1;
    while (trailIndex_ > 0 &&
           (trailIndex_ > last ||
            !IsOutOfViewportInBackwardDirection(viewsData_[static_cast<std::size_t>(trailIndex_)], a))) {
        --trailIndex_;
        if (!IsOutOfViewportInForwardDirection(viewsData_[static_cast<std::size_t>(trailIndex_)], a)) {
            CreateView(trailIndex_);
        }
    }
}

// Needs at least one item, which `UpdateScrollItems` has checked. The window restarts as the
// single item found and grows both ways, which leaves a spare view on each side where the list
// goes on.
void PoolableScrollView::ReinitAllItems(engine::Vector2 a) {
    ReleaseAll();
    headIndex_ = 0;
    trailIndex_ = 0;
    int found = FindFirstItemVisibleInViewport(a);
    if (found < 0) {
        // The content has moved past every item: anchor the window on the nearer end.
        const ItemViewData& first = viewsData_.front();
        // If even the first item lies ahead of the viewport, the viewport is before the whole list
        // and item 0 is nearer; otherwise it is past the end.
        found = IsOutOfViewportInForwardDirection(first, a) ? 0 : ItemsCount() - 1;
    }
    headIndex_ = found;
    trailIndex_ = found;
    CreateView(found);
    GrowTrail(a);
    GrowHead(a);
}

int PoolableScrollView::ClosestTo(float centre, int axis) const {
    if (headIndex_ < trailIndex_) {
        return -1;
    }
    int best = -1;
    float bestDistance = 0.0f;
    const int first = std::max(trailIndex_, 0);
    const int last = std::min(headIndex_, ItemsCount() - 1);
    for (int i = first; i <= last; ++i) {
        if (activeElements_.count(i) == 0) {
            continue;
        }
        engine::Vector2 p = viewsData_[static_cast<std::size_t>(i)].Position();
        float distance = std::fabs((axis == 0 ? p.x : p.y) - centre);
        // The strict comparison lets the earlier item win: for centres 100 and 200 and a target of
        // 150, the first is kept.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void PoolableScrollView::UpdateRelativePositions(int axis) {
    engine::RectTransform* viewport = Viewport();
    if (viewport == nullptr) {
        return;
    }
    engine::Rect rect = viewport->GetRect();
    float half = (axis == 0 ? rect.width : rect.height) / 2.0f;
    engine::Transform& space = viewport->GetTransform();
    for (const auto& entry : activeElements_) {
        ItemView* view = entry.second.Get();
        if (view == nullptr) {
            continue;
        }
        // Measured in the viewport's own units, like its extent, whatever the canvas scale.
        engine::Vector3 local = space.InverseTransformPoint(view->GetTransform().Position());
        float distance = std::fabs(axis == 0 ? local.x : local.y);
        // With a half extent of 200, a view 50 away gets 0.75 and one 200 or more away gets 0. A
        // viewport without extent gives 0 instead of a division by zero.
        float relative = half > 0.0f ? std::clamp(1.0f - distance / half, 0.0f, 1.0f) : 0.0f;
        view->UpdateRelativePosition(relative);
    }
}

void PoolableScrollView::SetContentPosition(engine::Vector2 position) {
    ContentOrFail().SetAnchoredPosition(position);
}

void PoolableScrollView::ScrollToItem(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(viewsData_.size())) {
        return;
    }
    // Remaining inertia would carry the content away from the target.
    StopMovement();
    SetContentPosition(GetAnchoredPositionOfContentForItem(itemIndex, centerLine_));
    // Brings the views up to date at once instead of waiting for the next reported move.
    UpdateScrollItems();
}

void PoolableScrollView::ScrollToItem(int itemIndex, float duration,
                                      std::optional<engine::AnimationCurve> easingCurve,
                                      std::function<void()> onCompleted) {
    // A request refused here also drops `onCompleted`.
    if (itemIndex < 0 || itemIndex >= static_cast<int>(viewsData_.size()) || IsAnimated()) {
        return;
    }
    StopMovement();
    engine::Vector2 target = GetAnchoredPositionOfContentForItem(itemIndex, centerLine_);
    // Set before the task starts, because the task itself clears it.
    isAnimated_ = true;
    RunScrollAnimation(engine::Ref<PoolableScrollView>(this), target, duration, std::move(easingCurve),
                       std::move(onCompleted), DestroyCancellationToken())
        .Forget();
}

// Static and working through references, because the scroll view or its content may be destroyed
// while the task waits; both are tested again after each frame within the loop.
engine::Task<> PoolableScrollView::RunScrollAnimation(engine::Ref<PoolableScrollView> self,
                                                      engine::Vector2 target, float duration,
                                                      std::optional<engine::AnimationCurve> curve,
                                                      std::function<void()> onCompleted,
                                                      engine::CancellationToken token) {
    engine::Ref<engine::RectTransform> content = self->Content();
    if (!content) {
        self->isAnimated_ = false;
        co_return;
    }
    const engine::Vector2 start = content->AnchoredPosition();
    float elapsed = 0.0f;
    try {
        while (elapsed < duration) {
            float t = elapsed / duration;
            if (curve) {
                t = curve->Evaluate(t);
            }
            // Without a curve, 0.125 s into a scroll of 0.5 s gives t = 0.25, so a move from 0 to
            // 400 stands at 100. The time is added afterwards, so the first pass evaluates t = 0.
            content->SetAnchoredPosition(start + (target - start) * t);
            elapsed += engine::Time::DeltaTime();
            co_await engine::NextFrame(token);
            if (!self || !content) {
                co_return;
            }
        }
        // The loop ends without evaluating t = 1, and a curve need not end at 1, so the target is
        // set exactly.
        content->SetAnchoredPosition(target);
        // One more frame passes with `isAnimated_` still set, so a late report of this last move
        // still counts as animated for listeners such as `ScrollSnapping`.
        co_await engine::NextFrame(token);
    } catch (const engine::OperationCanceledException&) {
        co_return;  // the scroll view was destroyed
    }
    if (PoolableScrollView* view = self.Get()) {
        // Cleared before the callback so that the callback can start another animated scroll.
        view->isAnimated_ = false;
        if (onCompleted) {
            onCompleted();
        }
    }
}

void PoolableScrollView::ScrollToNext() {
    // With no live item the search gives -1 and the target becomes 0; on the last item the target
    // stays there. The inner `max` keeps the upper bound from falling below the lower one when
    // there are no items, and `ScrollToItem` then ignores index 0.
    ScrollToItem(std::clamp(FindClosestItemToCenter() + 1, 0, std::max(ItemsCount() - 1, 0)));
}

void PoolableScrollView::ScrollToPrevious() {
    ScrollToItem(std::clamp(FindClosestItemToCenter() - 1, 0, std::max(ItemsCount() - 1, 0)));
}

void PoolableScrollView::ScrollToNext(float duration, std::optional<engine::AnimationCurve> easingCurve,
                                      std::function<void()> onCompleted) {
    if (duration <= 0.0f) {
        ScrollToNext();
        return;
    }
    ScrollToItem(std::clamp(FindClosestItemToCenter() + 1, 0, std::max(ItemsCount() - 1, 0)), duration,
                 std::move(easingCurve), std::move(onCompleted));
}

void PoolableScrollView::ScrollToPrevious(float duration, std::optional<engine::AnimationCurve> easingCurve,
                                          std::function<void()> onCompleted) {
    if (duration <= 0.0f) {
        ScrollToPrevious();
        return;
    }
    ScrollToItem(std::clamp(FindClosestItemToCenter() - 1, 0, std::max(ItemsCount() - 1, 0)), duration,
                 std::move(easingCurve), std::move(onCompleted));
}

}  // namespace ui
