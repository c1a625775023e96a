// The usable part of the screen during play, in screen pixels (origin bottom-left): the display's
// safe area (clear of notches and rounded corners) and, on request, clear of the banner strip at
// the bottom while a banner can show. The level camera takes it as insets. `OnResolutionChanged`
// is raised once when the helper is created and whenever the banner is shown, hidden or resized.
//
// Its handlers run in subscription order; a handler that fails is logged and ends that raise, so
// the handlers after it miss that one change. A handler removed before its turn is not called; one
// added during a raise is called from the next raise on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ads/contracts/BannerLifetimeService.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/core/Rect.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"

namespace level {

// Distances of the usable area's edges from the screen's edges, in whole pixels.
struct PixelInsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const PixelInsets&) const = default;
};

class ResolutionChangedEvent {
public:
    engine::Disposable Subscribe(std::function<void()> handler);
    void Raise();
    std::size_t SubscriberCount() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        std::shared_ptr<std::function<void()>> handler;
    };
    struct List {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

class ScreenUtilsHelper : public engine::IDisposable {
    ENGINE_TYPE_NAME(ScreenUtilsHelper)
public:
    using Inject = engine::Inject<ads::BannerLifetimeService>;
    using Interfaces = engine::Interfaces<engine::IDisposable>;

    // Null means no banner ever.
    explicit ScreenUtilsHelper(std::shared_ptr<ads::BannerLifetimeService> banner);
    ~ScreenUtilsHelper() override;
    ScreenUtilsHelper(const ScreenUtilsHelper&) = delete;
    ScreenUtilsHelper& operator=(const ScreenUtilsHelper&) = delete;

    ResolutionChangedEvent& OnResolutionChanged() { return onResolutionChanged_; }

    // The safe area; with `withBanner`, while a banner can show, its bottom edge is raised by the
    // banner's height (truncated to whole pixels) and its top stays.
    engine::Rect SafeArea(bool withBanner) const;
    engine::Rect GetSafeArea() const;
    PixelInsets Bounds(bool withBanner) const;

    // Unsubscribes from the banner and disposes it; a second call does nothing.
    void Dispose() override;

private:
    void CheckChanges();

    std::shared_ptr<ads::BannerLifetimeService> banner_;
    ResolutionChangedEvent onResolutionChanged_;
    std::vector<engine::Disposable> bannerSubscriptions_;
    bool disposed_ = false;
};

}  // namespace level
