/*
 * Listens for costly misses from Start until Dispose and turns each message into a health loss and
 * a mark at its world point.
 */
#include "level/play/MissClickHandler.h"

#include <utility>

namespace level {

MissClickHandler::MissClickHandler(std::shared_ptr<InputConfig> inputConfig,
                                   std::shared_ptr<framework::ISceneObjectPoolService> poolService,
                                   std::shared_ptr<IPlayerHealth> playerHealth,
                                   std::shared_ptr<engine::ISubscriber<MissClickMsg>> subscriber)
    : inputConfig_(std::move(inputConfig)),
      poolService_(std::move(poolService)),
      playerHealth_(std::move(playerHealth)),
      subscriber_(std::move(subscriber)) {}

void MissClickHandler::Start() {
    // Dropping the old subscription makes a second Start replace it; with two, one miss would cost
    // two points.
    subscription_.Dispose();
    subscription_ = subscriber_->Subscribe([this](const MissClickMsg& message) { OnMissClick(message); });
}

void MissClickHandler::Dispose() {
    subscription_.Dispose();
}

void MissClickHandler::OnMissClick(const MissClickMsg& message) {
    playerHealth_->ConfirmMissClick();
    auto mark = poolService_->Get(inputConfig_->MissClickTemplateKey());
    // When the pool yields no object, the point is still paid and just the mark is left out.
    if (auto* object = mark.Get()) {
        object->GetTransform().SetPosition(message.WorldPosition());
    }
}

}  // namespace level
