/*
 * Builds the praise labels once at start, switched off, and hands them out one at a time. Start
 * must run first, since it draws the countdown and fills the queues that TryPlayRewardLabelAt uses
 * up. The instance vectors keep the labels until Dispose, while the queues hold those still to
 * come in the current round.
 */
#include "level/effects/RewardLabelsService.h"

#include <algorithm>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Object.h"
#include "framework/util/CollectionExtensions.h"

namespace level {

RewardLabelsService::RewardLabelsService(std::shared_ptr<RewardLabelSettings> settings)
    : settings_(std::move(settings)) {
    if (settings_ == nullptr) {
        throw engine::ArgumentNullException("settings");
    }
}

RewardLabelsService::~RewardLabelsService() {
    Dispose();
}

// With a minimum of 4 and a maximum of 6 this asks for Range(4, 7), whose upper bound is excluded,
// so the draw is 4, 5 or 6.
std::int32_t RewardLabelsService::DrawCountdown() const {
    return engine::Random::Range(min_, max_ + 1);
}

void RewardLabelsService::Start() {
    min_ = settings_->minCollectedItemsToReward;
    max_ = settings_->maxCollectedItemsToReward;
    if (min_ > max_) {
        engine::Log::Warning("[RewardLabels] minCollectedItemsToReward " + std::to_string(min_) +
                             " is above maxCollectedItemsToReward " + std::to_string(max_) + ": swapped");
        // The copied bounds change places while the settings keep theirs; DrawCountdown needs the
        // smaller one first.
        std::swap(min_, max_);
    }
    countdown_ = DrawCountdown();
    // Built asleep under an inactive parent, so no label plays its animation before it is shown.
    engine::GameObject& parent = engine::GameObject::Create("RewardLabels");
    parent.SetActive(false);
    parent_ = parent;
    auto instantiate = [&parent](const RewardLabelSettings::Templates& templates,
                                 std::vector<engine::Ref<engine::GameObject>>& into) {
        for (const auto& labelTemplate : templates) {
            if (labelTemplate == nullptr) {
                continue;
            }
            engine::GameObject& label = labelTemplate->Instantiate(&parent);
            label.SetActive(false);
            into.emplace_back(label);
        }
    };
    instantiate(settings_->rewardLabelTemplates, labels_);
    instantiate(settings_->rewardLabelTemplatesForHard, hardLabels_);
    // Each label was switched off on its own, so waking the parent wakes none of them.
    parent.SetActive(true);
    RefillQueues();
}

// May run again from the destructor; the cleared parent_ then leaves nothing to destroy.
void RewardLabelsService::Dispose() {
    if (engine::GameObject* parent = parent_.Get()) {
        engine::Object::Destroy(parent);
    }
    parent_ = nullptr;
    labels_.clear();
    hardLabels_.clear();
    queue_.clear();
    hardQueue_.clear();
}

// A queue with labels left keeps its order, so one queue can start a new round while the other is
// in the middle of its own.
void RewardLabelsService::Refill(std::vector<engine::Ref<engine::GameObject>>& instances, Queue& queue) {
    if (!queue.empty()) {
        return;
    }
    framework::CollectionExtensions::Shuffle(instances);
    for (const auto& label : instances) {
        queue.push_back(label);
    }
}

void RewardLabelsService::RefillQueues() {
    Refill(labels_, queue_);
    Refill(hardLabels_, hardQueue_);
}

// A countdown of 4 lets three calls return false and the fourth show a label. The next countdown
// is drawn before ShowLabel, so it starts over even when no label could be shown.
bool RewardLabelsService::TryPlayRewardLabelAt(engine::Vector3 position, bool forHard) {
    const std::int32_t c = countdown_;
    countdown_ = c - 1;
    if (c > 1) {
        return false;
    }
    countdown_ = DrawCountdown();
    return ShowLabel(position, forHard);
}

bool RewardLabelsService::ShowLabel(engine::Vector3 position, bool forHard) {
    Queue& queue = forHard && !settings_->rewardLabelTemplatesForHard.empty() ? hardQueue_ : queue_;
    if (queue.empty()) {
        RefillQueues();
    }
    // Labels destroyed from outside are skipped.
    while (!queue.empty() && !queue.front().IsAlive()) {
        queue.pop_front();
    }
    if (queue.empty()) {
        return false;
    }
    engine::GameObject& label = *queue.front();
    queue.pop_front();
    // Placed before it is switched on, so its animation starts at the right spot.
    label.GetTransform().SetPosition(position);
    label.SetActive(true);
    return true;
}

}  // namespace level
