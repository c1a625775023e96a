/*
 * Computes the usable screen rectangle and tells subscribers when the banner may have changed it.
 * The banner's three events all reach CheckChanges, which raises without comparing areas; handlers
 * then read the current value through SafeArea or Bounds.
 */
#include "level/screen/ScreenUtilsHelper.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/Screen.h"

namespace level {

engine::Disposable ResolutionChangedEvent::Subscribe(std::function<void()> handler) {
    std::uint64_t id = list_->nextId++;
    list_->entries.push_back(Entry{id, std::make_shared<std::function<void()>>(std::move(handler))});
    // The disposable holds the list weakly, so disposing it after the event is gone does nothing.
    return engine::Disposable::Create([weak = std::weak_ptr<List>(list_), id] {
        if (auto list = weak.lock()) {
            std::erase_if(list->entries, [id](const Entry& e) { return e.id == id; });
        }
    });
}

void ResolutionChangedEvent::Raise() {
    // This copy keeps the list alive even if a handler destroys the event. Ids are collected first
    // because handlers may add or remove entries, which would invalidate iterators over the
    // vector.
    auto list = list_;
    std::vector<std::uint64_t> ids;
    ids.reserve(list->entries.size());
    for (const Entry& e : list->entries) {
        ids.push_back(e.id);
    }
    for (std::uint64_t id : ids) {
        auto it = std::find_if(list->entries.begin(), list->entries.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == list->entries.end() || !*it->handler) {
            continue;
        }
        // Sharing the function keeps it alive while it runs, even if it unsubscribes itself and
        // its entry is erased.
        std::shared_ptr<std::function<void()>> handler = it->handler;
        try {
            (*handler)();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Failed to handle 'OnResolutionChanged': ") + error.what());
            return;
        } catch (...) {
            engine::Log::Error("Failed to handle 'OnResolutionChanged': unknown error");
            return;
        }
    }
}

std::size_t ResolutionChangedEvent::SubscriberCount() const {
    return list_->entries.size();
}

ScreenUtilsHelper::ScreenUtilsHelper(std::shared_ptr<ads::BannerLifetimeService> banner)
    : banner_(std::move(banner)) {
    if (banner_ != nullptr) {
        bannerSubscriptions_.push_back(banner_->OnShown.Subscribe([this] { CheckChanges(); }));
        bannerSubscriptions_.push_back(banner_->OnHidden.Subscribe([this] { CheckChanges(); }));
        bannerSubscriptions_.push_back(banner_->OnHeightUpdated.Subscribe([this] { CheckChanges(); }));
    }
    CheckChanges();
}

ScreenUtilsHelper::~ScreenUtilsHelper() {
    Dispose();
}

void ScreenUtilsHelper::CheckChanges() {
    onResolutionChanged_.Raise();
}

engine::Rect ScreenUtilsHelper::GetSafeArea() const {
    return engine::Screen::SafeArea();
}

engine::Rect ScreenUtilsHelper::SafeArea(bool withBanner) const {
    engine::Rect area = GetSafeArea();
    if (withBanner && banner_ != nullptr && banner_->CanShow()) {
        // A banner height of 150.7 counts as 150: an area with y 0 and height 2400 becomes y 150
        // and height 2250, its top still at 2400.
        float raise = static_cast<float>(static_cast<int>(banner_->Height()));
        area.y += raise;
        area.height -= raise;
    }
    return area;
}

PixelInsets ScreenUtilsHelper::Bounds(bool withBanner) const {
    engine::Rect area = SafeArea(withBanner);
    auto width = static_cast<float>(engine::Screen::Width());
    auto height = static_cast<float>(engine::Screen::Height());
    PixelInsets insets;
    insets.left = static_cast<int>(area.XMin());
    insets.right = static_cast<int>(width - area.XMax());
    // The origin is at the bottom, so the top inset is measured down from the screen height: 2400
    // - 2300 = 100.
    insets.top = static_cast<int>(height - area.YMax());
    insets.bottom = static_cast<int>(area.YMin());
    return insets;
}

void ScreenUtilsHelper::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    // Subscriptions end before the banner is disposed, so nothing it raises while closing reaches
    // this helper.
    for (engine::Disposable& subscription : bannerSubscriptions_) {
        subscription.Dispose();
    }
    bannerSubscriptions_.clear();
    if (banner_ != nullptr) {
        banner_->Dispose();
    }
}

}  // namespace level
