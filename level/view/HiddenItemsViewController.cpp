/*
 * Pairs the level's items with the pet views below this object and keeps the views by item id for
 * position, object and bounds lookups. A click comes back from a view as data, is classified by
 * how far the finger moved, published as a message, and then collected in the level model. Lookups
 * work after construction with a level model; before that the map is empty and they throw.
 */
#include "level/view/HiddenItemsViewController.h"

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace level {

void HiddenItemsViewController::Construct(std::shared_ptr<ILevelModel> levelModel,
                                          std::shared_ptr<engine::IPublisher<ItemClickedMsg>> publisher) {
    levelModel_ = std::move(levelModel);
    publisher_ = std::move(publisher);
    views_.clear();
    if (levelModel_ == nullptr) {
        return;
    }
    std::vector<HiddenItemView*> views = GetComponentsInChildren<HiddenItemView>(false);
    const ILevelModel::ItemList& items = levelModel_->Items();
    if (views.size() < items.size()) {
        const auto& config = levelModel_->CurrentConfig();
        engine::Log::Error("[HiddenItems] Level '" + (config != nullptr ? config->Name() : std::string("?")) +
                               "' has " + std::to_string(views.size()) + " pet views for " +
                               std::to_string(items.size()) +
                               " pets: the pets past the last view cannot be found",
                           Name());
    }
    engine::Ref<HiddenItemsViewController> self(this);
    // Pairing is by index, so the order of the views decides which pet stands for which item. With
    // 3 views and 5 items, items 0 to 2 are bound and the last two have no entry; surplus views
    // are left as they are.
    for (std::size_t i = 0; i < items.size() && i < views.size(); ++i) {
        HiddenItemView& view = *views[i];
        view.Initialize(items[i]);
        view.SubscribeOnClick([self](const ClickData& click) {
            if (HiddenItemsViewController* controller = self.Get()) {
                controller->OnItemClicked(click);
            }
        });
        // Ids are expected to be unique: a repeated one would replace the earlier view in the map.
        views_[items[i]->Id()] = view;
    }
}

HiddenItemView& HiddenItemsViewController::ViewOf(std::int32_t id) const {
    auto it = views_.find(id);
    HiddenItemView* view = it != views_.end() ? it->second.Get() : nullptr;
    // An id that was not bound and a view destroyed since end the same way, so the lookups built
    // on this one need no null check.
    if (view == nullptr) {
        throw engine::KeyNotFoundException("Do not found item with id: " + std::to_string(id));
    }
    return *view;
}

HiddenItemType HiddenItemsViewController::GetItemType(std::int32_t id) const {
    return static_cast<HiddenItemType>(ViewOf(id).Type());
}

engine::Vector3 HiddenItemsViewController::GetItemPosition(std::int32_t id) const {
    return ViewOf(id).GetTransform().Position();
}

engine::GameObject& HiddenItemsViewController::GetObject(std::int32_t id) const {
    return ViewOf(id).GetGameObject();
}

engine::Bounds HiddenItemsViewController::GetItemBounds(std::int32_t id) const {
    return ViewOf(id).GetBounds();
}

ItemClickedMsg::Swipe HiddenItemsViewController::ClassifySwipe(float distanceFromThreshold) {
    if (distanceFromThreshold == 0.0f) {
        return ItemClickedMsg::Swipe::NoSwipe;
    }
    // With a threshold of 20, a move of 0.5 gives 0.025 and counts as invisible, while a move of 5
    // gives 0.25 and counts as visible.
    return distanceFromThreshold <= 0.05f ? ItemClickedMsg::Swipe::InvisibleSwipe
                                          : ItemClickedMsg::Swipe::VisibleSwipe;
}

void HiddenItemsViewController::OnItemClicked(const ClickData& click) {
    if (levelModel_ == nullptr) {
        return;
    }
    const ItemClickedMsg::Swipe swipe = ClassifySwipe(click.DistanceFromThreshold);
    // Looked up before anything is published or collected; if the view is gone, this throws and
    // the click has no effect.
    const engine::Vector3 position = GetItemPosition(click.ItemId);
    // Published ahead of collecting, so the message goes out before this click changes the item.
    // Without a publisher the item is still collected.
    if (publisher_ != nullptr) {
        publisher_->Publish(ItemClickedMsg(*levelModel_, click.ItemId,
                                           static_cast<HiddenItemType>(click.ItemType), position,
                                           ItemClickedMsg::Actor::User, swipe));
    }
    // Not awaited: the found state shows inside this call, a display delay does not hold the tap.
    levelModel_->CollectItem(click.ItemId, 0.0f).Forget();
}

}  // namespace level
