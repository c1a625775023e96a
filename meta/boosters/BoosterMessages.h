// One message per booster use, published after the booster's effect on the level has been
// applied: the item it pointed out or collected and how the use was paid. A whistle that
// collects several items publishes one message per item. Each message type knows its booster
// kind as the constant `BoosterId`.
#pragma once

#include <cstdint>

#include "engine/base/TypeName.h"
#include "meta/records/BoosterCost.h"
#include "meta/records/BoosterId.h"

namespace meta {

// The magnifier's and the bone's message: the item id, then the cost.
template <meta::BoosterId Id>
class ItemBoosterUsedMsg {
public:
    static constexpr meta::BoosterId BoosterId = Id;

    ItemBoosterUsedMsg(std::int32_t itemId, meta::BoosterCost boosterCost)
        : itemId_(itemId), boosterCost_(boosterCost) {}

    std::int32_t ItemId() const { return itemId_; }
    meta::BoosterCost BoosterCost() const { return boosterCost_; }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("ItemId", self.itemId_);
        v("BoosterCost", self.boosterCost_);
    }

private:
    std::int32_t itemId_;
    meta::BoosterCost boosterCost_;
};

class MagnifierUsedMsg : public ItemBoosterUsedMsg<BoosterId::Magnifier> {
public:
    ENGINE_TYPE_NAME(MagnifierUsedMsg)
    using ItemBoosterUsedMsg::ItemBoosterUsedMsg;
};

class BoneUsedMsg : public ItemBoosterUsedMsg<BoosterId::Bone> {
public:
    ENGINE_TYPE_NAME(BoneUsedMsg)
    using ItemBoosterUsedMsg::ItemBoosterUsedMsg;
};

// Declares the cost before the item id (its stored order); the constructor still takes the id first.
class WhistleUsedMsg {
public:
    ENGINE_TYPE_NAME(WhistleUsedMsg)
    static constexpr meta::BoosterId BoosterId = meta::BoosterId::Whistle;

    WhistleUsedMsg(std::int32_t itemId, meta::BoosterCost boosterCost)
        : boosterCost_(boosterCost), itemId_(itemId) {}

    meta::BoosterCost BoosterCost() const { return boosterCost_; }
    std::int32_t ItemId() const { return itemId_; }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("BoosterCost", self.boosterCost_);
        v("ItemId", self.itemId_);
    }

private:
    meta::BoosterCost boosterCost_;
    std::int32_t itemId_;
};

}  // namespace meta
