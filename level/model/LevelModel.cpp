/*
 * Builds one item per pet of a level from its config and saved progress, then answers which items
 * are still hidden and records finds and highlights. Initialize must come first, since it supplies
 * the data, config and items that the other calls use. A collect goes from the progress record to
 * the count, from there to the normalized progress, and last to the item's own flags. Ids double
 * as indexes into the item list, so an id is range-checked before it is used to reach an item.
 */
#include "level/model/LevelModel.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "framework/util/CollectionExtensions.h"

namespace level {
namespace {

// The record's id sets are optional: an absent set reads as holding no ids, and Add creates it at
// the first write.
bool Contains(const std::optional<app::LevelProgressData::IdSet>& set, std::int32_t id) {
    return set.has_value() && set->Contains(id);
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void Add(std::optional<app::LevelProgressData::IdSet>& set, std::int32_t id) {
    if (!set.has_value()) {
        set.emplace();
    }
    set->Add(id);
}

}  // namespace

LevelModel::LevelModel() = default;

LevelModel::~LevelModel() {
    Dispose();
}

void LevelModel::Dispose() {
    // The callback captures this model, so the subscription must not outlive it.
    progressSubscription_.Dispose();
}

app::LevelProgressData& LevelModel::Progress() {
    // A line made without a progress record gets one: the model writes into it at every collect.
    if (currentData_->ProgressData == nullptr) {
        currentData_->ProgressData = std::make_shared<app::LevelProgressData>();
    }
    return *currentData_->ProgressData;
}

void LevelModel::Initialize(std::shared_ptr<app::LevelData> data, std::shared_ptr<const LevelConfig> config) {
    if (data == nullptr) {
        throw engine::ArgumentNullException("data");
    }
    if (config == nullptr) {
        throw engine::ArgumentNullException("config");
    }
    currentData_ = std::move(data);
    currentConfig_ = std::move(config);
    const app::LevelProgressData& progress = Progress();
    const std::int32_t required = currentConfig_->PetsToFind;
    const std::int32_t found =
        progress.FoundPetIds ? static_cast<std::int32_t>(progress.FoundPetIds->size()) : 0;
    // Forced, because a restart or a next level can have equal numbers, such as 10 pets and 0
    // found again, and observers must still hear of it. The requirement goes first, so a count
    // observer that reads it gets the new level's value.
    requiredItemsCount_.SetValueAndForceNotify(required);
    collectedItemsCount_.SetValueAndForceNotify(found);

    // Ends the previous run's subscription, so repeated loads do not stack callbacks.
    progressSubscription_.Dispose();
    progressSubscription_ = collectedItemsCount_.Subscribe([this](const std::int32_t& count) {
        // Both sides are converted before dividing: 3 found of 12 gives 0.25, where integer
        // division would give 0.
        normalizedProgress_.SetValue(static_cast<float>(count) /
                                     static_cast<float>(requiredItemsCount_.Value()));
    });

    // The previous level's items are let go, not disposed: a delay still running on one of them
    // keeps it alive until it ends and shows nothing.
    items_.clear();
    const bool big = currentConfig_->LevelType() == LevelType::Big;
    const std::vector<std::int32_t>& foundLast = currentConfig_->PetIndexesToBeFoundLast();
    // A negative count would turn into a huge size when cast, so it is clamped to 0; the loop then
    // makes no items either.
    items_.reserve(static_cast<std::size_t>(std::max(required, 0)));
    for (std::int32_t id = 0; id < required; ++id) {
        HiddenItemType type = HiddenItemType::Regular;
        // The event mark wins over the level's type: an event pet in a big level is Event, and the
        // others there are Special.
        if (Contains(progress.EventPetIds, id)) {
            type = HiddenItemType::Event;
        } else if (big) {
            type = HiddenItemType::Special;
        }
        items_.push_back(std::make_shared<HiddenItemModel>(
            id, Contains(progress.FoundPetIds, id), Contains(progress.HighlightedPetIds, id), type,
            currentConfig_->CollectType(), Contains(foundLast, id)));
    }
}

engine::Task<> LevelModel::CollectItem(std::int32_t id, float delay) {
    if (!InRange(id)) {
        return {};
    }
    Add(Progress().FoundPetIds, id);
    // Own a reference before the count moves: an observer of the count may start another level,
    // which clears the list.
    std::shared_ptr<HiddenItemModel> item = items_[static_cast<std::size_t>(id)];
    // Collecting a found item again leaves the count and the last id alone, but still raises both
    // events. With 9 of 10 found, a new find sets the count to 10 and progress to 1.
    if (!item->IsFound().Value()) {
        lastCollectedItemId_ = id;
        collectedItemsCount_.SetValue(collectedItemsCount_.Value() + 1);
    }
    return RunCollect(events_, std::move(item), delay);
}

// Static, with everything it needs passed in, so the coroutine never reaches through the model
// after its wait.
engine::Task<> LevelModel::RunCollect(std::shared_ptr<Events> events, std::shared_ptr<HiddenItemModel> item,
                                      float delay) {
    const std::int32_t id = item->Id();
    events->started.Raise(id);
    co_await item->Collect(delay);
    events->finished.Raise(id);
}

engine::Task<> LevelModel::HighlightItem(std::int32_t id, float delay) {
    if (!InRange(id)) {
        return {};
    }
    Add(Progress().HighlightedPetIds, id);
    return items_[static_cast<std::size_t>(id)]->Highlight(delay);
}

const std::vector<std::int32_t>& LevelModel::GetAllHiddenItemIds() {
    idBuffer_.clear();
    for (const auto& item : items_) {
        if (item->IsHidden()) {
            idBuffer_.push_back(item->Id());
        }
    }
    return idBuffer_;
}

std::vector<std::int32_t> LevelModel::GetLowPriorityItemIds() const {
    std::vector<std::int32_t> ids;
    if (currentConfig_ == nullptr) {
        return ids;
    }
    // Keeps the config's order and drops repeats: with 10 items, all hidden but 3, the list 7, 3,
    // 12, 7 yields just 7.
    for (std::int32_t id : currentConfig_->PetIndexesToBeFoundLast()) {
        if (InRange(id) && IsHidden(id) && !Contains(ids, id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::int32_t LevelModel::GetRandomHiddenItemId() {
    const std::vector<std::int32_t>& hidden = GetAllHiddenItemIds();
    // Also covers a call before Initialize: there are no items then, so the null config below is
    // not reached.
    if (hidden.empty()) {
        return -1;
    }
    // Not random: the first id in config order that is still hidden is taken.
    for (std::int32_t id : currentConfig_->PetIndexesToBeFoundFirst()) {
        if (InRange(id) && IsHidden(id)) {
            return id;
        }
    }
    const std::vector<std::int32_t>& foundLast = currentConfig_->PetIndexesToBeFoundLast();
    std::vector<std::int32_t> candidates;
    for (std::int32_t id : hidden) {
        if (!Contains(foundLast, id)) {
            candidates.push_back(id);
        }
    }
    // Pets meant for last are drawn once nothing else is hidden. With 5 and 8 marked last, hidden
    // 2, 5, 8 leaves only 2, while hidden 5, 8 draws from both.
    if (candidates.empty()) {
        candidates = hidden;
    }
    return framework::CollectionExtensions::GetRandom(candidates);
}

bool LevelModel::HasAnyHiddenNotHighlightedItem() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& item) { return item->IsHidden(); });
}

}  // namespace level
