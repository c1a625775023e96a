/*
 * Tests a world rectangle by projecting its four corners through the main camera and comparing
 * each with the viewport edges and the banner's top. The corner array is a member rewritten by
 * each call, so calls share it and must not overlap.
 */
#include "level/camera/CameraBorder.h"

namespace level {

CameraBorder::CameraBorder(std::shared_ptr<ads::IAdvertisementService> advertisementService)
    : advertisementService_(std::move(advertisementService)) {}

bool CameraBorder::IsInCameraView(const engine::Bounds& bounds, bool full) {
    engine::Camera* camera = MainCamera();
    if (camera == nullptr) {
        return false;
    }
    engine::Vector3 min = bounds.Min();
    engine::Vector3 max = bounds.Max();
    corners_[0] = {min.x, min.y};
    corners_[1] = {max.x, min.y};
    corners_[2] = {min.x, max.y};
    corners_[3] = {max.x, max.y};

    // A point at the origin means not read yet. Converting half the screen width gives an x of
    // about 0.5, so even a banner height of 0 stores a squared length near 0.25 and is not read
    // again.
    if (bannerTopViewportPoint_.SqrMagnitude() < 1e-10f) {
        float bannerHeight =
            advertisementService_ != nullptr ? advertisementService_->GetBannerHeight() : 0.0f;
        engine::Vector3 point = camera->ScreenToViewportPoint(
            {static_cast<float>(camera->PixelWidth()) * 0.5f, bannerHeight, 0.0f});
        bannerTopViewportPoint_ = {point.x, point.y};
    }

    int out = 0;
    for (const engine::Vector2& corner : corners_) {
        engine::Vector3 viewport = camera->WorldToViewportPoint({corner.x, corner.y, 0.0f});
        bool isOut = viewport.x < 0.0f || viewport.x > 1.0f || viewport.y > 1.0f ||
                     viewport.y < bannerTopViewportPoint_.y;
        if (isOut) {
            if (full) {
                return false;
            }
            ++out;
        }
    }
    return out < 4;
}

}  // namespace level
