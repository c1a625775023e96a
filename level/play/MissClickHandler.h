// Answers each costly miss: the health pays one point (which may end the level inside the call),
// then the miss mark is taken from the pool, synchronously, and put where the tap landed. The mark
// shows also when the health cannot drop (infinite, or already 0).
#pragma once

#include <memory>

#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/messaging/MessageBroker.h"
#include "engine/reactive/Disposable.h"
#include "framework/pools/ISceneObjectPoolService.h"
#include "level/config/InputConfig.h"
#include "level/play/IPlayerHealth.h"
#include "level/play/MissClickMsg.h"

namespace level {

class MissClickHandler : public engine::IStartable, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(MissClickHandler)
    using Inject = engine::Inject<InputConfig, framework::ISceneObjectPoolService, IPlayerHealth,
                                  engine::ISubscriber<MissClickMsg>>;

    MissClickHandler(std::shared_ptr<InputConfig> inputConfig,
                     std::shared_ptr<framework::ISceneObjectPoolService> poolService,
                     std::shared_ptr<IPlayerHealth> playerHealth,
                     std::shared_ptr<engine::ISubscriber<MissClickMsg>> subscriber);

    void Start() override;
    void Dispose() override;

private:
    void OnMissClick(const MissClickMsg& message);

    std::shared_ptr<InputConfig> inputConfig_;
    std::shared_ptr<framework::ISceneObjectPoolService> poolService_;
    std::shared_ptr<IPlayerHealth> playerHealth_;
    std::shared_ptr<engine::ISubscriber<MissClickMsg>> subscriber_;
    engine::Disposable subscription_;
};

}  // namespace level
