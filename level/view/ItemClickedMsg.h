// Published for every found pet, whoever found it: a tap (`User`, with how far the finger slid)
// or a booster (`Bonus`). Subscribers run before the pet is collected, so the level model and its
// level line still show it unfound. The message is not unique per pet: a tap on a pet that a
// booster already collected but still shows (the bone's display delay) publishes it again.
#pragma once

#include <cstdint>
#include <memory>

#include "app/data/LevelData.h"
#include "engine/base/TypeName.h"
#include "engine/core/Vector3.h"
#include "level/config/LevelConfig.h"
#include "level/model/HiddenItemType.h"
#include "level/model/ILevelModel.h"

namespace level {

class ItemClickedMsg {
public:
    ENGINE_TYPE_NAME(ItemClickedMsg)
    enum class Actor : std::int32_t { Unknown = 0, User = 1, Bonus = 2 };
    enum class Swipe : std::int32_t { NoSwipe = 0, InvisibleSwipe = 1, VisibleSwipe = 2 };

    // Copies the model's current config and level line.
    ItemClickedMsg(const ILevelModel& model, std::int32_t itemId, HiddenItemType itemType,
                   engine::Vector3 itemPosition, Actor source, Swipe swipe)
        : leveConfig_(model.CurrentConfig()),
          levelData_(model.CurrentData()),
          itemType_(itemType),
          itemId_(itemId),
          itemPosition_(itemPosition),
          userSwipe_(swipe),
          source_(source) {}

    const std::shared_ptr<const LevelConfig>& LeveConfig() const { return leveConfig_; }
    const std::shared_ptr<app::LevelData>& LevelData() const { return levelData_; }
    HiddenItemType ItemType() const { return itemType_; }
    std::int32_t ItemId() const { return itemId_; }
    engine::Vector3 ItemPosition() const { return itemPosition_; }
    Swipe UserSwipe() const { return userSwipe_; }
    Actor Source() const { return source_; }

    template <class Self, class V>
    static void VisitMembers(Self& self, V& v) {
        v("LeveConfig", self.leveConfig_);
        v("LevelData", self.levelData_);
        v("ItemType", self.itemType_);
        v("ItemId", self.itemId_);
        v("ItemPosition", self.itemPosition_);
        v("UserSwipe", self.userSwipe_);
        v("Source", self.source_);
    }

private:
    std::shared_ptr<const LevelConfig> leveConfig_;
    std::shared_ptr<app::LevelData> levelData_;
    HiddenItemType itemType_;
    std::int32_t itemId_;
    engine::Vector3 itemPosition_;
    Swipe userSwipe_;
    Actor source_;
};

// What a view hands its controller for an accepted tap.
struct ClickData {
    // Press-to-release distance over the click threshold: 0 <= value < 1.
    float DistanceFromThreshold = 0.0f;
    std::int32_t ItemType = 0;
    std::int32_t ItemId = 0;
};

}  // namespace level
