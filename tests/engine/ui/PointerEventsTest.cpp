/*
 * Feeds simulated mouse and touch input to the event system and checks which objects hear of it,
 * in which order, and which buttons click. A test sets the pointer state through In() and then
 * calls Step(), since the input module handles that state when a frame runs; press and release
 * therefore go in separate frames. Logging components on the targets record the handler calls, and
 * clicks_ records the button clicks. Other tests ask the event system for its raycast list
 * directly, or replace the input module to change how input is processed.
 */
#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

using PointerEvents = UiTest;

// Holding the button for more frames adds no events. The release is 5 px off the press point but
// still on the 200 px wide button, so it counts as a click.
TEST_F(PointerEvents, AButtonClicksOnReleaseNotOnPress) {
    Button& button = MakeButton("ok", canvas_->GetGameObject(), {0, 0}, {200, 100});
    PointerLog& log = button.GetGameObject().AddComponent<PointerLog>();
    In().Press(Centre());
    Step();
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(log.events, (std::vector<std::string>{"down"}));
    Step(3);
    In().Release(Centre() + Vector2{5, 0});
    Step();
    EXPECT_EQ(clicks_, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up", "click"}));
}

// A press ties the pointer to its target: "up" goes back to that object even when the release is
// 500 px away. A click needs the release to be over the pressed object as well, so neither button
// clicks, and the other one hears nothing because it was never pressed.
TEST_F(PointerEvents, ThePressedObjectGetsTheReleaseWhereverThePointerIs) {
    Button& pressed = MakeButton("pressed", canvas_->GetGameObject(), {0, 0}, {200, 100});
    Button& other = MakeButton("other", canvas_->GetGameObject(), {0, 500}, {200, 100});
    PointerLog& pressedLog = pressed.GetGameObject().AddComponent<PointerLog>();
    PointerLog& otherLog = other.GetGameObject().AddComponent<PointerLog>();
    In().Press(Centre());
    Step();
    In().Release(Centre() + Vector2{0, 500});  // released over the other button
    Step();
    EXPECT_EQ(pressedLog.events, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(otherLog.events.empty());
    EXPECT_TRUE(clicks_.empty());
}

// Takes drags, like a scroll area around a list of buttons.
class DragLog : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> events;
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override {
        // Repeated drag calls fold into one entry, so the log doesn't depend on how many frames
        // the move took. The empty check comes first because back() on an empty vector is
        // undefined.
        if (events.empty() || events.back() != "drag") {
            events.push_back("drag");
        }
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

TEST_F(PointerEvents, MovingPastTheDragThresholdIsADragNotAClick) {
    Image& list = MakeImage("list", canvas_->GetGameObject(), {0, 0}, {800, 800});
    DragLog& drags = list.GetGameObject().AddComponent<DragLog>();
    // The button lies inside the list and handles no drags itself, so the press goes to the button
    // while the drag goes to its parent. At 400 px wide it stays under the pointer even for the 60
    // px move, so leaving the button can't be what stops the click.
    Button& button = MakeButton("ok", list.GetGameObject(), {0, 0}, {400, 400});
    PointerLog& log = button.GetGameObject().AddComponent<PointerLog>();
    system_->SetPixelDragThreshold(10);
    struct Case {
        float move;
        bool clicks;
    };
    // The threshold is inclusive: with 10 set, a move of 9 px still clicks, while exactly 10 px
    // starts a drag.
    for (Case c : {Case{9.0f, true}, Case{10.0f, false}, Case{60.0f, false}}) {
        clicks_.clear();
        // The objects are shared by the cases, so their logs have to start empty each time.
        drags.events.clear();
        log.events.clear();
        In().Press(Centre());
        Step();
        // The move takes two frames. For 10 px the first stops at 5, below the threshold, and the
        // second reaches it; for 60 px the first already stands at 30.
        In().MoveMouse(Centre() + Vector2{c.move * 0.5f, 0});
        Step();
        In().MoveMouse(Centre() + Vector2{c.move, 0});
        Step();
        // The release is back at the press point, a distance of 0, yet the click stays cancelled:
        // a drag that has begun is not undone by returning.
        In().Release(Centre());  // even back on the button
        Step();
        EXPECT_EQ(!clicks_.empty(), c.clicks) << c.move;
        if (c.clicks) {
            EXPECT_TRUE(drags.events.empty()) << c.move;
        } else {
            // The button is released as the drag begins and hears nothing more.
            EXPECT_EQ(drags.events, (std::vector<std::string>{"begin", "drag", "end"})) << c.move;
            EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up"})) << c.move;
        }
    }
}

// With nobody to take a drag, moving doesn't cancel the press. At 240 px to a world unit, the 40
// px move is about 0.17 units, so the release is still over the pet.
TEST_F(PointerEvents, WithoutADragHandlerASwipedTapStillClicksWithItsPositions) {
    PointerLog& pet = MakeWorldItem("pet", {0, 0}, 1.0f);
    In().Press(Centre());
    Step();
    In().MoveMouse(Centre() + Vector2{30, 0});
    Step();
    In().Release(Centre() + Vector2{40, 0});
    Step();
    EXPECT_EQ(pet.events, (std::vector<std::string>{"down", "up", "click"}));
    const PointerEventData* data =
        static_cast<const PointerInputModule*>(system_->CurrentInputModule())->GetLastPointerEventData(-1);
    // The mouse's data, kept under id -1, can still be read after the release. It holds both
    // positions, while its pressed and dragging flags are already cleared.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pressPosition, Centre());
    EXPECT_EQ(data->releasePosition, (Centre() + Vector2{40, 0}));
    EXPECT_FALSE(data->pressed);
    EXPECT_FALSE(data->dragging);
}

TEST_F(PointerEvents, ATapOnAPopupNeverReachesTheColliderBehindIt) {
    PointerLog& pet = MakeWorldItem("pet", {0, 0}, 1.0f);
    Canvas& popup = MakeCanvas("Popup", &canvas_->GetGameObject(), 10);
    MakeImage("background", popup.GetGameObject(), {0, 0}, {1080, 2400});
    // The full-screen image is the popup's first and only child, so GetChild(0) is the background.
    PointerLog& background = popup.GetGameObject().GetChild(0).AddComponent<PointerLog>();

    Tap(Centre());
    EXPECT_EQ(background.events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(pet.events.empty());

    // With the popup's canvas hidden the same tap reaches the pet, with the world point of the hit.
    popup.SetEnabled(false);
    Tap(Centre() + Vector2{24, 0});  // 24 px = 0.1 world units at size 5 on 2400 px
    EXPECT_EQ(pet.events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_NEAR(pet.lastWorldPosition.x, 0.1f, 1e-4f);
    EXPECT_NEAR(pet.lastWorldPosition.z, 0.0f, 1e-4f);
}

// Each case after the first turns off one of the three switches, and any one of them is enough to
// take the cover out of the hits.
TEST_F(PointerEvents, HiddenCanvasesAndGroupsThatDoNotBlockRaycastsAreSkipped) {
    PointerLog& pet = MakeWorldItem("pet", {0, 0}, 1.0f);
    Canvas& popup = MakeCanvas("Popup", &canvas_->GetGameObject(), 10);
    Image& cover = MakeImage("cover", popup.GetGameObject(), {0, 0}, {400, 400});
    CanvasGroup& group = popup.GetGameObject().AddComponent<CanvasGroup>();

    struct Case {
        const char* what;
        bool canvasEnabled;
        bool groupBlocks;
        bool raycastTarget;
        bool coverHit;
    };
    const Case cases[] = {
        {"visible", true, true, true, true},
        {"canvas hidden", false, true, true, false},
        {"group lets raycasts through", true, false, true, false},
        {"not a raycast target", true, true, false, false},
    };
    for (const Case& c : cases) {
        popup.SetEnabled(c.canvasEnabled);
        group.SetBlocksRaycasts(c.groupBlocks);
        cover.SetRaycastTarget(c.raycastTarget);
        std::vector<RaycastResult> hits = system_->RaycastAll(Centre());
        // front() and back() need at least one hit, so an empty list must end the test here.
        ASSERT_FALSE(hits.empty()) << c.what;
        EXPECT_EQ(hits.front().gameObject.Get() == &cover.GetGameObject(), c.coverHit) << c.what;
        // The pet is in the list in every case, even behind the cover: RaycastAll returns what
        // lies below the front hit too.
        EXPECT_EQ(hits.back().gameObject.Get(), &pet.GetGameObject()) << c.what;
    }

    // A group below that ignores its parents blocks again.
    group.SetBlocksRaycasts(false);
    // The last case left the cover without its raycast target, so it has to be restored before the
    // group alone decides.
    cover.SetRaycastTarget(true);
    popup.SetEnabled(true);
    CanvasGroup& own = cover.GetGameObject().AddComponent<CanvasGroup>();
    // The popup's group still lets raycasts through. The cover's own group blocks by default and,
    // by ignoring its parents, is the one that counts.
    own.SetIgnoreParentGroups(true);
    EXPECT_EQ(system_->RaycastAll(Centre()).front().gameObject.Get(), &cover.GetGameObject());
}

// Interactable and blocking raycasts are separate settings: the button stops clicking, but its
// image still takes the hit, so the tap doesn't fall through to the pet.
TEST_F(PointerEvents, ANonInteractableGroupStopsTheButtonButStillBlocksTheWorld) {
    PointerLog& pet = MakeWorldItem("pet", {0, 0}, 1.0f);
    GameObject& panel = GameObject::Create("panel", &canvas_->GetGameObject());
    RectTransform::Of(panel).SetFullScreenAnchors();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Button& button = MakeButton("ok", panel, {0, 0}, {300, 300});
    Image& image = *panel.GetChild(0).GetComponent<Image>();
    image.SetColor(Color::Red());
    group.SetInteractable(false);
    // The button answers for its parent group at once, before a frame has run; the tint is read
    // after the Step below.
    EXPECT_FALSE(button.IsInteractable());
    Step();
    // The disabled look tints the image; its own colour stays.
    EXPECT_EQ(image.GetColor(), Color::Red());
    EXPECT_EQ(image.Tint(), button.Colors().disabled);

    Tap(Centre());
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(pet.events.empty());

    group.SetInteractable(true);
    Tap(Centre());
    EXPECT_EQ(clicks_, (std::vector<std::string>{"ok"}));
}

// The sample point is 1 px off the centre in both directions, inside every item, so the list shows
// order alone. "sorted" has the greatest depth of the three world items, 5, and still leads them
// through its sorting order of 3.
TEST_F(PointerEvents, RaycastListIsFrontToBackUiBeforeWorld) {
    // World: sorting order beats depth, then the nearer collider.
    MakeWorldItem("far", {0, 0}, 1.0f, 2.0f);
    MakeWorldItem("near", {0, 0}, 1.0f, -2.0f);
    PointerLog& sorted = MakeWorldItem("sorted", {0, 0}, 1.0f, 5.0f);
    sorted.GetGameObject().AddComponent<SpriteRenderer>().SetSortingOrder(3);
    // UI: the higher sort order first, then later in the hierarchy, nested children above parents.
    MakeImage("first", canvas_->GetGameObject(), {0, 0}, {100, 100});
    Image& second = MakeImage("second", canvas_->GetGameObject(), {0, 0}, {100, 100});
    MakeImage("child", second.GetGameObject(), {0, 0}, {50, 50});
    Canvas& top = MakeCanvas("top", &canvas_->GetGameObject(), 5);
    MakeImage("topImage", top.GetGameObject(), {0, 0}, {100, 100});
    // A nested canvas without a raycaster or sorting of its own is answered by its parent's.
    GameObject& nested = GameObject::Create("nested", &canvas_->GetGameObject());
    RectTransform::Of(nested).SetFullScreenAnchors();
    nested.AddComponent<Canvas>();
    MakeImage("nestedImage", nested, {0, 0}, {100, 100});
    // Place the lower layer of the nested canvas before "second" in drawing order.
    nested.SetSiblingIndex(1);

    std::vector<std::string> names;
    for (const RaycastResult& r : system_->RaycastAll(Centre() + Vector2{1, 1})) {
        names.push_back(r.gameObject->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"topImage", "child", "second", "nestedImage", "first",
                                               "sorted", "near", "far"}));
}

// The finger has id 3 and no finger 0 is down, so a touch needs no particular id to click.
TEST_F(PointerEvents, TouchTapsClickLikeTheMouse) {
    MakeButton("ok", canvas_->GetGameObject(), {0, 0}, {200, 100});
    In().TouchBegin(3, Centre());
    Step();
    EXPECT_TRUE(clicks_.empty());
    In().TouchEnd(3, Centre());
    Step();
    EXPECT_EQ(clicks_, (std::vector<std::string>{"ok"}));
}

// Skips the standard processing while it is closed, the way an input gate holds clicks back.
class GateModule : public PointerInputModule {
public:
    bool open = false;
    // Input that arrives while the gate is closed is dropped, not queued: the test below opens it
    // after one lost tap and counts a single click from the next.
    void Process() override {
        if (open) {
            ProcessPointerInput();
        }
    }
};

TEST_F(PointerEvents, TheInputModuleCanBeReplacedAndADisabledEventSystemRunsNone) {
    MakeButton("ok", canvas_->GetGameObject(), {0, 0}, {200, 100});
    GameObject& es = system_->GetGameObject();
    // Removed at once rather than at the end of the frame, because the current module is checked
    // below without a Step in between.
    Object::DestroyImmediate(es.GetComponent<PointerInputModule>());
    GateModule& gate = es.AddComponent<GateModule>();
    EXPECT_EQ(system_->CurrentInputModule(), &gate);

    Tap(Centre());
    EXPECT_TRUE(clicks_.empty());
    gate.open = true;
    Tap(Centre());
    EXPECT_EQ(clicks_.size(), 1u);

    // A disabled event system is no longer the current one and runs no module. The tap made
    // meanwhile is lost: after enabling it again, the count goes from 1 to 2, not 3.
    system_->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    Tap(Centre());
    EXPECT_EQ(clicks_.size(), 1u);
    system_->SetEnabled(true);
    Tap(Centre());
    EXPECT_EQ(clicks_.size(), 2u);
}

// The click listener destroys the module whose event handling is calling it. Two touches end in
// the same frame so that the module may still have a second release to handle when it is removed.
TEST_F(PointerEvents, AHandlerMaySwapTheModuleInTheMiddleOfItsEvents) {
    Button& button = MakeButton("ok", canvas_->GetGameObject(), {0, 0}, {200, 100});
    GameObject& es = system_->GetGameObject();
    // As an input gate does when a click starts a tutorial step: the module goes at once.
    button.OnClick().AddListener([&es] {
        Object::DestroyImmediate(es.GetComponent<PointerInputModule>());
        // A gate starts closed, so it has to be opened here or the tap at the end would not click.
        es.AddComponent<GateModule>().open = true;
    });
    In().TouchBegin(0, Centre());
    // 900 px above the centre is far outside the 100 px high button, so this finger presses
    // nothing that clicks.
    In().TouchBegin(1, Centre() + Vector2{0, 900});
    Step();
    In().TouchEnd(0, Centre());
    In().TouchEnd(1, Centre() + Vector2{0, 900});
    Step();
    // One click from two releases: the swap neither loses the button's click nor repeats it
    // through the new module.
    EXPECT_EQ(clicks_.size(), 1u);
    ASSERT_NE(dynamic_cast<GateModule*>(system_->CurrentInputModule()), nullptr);
    Tap(Centre());  // the new module takes the next tap
    EXPECT_EQ(clicks_.size(), 2u);
}

class SelectLog : public Behaviour, public ISelectHandler, public IDeselectHandler {
public:
    std::vector<std::string> events;
    void OnSelect(GameObject&) override { events.push_back("select"); }
    void OnDeselect(GameObject&) override { events.push_back("deselect"); }
};

// Selection changes with the press and outlasts the release: the button is still selected once the
// first tap is over. The tap 800 px higher finds no control and clears the selection.
TEST_F(PointerEvents, PressingAControlSelectsItAndPressingElsewhereDeselects) {
    Button& button = MakeButton("ok", canvas_->GetGameObject(), {0, 0}, {200, 100});
    SelectLog& log = button.GetGameObject().AddComponent<SelectLog>();
    std::vector<GameObject*> changes;
    // The callback writes to changes by reference; the list is declared before the subscription
    // and so is destroyed after it.
    auto sub = system_->SelectionChanged.Subscribe([&changes](GameObject* o) { changes.push_back(o); });
    Tap(Centre());
    EXPECT_EQ(system_->CurrentSelectedGameObject(), &button.GetGameObject());
    Tap(Centre() + Vector2{0, 800});
    EXPECT_EQ(system_->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(log.events, (std::vector<std::string>{"select", "deselect"}));
    // Losing the selection is reported too, with a null object, and each tap gives exactly one
    // notice.
    EXPECT_EQ(changes, (std::vector<GameObject*>{&button.GetGameObject(), nullptr}));
}

}  // namespace
}  // namespace engine
