// The save unit of the booster stock. It registers with the progress manager when its scope
// starts (the player record is loaded by then, so the manager hands it over at once) and
// unregisters on dispose. A record without a boosters part gets a copy of the start stock of
// "InitialPlayerData", stored in the record at once.
//
// Reading adds the saved counts to the stock: the record comes once per run, when the unit
// registers. Writing sets the entries the stock has and leaves the record's other entries alone.
#pragma once

#include <memory>

#include "app/data/PlayerProgressData.h"
#include "engine/base/IDisposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "framework/balance/IBalance.h"
#include "framework/save/IProgressManager.h"
#include "meta/boosters/IBoostersService.h"

namespace meta {

class BoostersSaveLoad final : public framework::IProgressReadWriteT<app::PlayerProgressData>,
                               public engine::IStartable,
                               public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(BoostersSaveLoad)
    using Inject = engine::Inject<framework::IProgressManager, framework::IBalance, IBoostersService>;
    using Interfaces = engine::Interfaces<engine::IStartable, engine::IDisposable>;

    BoostersSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager,
                     std::shared_ptr<framework::IBalance> balance,
                     std::shared_ptr<IBoostersService> boostersService);
    ~BoostersSaveLoad() override;

    void Start() override;
    void Dispose() override;
    engine::Task<> ReadProgressAsync(std::shared_ptr<app::PlayerProgressData> record) override;
    void WriteProgress(app::PlayerProgressData& record) override;

private:
    std::shared_ptr<framework::IProgressManager> progressManager_;
    std::shared_ptr<framework::IBalance> balance_;
    std::shared_ptr<IBoostersService> boostersService_;
    bool registered_ = false;
};

}  // namespace meta
