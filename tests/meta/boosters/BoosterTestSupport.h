// Shared pieces of the booster and profile tests: a booster handler whose handling lasts a given
// number of frames (and can fail), and a balance holding the objects a test gives it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "framework/balance/IBalance.h"
#include "meta/boosters/BoosterHandlerBase.h"
#include "meta/boosters/InitialPlayerData.h"

namespace meta::testing {

// Gives booster tests a handler with a scripted outcome and a balance backed by a map.
// FramesHandler notes the cost of each handling, then waits its number of frames and ends normally
// or throws, depending on the public fields a test sets. TestBalance files objects under their own
// id, and StartBalance fills one with the start stock.
class FramesHandler final : public BoosterHandlerBase {
public:
    FramesHandler(std::shared_ptr<ui::IUIInputSystem> input, meta::BoosterId id, int frames)
        : BoosterHandlerBase(std::move(input)), frames(frames), id_(id) {}

    meta::BoosterId BoosterId() const override { return id_; }
    bool CanUse() override { return canUse; }

    bool canUse = true;
    bool fail = false;
    int frames;
    std::vector<BoosterCost> handled;

protected:
    // Not a coroutine itself: the cost is recorded during the call, before any waiting, so a test
    // can check it without stepping a frame.
    engine::Task<> HandleBooster(engine::CancellationToken token, BoosterCost cost) override {
        handled.push_back(cost);
        return Run(frames, fail, token);
    }

private:
    // Static, with its arguments taken by value, so the running coroutine never reads the handler.
    // Changing frames or fail affects the next handling, not one already under way.
    static engine::Task<> Run(int frames, bool fail, engine::CancellationToken token) {
        co_await engine::DelayFrame(frames, token);
        if (fail) {
            throw engine::InvalidOperationException("Failed to use the booster 'Test': it broke");
        }
    }

    meta::BoosterId id_;
};

class TestBalance final : public framework::IBalance {
public:
    engine::Task<> InitializeAsync(framework::BalanceProgress) override {
        return engine::Task<>::CompletedTask();
    }
    // An unknown id gives null, not an error.
    std::shared_ptr<framework::IBalanceObject> Find(const framework::BalanceKey& key) const override {
        auto found = objects_.find(key.Id());
        return found == objects_.end() ? nullptr : found->second;
    }
    void RegisterObject(std::shared_ptr<framework::IBalanceObject> object, std::type_index,
                        std::type_index) override {
        // A second object with the same id replaces the first. The move is only a cast until the
        // assignment, so Id() is still read from a live object.
        objects_[object->Id()] = std::move(object);
    }

private:
    std::map<std::string, std::shared_ptr<framework::IBalanceObject>> objects_;
};

// The balance with the shipped start stock: three magnifiers and three bones.
inline std::shared_ptr<TestBalance> StartBalance() {
    auto initial = std::make_shared<InitialPlayerData>();
    initial->SetName(InitialPlayerData::BALANCE_ID);
    initial->startBoosters.Add(BoosterId::Magnifier, 3);
    initial->startBoosters.Add(BoosterId::Bone, 3);
    auto balance = std::make_shared<TestBalance>();
    balance->Register(initial);
    return balance;
}

}  // namespace meta::testing
