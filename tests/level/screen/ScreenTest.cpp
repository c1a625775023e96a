// The usable screen area with and without the banner, its change event, and the layout components
// that follow it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "level/screen/MaxRectSize.h"
#include "level/screen/PlatformDependedObject.h"
#include "level/screen/SafeAreaZone.h"
#include "level/screen/ScreenUtilsHelper.h"
#include "tests/level/screen/TestBanner.h"

namespace level {
namespace {

// Checks how ScreenUtilsHelper turns the screen's safe area and the banner into usable edges, and
// how layout components follow the result. SetUp gives the screen a safe area that ends 100 pixels
// below the top, and a banner 150 high that cannot show yet. Tests change the banner's public
// fields and then raise one of its events by hand, since a changed field notifies nobody; the
// helper passes the event on through OnResolutionChanged. Screen and platform are global state, so
// TearDown puts both back for the next test.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Reset();
        engine::Screen::SetSafeArea({0, 0, 1080, 2300});
        banner = std::make_shared<TestBanner>();
        banner->height = 150.0f;
    }
    void TearDown() override {
        engine::Screen::Reset();
        engine::Application::SetPlatform(platform_);
    }

    engine::Player player;
    std::shared_ptr<TestBanner> banner;
    // Read while the fixture is constructed, before a test body can change the platform, so
    // TearDown has the original value to restore.
    engine::RuntimePlatform platform_ = engine::Application::Platform();
};

TEST_F(ScreenTest, TheBannerRaisesTheBottomEdgeOnlyWhileItCanShow) {
    ScreenUtilsHelper helper(banner);
    EXPECT_EQ(helper.SafeArea(true), helper.SafeArea(false)) << "before the banner's start level";
    // The insets run left, right, top, bottom. The screen is 2400 high and the safe area ends at
    // 2300, which leaves 100 at the top.
    EXPECT_EQ(helper.Bounds(true), (PixelInsets{0, 0, 100, 0}));

    banner->canShow = true;
    banner->height = 150.9f;  // truncated to 150
    engine::Rect area = helper.SafeArea(true);
    EXPECT_FLOAT_EQ(area.YMin(), 150.0f);
    EXPECT_FLOAT_EQ(area.YMax(), 2300.0f);
    EXPECT_EQ(helper.Bounds(true), (PixelInsets{0, 0, 100, 150}));
    EXPECT_EQ(helper.Bounds(false), (PixelInsets{0, 0, 100, 0}));
    // This getter reports the plain safe area even while the banner can show.
    EXPECT_EQ(helper.GetSafeArea(), (engine::Rect{0, 0, 1080, 2300}));

    engine::Screen::SetSafeArea({40.6f, 0, 1000, 2300});  // right edge at 1040.6
    // Each inset is truncated on its own: the left 40.6 becomes 40, and the right 1080 - 1040.6 =
    // 39.4 becomes 39.
    EXPECT_EQ(helper.Bounds(true), (PixelInsets{40, 39, 100, 150}));

    // A null banner is a valid argument; asking for the area with the banner then gives the plain
    // one.
    ScreenUtilsHelper noBanner(nullptr);
    EXPECT_EQ(noBanner.SafeArea(true), noBanner.SafeArea(false));
}

TEST_F(ScreenTest, BannerEventsRaiseTheChangeInOrderAndAFailingHandlerEndsThatRaise) {
    ScreenUtilsHelper helper(banner);
    std::vector<std::string> calls;
    bool fail = false;
    auto first = helper.OnResolutionChanged().Subscribe([&] { calls.push_back("first"); });
    auto failing = helper.OnResolutionChanged().Subscribe([&] {
        calls.push_back("failing");
        if (fail) {
            throw std::runtime_error("boom");
        }
    });
    auto last = helper.OnResolutionChanged().Subscribe([&] { calls.push_back("last"); });

    banner->OnShown.Raise();
    banner->OnHidden.Raise();
    banner->OnHeightUpdated.Raise();
    // Three banner events reach three handlers each. The calls come in groups of three in
    // subscription order, so index 0 is the first handler and index 2 the last.
    EXPECT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0], "first");
    EXPECT_EQ(calls[2], "last");

    calls.clear();
    fail = true;
    engine::LogCapture log;
    // The exception is caught inside the helper's raise and logged, so it does not reach the
    // banner, but the handlers after the failing one are skipped for this raise.
    banner->OnShown.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "failing"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "boom"));

    calls.clear();
    fail = false;
    failing.Dispose();
    // The failed raise cost nobody their subscription: the two remaining handlers are called again
    // in their old order.
    banner->OnShown.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));

    // Disposing the helper also disposes the banner and drops the helper's subscriptions to it.
    // The calls that follow repeat both disposals, which must do no harm.
    helper.Dispose();
    EXPECT_TRUE(banner->IsDisposed());
    EXPECT_FALSE(banner->OnShown.HasSubscribers());
    helper.Dispose();
    banner->Dispose();  // the scope disposes the banner service as well
}

TEST_F(ScreenTest, AHandlerRemovedDuringARaiseIsNotCalled) {
    ScreenUtilsHelper helper(banner);
    int laterCalls = 0;
    // Declared ahead of the first handler, so that its lambda can refer to a subscription that is
    // assigned only afterwards.
    engine::Disposable later;
    auto first = helper.OnResolutionChanged().Subscribe([&] { later.Dispose(); });
    later = helper.OnResolutionChanged().Subscribe([&] { ++laterCalls; });
    // The first handler runs first and removes the second before its turn, so the raise has to
    // notice removals made while it is under way.
    banner->OnShown.Raise();
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(helper.OnResolutionChanged().SubscriberCount(), 1u);
}

TEST_F(ScreenTest, SafeAreaZoneFollowsTheBannerWhileEnabled) {
    auto helper = std::make_shared<ScreenUtilsHelper>(banner);
    auto& object = engine::GameObject::Create("Zone");
    auto& zone = object.AddComponent<SafeAreaZone>();
    // Set before Construct, because Construct applies the area at once: the anchors are checked
    // below without a frame in between.
    zone.withBanner = true;
    auto& rect = engine::RectTransform::Of(object);
    zone.Construct(helper);
    // Anchors are fractions of the screen height. The banner cannot show yet, so the bottom stays
    // at 0 and the top is 2300 / 2400.
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 2300.0f / 2400.0f);

    banner->canShow = true;
    banner->OnShown.Raise();
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 150.0f / 2400.0f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().x, 1.0f);

    // While disabled, the zone misses the height event and keeps 150 / 2400 = 0.0625. Enabling has
    // to read the current height itself, giving 300 / 2400 = 0.125.
    zone.SetEnabled(false);
    banner->height = 300.0f;
    banner->OnHeightUpdated.Raise();
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 150.0f / 2400.0f) << "a disabled zone stays";
    zone.SetEnabled(true);
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 300.0f / 2400.0f) << "enabling refreshes";

    engine::Object::Destroy(object);
    // A frame is stepped so that the destruction has taken effect before the banner raises its
    // next event.
    player.StepFrame();
    banner->OnHidden.Raise();  // the destroyed zone has unsubscribed
    EXPECT_EQ(helper->OnResolutionChanged().SubscriberCount(), 0u);
}

TEST_F(ScreenTest, SafeAreaZoneAutostartAppliesThePlainSafeArea) {
    auto& object = engine::GameObject::Create("Zone");
    auto& zone = object.AddComponent<SafeAreaZone>();
    // Construct is never called here, so the zone has no helper and must take the safe area from
    // the screen during its first frame.
    zone.autostart = true;
    player.StepFrame();
    auto& rect = engine::RectTransform::Of(object);
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 2300.0f / 2400.0f);
}

TEST_F(ScreenTest, MaxRectSizeCentresAWideRectAtTheLimit) {
    auto& parent = engine::GameObject::Create("Parent");
    engine::RectTransform::Of(parent).SetFixed({0.5f, 0.5f}, {1000, 600});
    auto& child = engine::GameObject::Create("Child", &parent);
    auto& rect = engine::RectTransform::Of(child);
    rect.SetFullScreenAnchors();
    // The child first fills its 1000 x 600 parent. The width is over the limit of 800, so both x
    // anchors collapse to 0.5 and the width becomes fixed; -1 sets no limit, so the height stays
    // stretched at 600.
    child.AddComponent<MaxRectSize>().maxSize = {800, -1};
    player.StepFrame();
    engine::Rect placed = rect.GetRect();
    EXPECT_FLOAT_EQ(placed.width, 800.0f);
    EXPECT_FLOAT_EQ(placed.height, 600.0f);
    EXPECT_FLOAT_EQ(rect.AnchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(rect.GetTransform().LocalPosition().x, 0.0f) << "centred";
}

TEST_F(ScreenTest, PlatformDependedObjectShowsThePhoneVariantOnPhonesAndInTheEditor) {
    struct Row {
        engine::RuntimePlatform platform;
        bool mobile;
    };
    // The editor counts as a phone, so the phone layout is the one seen while working there.
    for (Row row : {Row{engine::RuntimePlatform::Android, true}, Row{engine::RuntimePlatform::Editor, true},
                    Row{engine::RuntimePlatform::LinuxPlayer, false},
                    Row{engine::RuntimePlatform::WebGLPlayer, false}}) {
        engine::Application::SetPlatform(row.platform);
        auto& holder = engine::GameObject::Create("Holder");
        // The holder is inactive while the component is added, so the component does not start
        // before both variants are assigned. Activating it below triggers the choice at once, with
        // no frame step.
        holder.SetActive(false);
        auto& phone = engine::GameObject::Create("Phone");
        auto& other = engine::GameObject::Create("Other");
        auto& component = holder.AddComponent<PlatformDependedObject>();
        component._mobileVersion = &phone;
        component._otherVersion = &other;
        holder.SetActive(true);
        EXPECT_EQ(phone.ActiveSelf(), row.mobile) << static_cast<int>(row.platform);
        EXPECT_EQ(other.ActiveSelf(), !row.mobile) << static_cast<int>(row.platform);
    }
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    auto& alone = engine::GameObject::Create("Alone");
    alone.AddComponent<PlatformDependedObject>();  // no variants: nothing to switch
}

}  // namespace
}  // namespace level
