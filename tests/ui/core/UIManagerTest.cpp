// The UI manager over real views from templates: screen changes and their events, popups open and
// reused, layer placement, overlapping first shows, failed creations, widgets on screens, the
// waits, and the coordinate conversions.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/world/Camera.h"
#include "tests/ui/core/UIFixture.h"
#include "ui/core/IUIFactory.h"

namespace uitest {
namespace {

using engine::GameObject;

// Compares whole names. That works for views because an instance carries its template's name
// unchanged, so a second LobbyScreen would raise the count to 2.
int CountNamed(const std::string& name) {
    int count = 0;
    for (GameObject* object : engine::SceneManager::FindAllObjects(true)) {
        count += object->Name() == name ? 1 : 0;
    }
    return count;
}

// Journals the manager's four events beside the entries the views write themselves, so one list
// shows the order of both.
class UIManagerTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Needs the manager, hence after the base SetUp. The handles are kept in the fixture, so
        // the subscriptions last for the whole test.
        subscriptions.push_back(manager->OnScreenShown().Subscribe(
            [](ui::UIScreen* s) { Journal().push_back("shown " + s->Name()); }));
        subscriptions.push_back(manager->OnScreenHidden().Subscribe(
            [](ui::UIScreen* s) { Journal().push_back("hidden " + s->Name()); }));
        subscriptions.push_back(manager->OnPopupShown().Subscribe(
            [](ui::UIPopup* p) { Journal().push_back("popup shown " + p->Name()); }));
        subscriptions.push_back(manager->OnPopupHidden().Subscribe(
            [](ui::UIPopup* p) { Journal().push_back("popup hidden " + p->Name()); }));
    }
    // Waits with the default frame limit and returns the value. A faulted task passes the wait and
    // then throws from GetResult, which fails the test with the original error.
    template <class Task>
    auto Result(Task task) {
        EXPECT_TRUE(Await(task));
        return task.GetResult();
    }
    // The parent of a shown view is its layer object, for example "SORT_ORDER_1000". The view must
    // have a parent.
    std::string LayerOf(const ui::UIElement& view) { return view.GetGameObject().Parent()->Name(); }

    std::vector<engine::Disposable> subscriptions;
};

// Follows one journal through three shows: a first show, a repeated show of the current screen,
// and a change to another screen.
TEST_F(UIManagerTest, ScreenChangesHideTheCurrentScreenFirstAndReshowingTheCurrentOneHidesItToo) {
    engine::Ref<LobbyScreen> lobby = Result(manager->ShowScreenAsync<LobbyScreen>());
    ASSERT_TRUE(lobby);
    EXPECT_EQ(manager->CurrentScreen(), lobby.Get());
    EXPECT_TRUE(lobby->MyCanvas()->Enabled());
    EXPECT_EQ(LayerOf(*lobby), "SORT_ORDER_1000");
    EXPECT_EQ(lobby->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));

    // The current screen is hidden and shown again as the same instance, which adds "hidden
    // LobbyScreen" and "shown LobbyScreen" to the journal.
    EXPECT_EQ(Result(manager->ShowScreenAsync<LobbyScreen>()).Get(), lobby.Get());
    // For a screen with a payload type the argument is the payload, not a layer. The old screen is
    // hidden before Initialize runs on the new one.
    engine::Ref<HudScreen> hud = Result(manager->ShowScreenAsync<HudScreen>(7));
    EXPECT_EQ(hud->data, 7);
    EXPECT_FALSE(lobby->MyCanvas()->Enabled());
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"shown LobbyScreen", "hidden LobbyScreen", "shown LobbyScreen",
                                        "hidden LobbyScreen", "HudScreen.Initialize 7", "shown HudScreen"}));
    EXPECT_EQ(CountNamed("LobbyScreen"), 1);

    Journal().clear();
    // Another type than the current one: nothing happens; the answer is none as it is not a T.
    EXPECT_FALSE(Result(manager->HideScreenAsync<LobbyScreen>()));
    EXPECT_EQ(manager->CurrentScreen(), hud.Get());
    EXPECT_EQ(Result(manager->HideScreenAsync<HudScreen>()).Get(), hud.Get());
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
    // No hidden entry comes before this show, because hiding HudScreen left no current screen to
    // hide.
    Result(manager->ShowScreenAsync<LobbyScreen>());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden HudScreen", "shown LobbyScreen"}));
    HudScreen* found = nullptr;
    // Finds HudScreen although it is hidden and LobbyScreen is current: hiding keeps the instance
    // for later shows.
    EXPECT_TRUE(manager->TryGetScreen(found));
    EXPECT_EQ(found, hud.Get());
}

// Sibling order stands for stacking order: the popup with the higher index lies on top.
TEST_F(UIManagerTest, OpenPopupsAreReusedAndOnlyThePayloadlessShowMovesThemOnTop) {
    engine::Ref<PlainPopup> plain = Show<PlainPopup>();
    engine::Ref<TextPopup> text = Result(manager->ShowPopupAsync<TextPopup>(std::string("hello")));
    EXPECT_EQ(text->text, "hello");
    EXPECT_EQ(manager->OpenedPopupsCount(), 2);
    EXPECT_LT(plain->GetGameObject().GetSiblingIndex(), text->GetGameObject().GetSiblingIndex());

    // Reuses the open popup: it gets the new payload and the count of opened popups stays at 2.
    Result(manager->ShowPopupAsync<TextPopup>(std::string("again")));
    EXPECT_EQ(text->text, "again");
    EXPECT_LT(plain->GetGameObject().GetSiblingIndex(), text->GetGameObject().GetSiblingIndex());
    // PlainPopup lies below TextPopup here, and this show lifts it above without opening a second
    // one. It raises the shown event again, hence two entries for PlainPopup.
    Result(manager->ShowPopupAsync<PlainPopup>());
    EXPECT_GT(plain->GetGameObject().GetSiblingIndex(), text->GetGameObject().GetSiblingIndex());
    EXPECT_EQ(manager->OpenedPopupsCount(), 2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "popup shown PlainPopup"), 2);

    Journal().clear();
    // Hiding a popup that was never created completes within the call, without a frame and without
    // an event.
    auto never = manager->HidePopupAsync<OtherPopup>();
    EXPECT_TRUE(never.IsCompleted());
    EXPECT_TRUE(Journal().empty());
    Result(manager->HidePopupAsync<PlainPopup>());
    EXPECT_EQ(manager->OpenedPopupsCount(), 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup hidden PlainPopup"}));
    PlainPopup* closed = nullptr;
    // A closed popup no longer counts as opened but can still be found, and it is the same
    // instance. OtherPopup was never created, so the lookup below returns false.
    EXPECT_TRUE(manager->TryGetPopup(closed));
    EXPECT_EQ(closed, plain.Get());
    OtherPopup* other = nullptr;
    EXPECT_FALSE(manager->TryGetPopup(other));
}

TEST_F(UIManagerTest, TheLayerComesFromTheArgumentTheSortableUnitOrTheDefaultAndIsFixedAtCreation) {
    // OtherPopup has no payload type, so the number is the sort order of the layer.
    engine::Ref<OtherPopup> other = Result(manager->ShowPopupAsync<OtherPopup>(500));
    EXPECT_EQ(LayerOf(*other), "SORT_ORDER_500");
    Result(manager->HidePopupAsync<OtherPopup>());
    // The popup already exists under layer 500, so the 2000 is ignored. The layer argument matters
    // only for the show that creates the view.
    Result(manager->ShowPopupAsync<OtherPopup>(2000));
    EXPECT_EQ(LayerOf(*other), "SORT_ORDER_500");
    EXPECT_EQ(LayerOf(*Show<BottomPopup>()), "SORT_ORDER_0");  // its SortableUIUnit is left at 0
    EXPECT_EQ(LayerOf(*Show<PlainPopup>()), "SORT_ORDER_1000");
    auto& rect = engine::RectTransform::Of(other->GetGameObject());
    // Anchors up to (1, 1) with a size delta of zero mean that the popup fills its layer.
    EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{0, 0}));
}

// Starts several requests before any frame has run, so the later ones arrive while the first
// creation is still pending.
TEST_F(UIManagerTest, OverlappingFirstShowsMakeOneViewAndAFailedCreationIsRetried) {
    auto first = manager->ShowPopupAsync<PlainPopup>();
    auto second = manager->ShowPopupAsync<PlainPopup>();
    auto screenA = manager->ShowScreenAsync<LobbyScreen>();
    auto screenB = manager->ShowScreenAsync<LobbyScreen>();
    // Stepping frames for one task moves all of them forward, so the later waits may need few
    // frames or none.
    ASSERT_TRUE(Await(first) && Await(second) && Await(screenA) && Await(screenB));
    EXPECT_EQ(first.GetResult().Get(), second.GetResult().Get());
    EXPECT_EQ(screenA.GetResult().Get(), screenB.GetResult().Get());
    EXPECT_EQ(CountNamed("PlainPopup"), 1);
    EXPECT_EQ(CountNamed("LobbyScreen"), 1);
    EXPECT_EQ(manager->OpenedPopupsCount(), 1);

    // Captures the log from here to the end of the test, where the failed creations are expected.
    engine::LogCapture quiet;
    FailingTemplates() = {"OtherPopup"};
    auto failA = manager->ShowPopupAsync<OtherPopup>();
    // Both overlapping requests must end as faulted; neither may stay pending when the creation
    // fails.
    auto failB = manager->ShowPopupAsync<OtherPopup>();
    ASSERT_TRUE(Await(failA) && Await(failB));
    EXPECT_TRUE(failA.IsFaulted());
    EXPECT_TRUE(failB.IsFaulted());
    EXPECT_EQ(manager->OpenedPopupsCount(), 1);
    FailingTemplates().clear();
    // The earlier failure is not remembered: with the name off the list, the same request builds
    // the popup.
    EXPECT_TRUE(Show<OtherPopup>());

    // A template without the view fails the show and caches nothing; the screen stays current.
    auto wrong = manager->ShowPopupAsync<WrongPopup>();
    ASSERT_TRUE(Await(wrong));
    EXPECT_TRUE(wrong.IsFaulted());
    WrongPopup* none = nullptr;
    EXPECT_FALSE(manager->TryGetPopup(none));
    // The instance that lacked the view is destroyed again, so the failed show leaves no stray
    // object in the scene.
    EXPECT_EQ(CountNamed("WrongPopup"), 0);
    EXPECT_EQ(manager->CurrentScreen(), screenA.GetResult().Get());
}

// Screens are addressed by type_index, so the caller needs no instance. Errors from adding arrive
// in the task, while removing throws straight from the call.
TEST_F(UIManagerTest, WidgetsAreAddedToCreatedScreensOnlyOncePerTypeAndReleasedWhenRemoved) {
    auto lobbyType = std::type_index(typeid(LobbyScreen));
    auto early = manager->AddWidgetToScreenAsync<CountingWidget>(lobbyType);
    // Without a callback the call does not wait for the screen to appear: the task is faulted on
    // return, before any frame.
    ASSERT_TRUE(early.IsFaulted());
    try {
        early.GetResult();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Screen with type LobbyScreen not found. Please create it first.");
    }
    EXPECT_THROW(manager->RemoveWidgetFromScreen<CountingWidget>(lobbyType),
                 engine::InvalidOperationException);

    CountingWidget* handed = nullptr;
    // With a callback the request waits for the screen instead of failing. After three frames
    // without a LobbyScreen the callback has still not run.
    manager->AddWidgetToScreenAsync<CountingWidget>(lobbyType, [&](CountingWidget& w) { handed = &w; });
    player.StepFrames(3);
    EXPECT_EQ(handed, nullptr);
    engine::Ref<LobbyScreen> lobby = Result(manager->ShowScreenAsync<LobbyScreen>());
    // The wait notices the new screen on a later frame and the widget then has to be created, so
    // the loop allows up to ten frames instead of expecting an exact one.
    for (int i = 0; i < 10 && handed == nullptr; ++i) {
        player.StepFrame();
    }
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->refreshes, 1);  // registered at run time, after the screen's show
    GameObject& container = *handed->GetGameObject().Parent();
    EXPECT_EQ(container.Name(), "RuntimeWidgetsContainer");
    EXPECT_EQ(container.Parent(), &lobby->GetGameObject());
    // The container is the first sibling, so widgets added at run time lie behind the screen's
    // other children.
    EXPECT_EQ(container.GetSiblingIndex(), 0);
    EXPECT_EQ(handed->GetTransform().LocalPosition().x, 7.0f);  // the template's place

    engine::LogCapture log;
    EXPECT_EQ(manager->GetWidgetFromScreen<CountingWidget>(lobbyType), handed);
    // Widgets are looked up by their exact type: the screen's CountingWidget does not count as the
    // derived type. A miss gives nullptr and an info message, not an exception.
    EXPECT_EQ(manager->GetWidgetFromScreen<DerivedWidget>(lobbyType), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Info,
                             "Screen with type LobbyScreen doesn't contain widget DerivedWidget"));
    // A popup that was never created is handled the same way, with a message that names the popup.
    EXPECT_EQ(manager->GetWidgetFromPopup<CountingWidget>(typeid(PlainPopup)), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Info, "Popup with type PlainPopup not found. Please create it first."));

    // One widget per type and screen: the second request is faulted at once and the first widget
    // stays.
    auto twice = manager->AddWidgetToScreenAsync<CountingWidget>(lobbyType);
    ASSERT_TRUE(twice.IsFaulted());
    try {
        twice.GetResult();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Screen with type LobbyScreen already contains widget CountingWidget");
    }
    // The Ref notices when its object is destroyed, which the raw pointer handed cannot. Do not
    // use handed after the frame that follows the removal.
    engine::Ref<CountingWidget> widget(handed);
    manager->RemoveWidgetFromScreen<CountingWidget>(lobbyType);
    player.StepFrame();
    EXPECT_FALSE(widget);
    try {
        manager->RemoveWidgetFromScreen<CountingWidget>(lobbyType);
        // Reached only when the call does not throw. It records a failure and raises no exception
        // by default, so the catch block does not hide it.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Screen with type LobbyScreen doesn't contain widget CountingWidget");
    }
}

TEST_F(UIManagerTest, WaitsForAScreenEndAtItsCreationOrQuietlyOnCancellationAndDisposal) {
    // Each callback adds a different amount (1, 10, 100 or 1000), so the sum tells which ones ran:
    // 10 means only the second, 110 the second and third.
    int calls = 0;
    engine::CancellationTokenSource cancel;
    auto cancelled =
        manager->WaitForScreenToShow<LobbyScreen>([&](LobbyScreen&) { ++calls; }, cancel.Token());
    // An empty token never cancels, so this wait can end only through the screen or the disposal
    // of the manager.
    auto waiting = manager->WaitForScreenToShow<LobbyScreen>([&](LobbyScreen&) { calls += 10; }, {});
    player.StepFrames(2);
    cancel.Cancel();
    // The cancelled wait gets a frame to see its token. It completes without calling back, and the
    // other wait goes on.
    player.StepFrame();
    EXPECT_TRUE(cancelled.IsCompleted());
    Result(manager->ShowScreenAsync<LobbyScreen>());
    player.StepFrame();  // the next once-per-frame check
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(calls, 10);
    // The screen exists already, so the callback runs inside the call and the task is complete on
    // return.
    auto existing = manager->WaitForScreenToShow<LobbyScreen>([&](LobbyScreen&) { calls += 100; }, {});
    EXPECT_TRUE(existing.IsCompleted());
    EXPECT_EQ(calls, 110);

    bool added = false;
    // Leaves two requests for a screen that does not exist yet: this one for a widget and the next
    // for the screen itself. Disposal has to end both.
    manager->AddWidgetToScreenAsync<CountingWidget>(typeid(HudScreen),
                                                    [&](CountingWidget&) { added = true; });
    auto pending = manager->WaitForScreenToShow<HudScreen>([&](HudScreen&) { calls += 1000; }, {});
    player.StepFrame();
    // The disposal interface is reached by a cast from the manager interface, so the manager's
    // class has to implement both; otherwise the pointer would be null here.
    std::dynamic_pointer_cast<engine::IDisposable>(manager)->Dispose();
    player.StepFrame();
    EXPECT_TRUE(pending.IsCompleted());
    Result(manager->ShowScreenAsync<HudScreen>(1));  // still usable after disposal
    // HudScreen exists now, so a surviving request would have had three frames to act. added stays
    // false and calls stays at 110.
    player.StepFrames(3);
    EXPECT_FALSE(added);
    EXPECT_EQ(calls, 110);
}

// The camera sees 4.5 x 10 world units, the canvas has a reference size of 1080 x 2400 and the
// screen 540 x 1200 pixels. The expected numbers come from these three sizes.
TEST_F(UIManagerTest, ConversionsMapBetweenTheMainCameraTheCanvasAndTheUiPlane) {
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::MainCameraTag);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(5);  // 2.25 x 5 half extents
    // 5 * 540 / 1200 = 2.25. The leading float keeps the whole expression out of integer division.
    const float halfWidth = 5.0f * W / H;

    // The point lies on the right edge, so x = (2.25 + 2.25) / 4.5 = 1, and y = (-2.5 + 5) / 10 =
    // 0.25, counted from the bottom.
    engine::Vector2 v = manager->WorldPositionToNormalizedCanvasPosition({halfWidth, -2.5f, 0});
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 0.25f);
    // The same point measured from the canvas centre in reference units: (1 - 0.5) * 1080 = 540
    // and (0.25 - 0.5) * 2400 = -600.
    engine::Vector2 c = manager->WorldPositionToNormalizedCenteredCanvasPosition({halfWidth, -2.5f, 0});
    EXPECT_FLOAT_EQ(c.x, 540.0f);
    EXPECT_FLOAT_EQ(c.y, -600.0f);

    struct Row {
        engine::Vector2 centered;
        float worldX, worldY;
    };
    // The centre maps to the world origin and half the reference size to the top right corner.
    // Positions beyond the canvas are clamped to its edge, so (5000, -5000) ends at (2.25, -5).
    const Row rows[] = {{{0, 0}, 0, 0}, {{540, 1200}, halfWidth, 5}, {{5000, -5000}, halfWidth, -5}};
    for (const Row& row : rows) {
        engine::Vector3 w = manager->NormalizedCenteredCanvasPositionToWorldPosition(row.centered);
        EXPECT_NEAR(w.x, row.worldX, 1e-4f) << row.centered.x;
        EXPECT_NEAR(w.y, row.worldY, 1e-4f) << row.centered.y;
    }
    // The origin is in the middle of the camera's view and so lands in the middle of the screen,
    // at (270, 600), on the canvas plane's depth.
    engine::Vector3 onCanvas = manager->WorldPositionToWorldPositionOnCanvas({0, 0, 0});
    EXPECT_FLOAT_EQ(onCanvas.x, W / 2.0f);
    EXPECT_FLOAT_EQ(onCanvas.y, H / 2.0f);
    EXPECT_FLOAT_EQ(onCanvas.z, root_->CanvasZPosition());
    engine::Vector3 corner = manager->NormalizedCanvasPositionToWorldPositionOnCanvas({1, 0});
    EXPECT_FLOAT_EQ(corner.x, W);
    EXPECT_FLOAT_EQ(corner.y, 0);

    // A reference width of 0 gives viewport x 0.
    root_->Canvas()->GetComponent<engine::CanvasScaler>()->SetReferenceResolution({0, 2400});
    // The x of 300 has no width to be divided by and falls back to the left edge. The y axis still
    // works: 0 from the centre is half the height, 600.
    engine::Vector3 left = manager->NormalizedCenteredCanvasPositionToWorldPositionOnCanvas({300, 0});
    EXPECT_FLOAT_EQ(left.x, 0.0f);
    EXPECT_FLOAT_EQ(left.y, H / 2.0f);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// Unlike the manager, the factory keeps no instance for reuse: two requests for one type give two
// widgets in the same container.
TEST_F(UIManagerTest, TheFactoryMakesANewInjectedInstanceForEveryRequest) {
    auto factory = scope->GetContainer()->Resolve<ui::IUIFactory>();
    engine::RectTransform& container = root_->GetParent(1000);
    engine::Ref<CountingWidget> a = Result(factory->CreateWidgetAsync<CountingWidget>(container));
    engine::Ref<CountingWidget> b = Result(factory->CreateWidgetAsync<CountingWidget>(container));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(a->GetGameObject().Parent(), &container.GetGameObject());
    // The argument includes inactive objects. Without it the search would miss the probe, which
    // sits on the deactivated child.
    auto* probe = a->GetComponentInChildren<ManagerProbe>(true);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->manager.lock(), manager);  // injected from the factory's scope while inactive
    // Releases only the instance that is passed in. The object is gone after the next frame, and
    // the other widget is untouched.
    factory->ReleaseWidget(*b);
    player.StepFrame();
    EXPECT_FALSE(b);
    EXPECT_TRUE(a);
}

}  // namespace
}  // namespace uitest
