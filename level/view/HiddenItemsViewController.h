// The root of a level template: pairs the pet views with the items of the level model (item i
// with the i-th active view in hierarchy order; views past the items stay unbound and ignore
// taps), turns an accepted tap into a found item and answers id-based queries for boosters and
// tutorials.
//
// A tap publishes `ItemClickedMsg` while the item is still unfound, then collects it without
// waiting: the count moves (and may end the level) and the found effect starts inside the same
// call. A template with fewer active views than items pairs up to its last view and logs an error
// naming the level, so a faulty level still loads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
// The broker header brings the generic binding that lets a scope serve the publisher.
#include "engine/messaging/MessageBroker.h"
#include "framework/di/IInjectableComponent.h"
#include "level/model/ILevelModel.h"
#include "level/view/HiddenItemView.h"
#include "level/view/ItemClickedMsg.h"

namespace level {

class HiddenItemsViewController : public engine::Behaviour, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(HiddenItemsViewController)
public:
    ENGINE_INJECT_CONSTRUCT(ILevelModel, engine::IPublisher<ItemClickedMsg>)
    void Construct(std::shared_ptr<ILevelModel> levelModel,
                   std::shared_ptr<engine::IPublisher<ItemClickedMsg>> publisher);

    // Each throws KeyNotFoundException "Do not found item with id: <id>" for an id without a view.
    HiddenItemType GetItemType(std::int32_t id) const;
    engine::Vector3 GetItemPosition(std::int32_t id) const;
    engine::GameObject& GetObject(std::int32_t id) const;
    engine::Bounds GetItemBounds(std::int32_t id) const;

    std::size_t PairedCount() const { return views_.size(); }

    static ItemClickedMsg::Swipe ClassifySwipe(float distanceFromThreshold);

private:
    HiddenItemView& ViewOf(std::int32_t id) const;
    void OnItemClicked(const ClickData& click);

    std::map<std::int32_t, engine::Ref<HiddenItemView>> views_;
    std::shared_ptr<ILevelModel> levelModel_;
    std::shared_ptr<engine::IPublisher<ItemClickedMsg>> publisher_;
};

}  // namespace level
