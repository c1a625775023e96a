/*
 * Carries the booster counts between the player record and the stock service. Start registers this
 * object with the progress manager, after which ReadProgressAsync fills the stock and
 * WriteProgress copies it back into the record. The manager is given a raw pointer, so registered_
 * pairs the registration with one removal, at the latest in the destructor.
 */
#include "meta/boosters/BoostersSaveLoad.h"

#include "engine/base/Exceptions.h"
#include "meta/boosters/InitialPlayerData.h"

namespace meta {

BoostersSaveLoad::BoostersSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager,
                                   std::shared_ptr<framework::IBalance> balance,
                                   std::shared_ptr<IBoostersService> boostersService)
    : progressManager_(std::move(progressManager)),
      balance_(std::move(balance)),
      boostersService_(std::move(boostersService)) {
    if (progressManager_ == nullptr) {
        throw engine::ArgumentNullException("progressManager");
    }
    if (balance_ == nullptr) {
        throw engine::ArgumentNullException("balance");
    }
    if (boostersService_ == nullptr) {
        throw engine::ArgumentNullException("boostersService");
    }
}

BoostersSaveLoad::~BoostersSaveLoad() {
    Dispose();
}

void BoostersSaveLoad::Start() {
    if (registered_) {
        return;
    }
    registered_ = true;
    progressManager_->RegisterReadWrite<app::PlayerProgressData>(this);
}

void BoostersSaveLoad::Dispose() {
    if (!registered_) {
        return;
    }
    registered_ = false;
    progressManager_->UnregisterReadWrite<app::PlayerProgressData>(this);
}

engine::Task<> BoostersSaveLoad::ReadProgressAsync(std::shared_ptr<app::PlayerProgressData> record) {
    if (record == nullptr) {
        // Without a record the stock isn't initialized, so its Initialized flag stays as it was.
        return engine::Task<>::CompletedTask();
    }
    if (record->BoostersProgressData == nullptr) {
        // Built apart and attached only after the balance lookup succeeded: if that throws, the
        // record still has no part, and a later read tries the start stock again.
        auto part = std::make_shared<app::BoostersProgressData>();
        part->boostersCount.emplace();
        auto initial = balance_->Get<InitialPlayerData>(framework::BalanceKey(InitialPlayerData::BALANCE_ID));
        if (initial == nullptr) {
            throw engine::InvalidOperationException(
                "Failed to start the booster stock: the balance has no 'InitialPlayerData'");
        }
        for (const auto& [id, count] : initial->startBoosters) {
            part->boostersCount->Set(id, count);
        }
        record->BoostersProgressData = std::move(part);
    }
    // A part saved without its map holds no boosters; it is not a new player.
    if (!record->BoostersProgressData->boostersCount) {
        record->BoostersProgressData->boostersCount.emplace();
    }
    // Runs for an empty map too, because this call is also what marks the stock as initialized.
    boostersService_->Initialize(*record->BoostersProgressData->boostersCount);
    return engine::Task<>::CompletedTask();
}

void BoostersSaveLoad::WriteProgress(app::PlayerProgressData& record) {
    if (record.BoostersProgressData == nullptr) {
        record.BoostersProgressData = std::make_shared<app::BoostersProgressData>();
    }
    auto& counts = record.BoostersProgressData->boostersCount;
    if (!counts) {
        counts.emplace();
    }
    // Counts are set, not added: a stock of 5 over a saved 3 leaves 5. A kind used up to 0 keeps
    // its entry in the stock and is written as 0, so its old count doesn't return on the next
    // read.
    for (const BoosterCount entry : *boostersService_) {
        counts->Set(entry.id, entry.count);
    }
}

}  // namespace meta
