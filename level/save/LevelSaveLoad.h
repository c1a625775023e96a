// The save unit of the two level lines of the player record. It registers with the progress
// manager when it is made, so the record already loaded is read into it before the constructor
// returns; a record without a line gets a new one. Before each save it adds the play time of the
// regular level since its last stamp, in whole seconds, and moves the stamp to now, so time
// accumulates across saves without counting a stretch twice.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "app/data/PlayerProgressData.h"
#include "engine/base/DateTime.h"
#include "engine/base/IDisposable.h"
#include "engine/di/Inject.h"
#include "framework/save/IProgressManager.h"
#include "level/save/ILevelProgressProvider.h"

namespace level {

class LevelSaveLoad final : public ILevelProgressProvider,
                            public framework::IProgressReadWriteT<app::PlayerProgressData>,
                            public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(LevelSaveLoad)
    using Clock = std::function<engine::DateTime()>;
    using Inject = engine::Inject<framework::IProgressManager>;
    using Interfaces = engine::Interfaces<ILevelProgressProvider, engine::IDisposable>;

    explicit LevelSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager);
    // `now` gives the local time the play-time stamps use.
    LevelSaveLoad(std::shared_ptr<framework::IProgressManager> progressManager, Clock now);
    ~LevelSaveLoad() override;

    const engine::IReadOnlyReactiveProperty<std::int32_t>& operator[](LevelType type) const override;
    std::shared_ptr<app::LevelData> GetLevelData(LevelType type) const override;

    engine::Task<> ReadProgressAsync(std::shared_ptr<app::PlayerProgressData> record) override;
    void WriteProgress(app::PlayerProgressData& record) override;
    void Dispose() override;

    // The whole seconds from `since` to `now` added to `total`: 0 for a clock set back, and at most
    // the int32 maximum.
    static std::int32_t AddElapsedSeconds(std::int32_t total, engine::DateTime since, engine::DateTime now);

private:
    std::shared_ptr<framework::IProgressManager> progressManager_;
    Clock now_;
    std::map<LevelType, std::shared_ptr<app::LevelData>> lines_;
    bool registered_ = false;
};

}  // namespace level
