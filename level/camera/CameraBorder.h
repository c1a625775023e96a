// The view test over the main camera. A corner is out of view when its viewport x is outside
// 0..1, or its y is above 1 or below the banner's top. The banner's top is read once, at the first
// test (from the ad service's banner height), and kept for the lifetime of this service: a banner
// that appears or changes height later is not seen. Without a main camera nothing is in view.
#pragma once

#include <array>
#include <memory>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/core/Vector2.h"
#include "engine/di/Inject.h"
#include "engine/world/Camera.h"
#include "level/camera/ICameraBorder.h"

namespace level {

class CameraBorder : public ICameraBorder {
    ENGINE_TYPE_NAME(CameraBorder)
public:
    using Inject = engine::Inject<ads::IAdvertisementService>;
    using Interfaces = engine::Interfaces<ICameraBorder>;

    // Null reads as a banner of height 0.
    explicit CameraBorder(std::shared_ptr<ads::IAdvertisementService> advertisementService);

    bool IsInCameraView(const engine::Bounds& bounds, bool full) override;

    engine::Camera* MainCamera() const { return engine::Camera::Main(); }
    engine::Vector2 BannerTopViewportPoint() const { return bannerTopViewportPoint_; }

private:
    std::shared_ptr<ads::IAdvertisementService> advertisementService_;
    std::array<engine::Vector2, 4> corners_;
    engine::Vector2 bannerTopViewportPoint_;
};

}  // namespace level
