// The banner's lifetime during play, as the screen-area helper sees it: whether a banner may show
// (from the banner's start level on, while the ad service can show one), its height in screen
// pixels, and the events raised when the service shows or hides the banner or one frame after the
// banner's height changes. Until the advertising service drives it, no banner can show and its
// height is 0. `Dispose` may be called more than once (the screen helper and the scope both call it).
//
// Views that cover the screen ask for the banner to go while they show (`TryHideBanner`) and to
// come back when they hide (`TryShowBanner`, which shows it only where it may show). Until the
// advertising service drives the banner this only keeps whether a view holds it hidden.
#pragma once

#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/Event.h"

namespace ads {

class BannerLifetimeService : public engine::IDisposable {
    ENGINE_TYPE_NAME(BannerLifetimeService)
public:
    BannerLifetimeService() = default;
    ~BannerLifetimeService() override = default;
    BannerLifetimeService(const BannerLifetimeService&) = delete;
    BannerLifetimeService& operator=(const BannerLifetimeService&) = delete;

    engine::Event<> OnShown;
    engine::Event<> OnHidden;
    engine::Event<> OnHeightUpdated;

    virtual bool CanShow() const { return false; }
    // In screen pixels.
    virtual float Height() const { return 0.0f; }

    virtual void TryHideBanner() { hiddenByView_ = true; }
    virtual void TryShowBanner() { hiddenByView_ = false; }
    bool IsHiddenByView() const { return hiddenByView_; }

    // Idempotent: detaches every handler of the three events.
    void Dispose() override;
    bool IsDisposed() const { return disposed_; }

private:
    bool disposed_ = false;
    bool hiddenByView_ = false;
};

}  // namespace ads
