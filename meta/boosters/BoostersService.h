// The booster stock of the game scope and the dispatch of uses to the handlers of their kinds.
//
// A use is dropped before anything is paid when its kind has no handler, the handler refuses
// (`CanUse`) or is still busy with the previous use. Otherwise one is taken from the stock unless
// the level has infinite boosters, and the handler runs. A use paid by a watched video that the
// handler refuses or cannot take while busy puts one booster of the kind into the stock instead,
// so a watched video never pays for nothing.
//
// Saved counts are untrusted (the web build keeps them in browser storage): every change of the
// stock saturates at the int32 range.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "meta/boosters/IBoosterHandler.h"
#include "meta/boosters/IBoostersService.h"

namespace meta {

class BoostersService final : public IBoostersService {
public:
    ENGINE_TYPE_NAME(BoostersService)
    using Inject = engine::Inject<engine::All<IBoosterHandler>>;
    using Interfaces = engine::Interfaces<IBoostersService>;

    // Two handlers of one kind are an `ArgumentException` naming the kind.
    explicit BoostersService(std::vector<std::shared_ptr<IBoosterHandler>> handlers);

    const engine::IReadOnlyReactiveProperty<std::int32_t>& operator[](BoosterId id) const override;
    const engine::IReadOnlyReactiveProperty<bool>& IsBoostersInfinite() const override {
        return isBoostersInfinite_;
    }
    const engine::IReadOnlyReactiveProperty<bool>& Initialized() const override { return isInitialized_; }
    void AddBooster(BoosterId id, std::int32_t count) override;
    void RemoveBooster(BoosterId id, std::int32_t count) override;
    void Initialize(const BoosterCountMap& boostersCount) override;
    engine::Task<> UseBooster(BoosterId boosterId, BoosterCost boosterCost) override;
    void SetBoostersInfinity(bool isInfinite) override { isBoostersInfinite_.SetValue(isInfinite); }
    bool CanUseBooster(BoosterId boosterId) override;

    std::size_t EntryCount() const override { return boosters_.size(); }
    BoosterCount EntryAt(std::size_t index) const override;

private:
    using Stock = engine::ReactiveProperty<std::int32_t>;

    IBoosterHandler* FindHandler(BoosterId id) const;
    Stock* FindStock(BoosterId id) const;

    engine::ReactiveProperty<bool> isBoostersInfinite_{false};
    engine::ReactiveProperty<bool> isInitialized_{false};
    std::vector<std::pair<BoosterId, std::shared_ptr<IBoosterHandler>>> registeredHandlers_;
    std::vector<std::pair<BoosterId, std::unique_ptr<Stock>>> boosters_;
};

}  // namespace meta
