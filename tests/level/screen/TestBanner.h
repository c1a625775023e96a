// A banner lifetime whose availability and height a test sets, for the screen and camera tests.
#pragma once

#include "ads/contracts/BannerLifetimeService.h"

namespace level {

class TestBanner : public ads::BannerLifetimeService {
public:
    bool canShow = false;
    float height = 0.0f;
    bool CanShow() const override { return canShow; }
    float Height() const override { return height; }
};

}  // namespace level
