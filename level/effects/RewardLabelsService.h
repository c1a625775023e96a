// Decides when a praise label shows and which one. A countdown of finds, drawn anew after each
// label, says when; shuffled queues of label instances made at start (one for ordinary pets, one
// for hard-to-find pets) say which, so no label repeats before its queue has shown all of them.
// The service only moves a label and switches it on; the label's own animation switches it off.
//
// An entry point of the game scope: it starts with the scope and its "RewardLabels" object, with
// every instance, is destroyed when the scope disposes it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/base/IDisposable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "level/effects/IRewardLabelsService.h"
#include "level/effects/RewardLabelSettings.h"

namespace level {

class RewardLabelsService : public IRewardLabelsService,
                            public engine::IStartable,
                            public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(RewardLabelsService)
    using Inject = engine::Inject<RewardLabelSettings>;
    using Interfaces = engine::Interfaces<IRewardLabelsService, engine::IStartable, engine::IDisposable>;

    explicit RewardLabelsService(std::shared_ptr<RewardLabelSettings> settings);
    ~RewardLabelsService() override;

    void Start() override;
    void Dispose() override;
    bool TryPlayRewardLabelAt(engine::Vector3 position, bool forHard) override;

    std::int32_t Countdown() const { return countdown_; }
    engine::Ref<engine::GameObject> Parent() const { return parent_; }

private:
    using Queue = std::deque<engine::Ref<engine::GameObject>>;
    std::int32_t DrawCountdown() const;
    void RefillQueues();
    static void Refill(std::vector<engine::Ref<engine::GameObject>>& instances, Queue& queue);
    bool ShowLabel(engine::Vector3 position, bool forHard);

    std::shared_ptr<RewardLabelSettings> settings_;
    std::int32_t countdown_ = 0;
    std::vector<engine::Ref<engine::GameObject>> labels_;
    std::vector<engine::Ref<engine::GameObject>> hardLabels_;
    Queue queue_;
    Queue hardQueue_;
    engine::Ref<engine::GameObject> parent_;
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
};

}  // namespace level
