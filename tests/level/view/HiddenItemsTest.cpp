// Hidden pets on the headless player: a level template built from a layout in a content package
// through the level view factory, played by presses and releases injected through the event
// system. Taps by distance at two screen sizes, what subscribers see, the found and the restored
// state, the ring, extra views, the id queries, the bone's display window, a type change and the
// failures of a malformed layout.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/core/SceneManager.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/world/CircleCollider2D.h"
#include "level/camera/CameraRig.h"
#include "level/content/LevelViewFactory.h"
#include "level/view/ClickableRadiusDrawer.h"
#include "level/view/HiddenItemsViewController.h"
#include "tests/level/view/HiddenPetsFixture.h"

namespace level {
namespace {

// A resolution in pixels. It is both the fixture's screen setting and the parameter that TapBySize
// runs with.
struct ScreenSize {
    int width;
    int height;
};

// Shared fixture: SetUp makes the screen, input and camera, Load builds the level view, and Tap
// plays one press and release. SetUp reads `screen` and `withRig`, so a derived fixture sets them
// before calling it. `modelPets` is read later, in Load, so a test body can still set it.
class HiddenItemsTest : public testing::HiddenPetsTest {
protected:
    void SetUp() override {
        HiddenPetsTest::SetUp();
        engine::Screen::SetResolution(screen.width, screen.height);
        auto& events = engine::GameObject::Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::PointerInputModule>();
        // Both branches leave `mainCamera` set and a 2D physics raycaster on the same object as
        // the camera. `rig` stays null in the plain branch, so only fixtures that set `withRig`
        // may use it.
        if (withRig) {
            rig = &CameraRig::Build(engine::SceneManager::GetActiveScene());
            mainCamera = rig->GetComponent<engine::Camera>();
            rig->GetGameObject().AddComponent<engine::Physics2DRaycaster>();
        } else {
            auto& camera = engine::GameObject::Create("Main Camera");
            camera.SetTag(engine::Camera::MainCameraTag);
            camera.GetTransform().SetPosition({0, 0, -10});
            mainCamera = &camera.AddComponent<engine::Camera>();
            // Half the visible height in world units: 10 units over 2400 pixels gives 240 pixels
            // per unit, and 120 on a screen 1200 high.
            mainCamera->SetOrthographicSize(5.0f);
            camera.AddComponent<engine::Physics2DRaycaster>();
        }
        assets = std::make_shared<framework::RuntimeAssetManager>();
    }
    void TearDown() override {
        // The subscriber captures this fixture and reads the model, so it is dropped before the
        // factory and the base fixture go. Tests that never call Load reach this with `clicks`
        // still default-constructed.
        clicks.Dispose();
        factory.reset();
        HiddenPetsTest::TearDown();
    }

    // Steps frames until done (the package download runs on a worker thread).
    bool StepUntil(const std::function<bool()>& done, int frames = 2000) {
        // The condition is tested before each frame, so one that already holds steps nothing. The
        // sleep gives the worker thread real time: 2000 frames last at least 0.4 seconds of wall
        // time. Running out of frames is not an error here; the caller learns of it from the
        // returned value or from the state of its task.
        for (int i = 0; i < frames && !done(); ++i) {
            player->StepFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    // Builds the scope and the level view; records every ItemClickedMsg with what the model says
    // of the item at that moment.
    engine::Task<engine::Ref<engine::GameObject>> Load(std::shared_ptr<app::LevelData> line = nullptr) {
        BuildScope(std::move(line));
        // Gives the model another pet count than the layout has views. The config is copied first,
        // so the object the model held is left unchanged, and this happens before the view is
        // built, because pairing compares views with this count. The default of -1 keeps the
        // config as it is.
        if (modelPets >= 0) {
            auto config = std::make_shared<LevelConfig>(*model->CurrentConfig());
            config->PetsToFind = modelPets;
            model->Initialize(model->CurrentData(), config);
        }
        clicks = container->Resolve<engine::ISubscriber<ItemClickedMsg>>()->Subscribe(
            [this](const ItemClickedMsg& m) {
                // Item ids double as indexes into the model's list, so the id needs no search.
                const auto& item = model->Items()[static_cast<std::size_t>(m.ItemId())];
                messages.push_back(m);
                // True only if neither the item nor the saved progress counts the pet as found
                // yet. It has to be worked out inside the callback: by the time a tap returns, the
                // model has already collected the pet.
                unfoundWhenPublished.push_back(
                    !item->IsFound().Value() &&
                    m.LevelData()->ProgressData->FoundPetIds->Contains(m.ItemId()) == false);
            });
        factory = std::make_unique<LevelViewFactory>(container, assets);
        auto task = factory->CreateLevelViewAsync("LevelTemplate_T");
        // The result is ignored on purpose of the flow: a task that is still running after the
        // last frame is returned as it is, and the caller's check for successful completion fails.
        StepUntil([&task] { return task.IsCompleted(); });
        if (task.IsFaulted()) {
            try {
                // GetResult rethrows what the task failed with, which puts the reason into the
                // test output. The caller's assertion alone would only say that the load did not
                // succeed.
                task.GetResult();
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
        }
        return task;
    }

    // Needs a finished Load: the view instance and its controller are dereferenced without a
    // check.
    HiddenItemsViewController& Controller() {
        return *factory->GetViewInstance()->GetComponent<HiddenItemsViewController>();
    }
    // The pets hang under the second child of the view's root in the order of their ids. The
    // layout rule that pets[n].id must be n is what lets the id serve as the child index.
    engine::GameObject& PetObject(int id) {
        return *factory->GetViewInstance()->GetChild(1).Children()[static_cast<std::size_t>(id)];
    }

    // A press on the pet and a release `reference` reference pixels to its right.
    void Tap(int id, float reference) {
        engine::Vector3 at = mainCamera->WorldToScreenPoint(PetObject(id).GetTransform().Position());
        engine::Vector2 press{at.x, at.y};
        // A reference pixel is 1/1080 of the screen's width. A distance of 60 is 60 pixels on a
        // screen 1080 wide and 30 on one 540 wide, so the same argument means the same gesture at
        // each size.
        engine::Vector2 release{at.x + reference * static_cast<float>(engine::Screen::Width()) / 1080.0f,
                                at.y};
        // Press and release each get a frame of their own. When Tap returns, the release frame has
        // run and its effects can be checked, but no frame after it.
        engine::Input::Injected().Press(press);
        Step();
        engine::Input::Injected().Release(release);
        Step();
    }

    // At this width a reference pixel equals a screen pixel.
    ScreenSize screen{1080, 2400};
    bool withRig = false;
    CameraBehaviour* rig = nullptr;
    // Number of pets the model should expect; a negative value leaves the config's own number.
    int modelPets = -1;
    engine::Camera* mainCamera = nullptr;
    std::unique_ptr<LevelViewFactory> factory;
    engine::Disposable clicks;
    std::vector<ItemClickedMsg> messages;
    // Runs parallel to `messages`: entry n belongs to message n.
    std::vector<bool> unfoundWhenPublished;
};

class TapBySize : public HiddenItemsTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // The base SetUp applies the screen size, so the parameter must be stored first. Four pets
    // give one for the drag that is refused and one for each of the three swipe classes.
    void SetUp() override {
        screen = GetParam();
        petCount = 4;
        HiddenItemsTest::SetUp();
    }
};

TEST_P(TapBySize, TapsAreTakenByDistanceAndClassifiedBySwipe) {
    ASSERT_TRUE(Load().IsCompletedSuccessfully());
    // A release 60 reference pixels away is too far to count as a tap: nothing is published and
    // pet 0 stays unfound, which the message counts below rely on.
    Tap(0, 60.0f);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(model->Items()[0]->IsFound().Value());
    EXPECT_EQ(model->CollectedItemsCount().Value(), 0);

    struct Row {
        int pet;
        float reference;
        ItemClickedMsg::Swipe swipe;
    };
    // The pet's id is also the number of messages expected after its tap. Pet 0 produced none, so
    // pet 1 brings the first, pet 2 the second and pet 3 the third. Reordering the rows breaks
    // that count.
    const Row rows[] = {{1, 0.0f, ItemClickedMsg::Swipe::NoSwipe},
                        {2, 2.0f, ItemClickedMsg::Swipe::InvisibleSwipe},
                        {3, 10.0f, ItemClickedMsg::Swipe::VisibleSwipe}};
    for (const Row& row : rows) {
        Tap(row.pet, row.reference);
        ASSERT_EQ(messages.size(), static_cast<std::size_t>(row.pet)) << row.pet;
        const ItemClickedMsg& m = messages.back();
        EXPECT_EQ(m.ItemId(), row.pet);
        EXPECT_EQ(m.UserSwipe(), row.swipe) << row.pet;
        EXPECT_EQ(m.Source(), ItemClickedMsg::Actor::User);
        EXPECT_EQ(m.ItemType(), HiddenItemType::Regular);
        EXPECT_EQ(m.LeveConfig()->Name(), "Level_T");
        EXPECT_FLOAT_EQ(m.ItemPosition().x, PetObject(row.pet).GetTransform().Position().x);
        // Together with the next check this fixes the order: the message goes out while the pet is
        // still unfound, and the model has collected it by the end of the tap.
        EXPECT_TRUE(unfoundWhenPublished.back()) << row.pet;
        EXPECT_TRUE(model->Items()[static_cast<std::size_t>(row.pet)]->IsFound().Value());
        EXPECT_FALSE(PetObject(row.pet).GetComponent<engine::CircleCollider2D>()->Enabled());
    }
    EXPECT_EQ(model->CollectedItemsCount().Value(), 3);
}

// Both sizes have the same proportions, so the pets keep their relative places and only the pixels
// per unit change. A threshold measured in raw pixels would classify the rows differently on the
// smaller screen.
INSTANTIATE_TEST_SUITE_P(Screens, TapBySize,
                         ::testing::Values(ScreenSize{1080, 2400}, ScreenSize{540, 1200}));

TEST_F(HiddenItemsTest, AFoundPetLosesItsRingAndPlaysItsEffectInTheFrameOfTheRelease) {
    ASSERT_TRUE(Load().IsCompletedSuccessfully());
    model->HighlightItem(1, 0.0f).Forget();
    engine::GameObject& ring = PetObject(1).GetChild(0);
    EXPECT_TRUE(ring.ActiveSelf());
    EXPECT_FALSE(ring.GetComponent<HighlightPulse>()->IsPulsing());  // it pops in first
    Step(20);
    EXPECT_TRUE(ring.GetComponent<HighlightPulse>()->IsPulsing());

    auto* renderer = PetObject(1).GetComponent<engine::SpriteRenderer>();
    // Taken after the highlight and just before the tap. Tap stops at the release frame, so a
    // changed colour means the effect began in that frame and not a frame later.
    const engine::Color before = renderer->GetColor();
    Tap(1, 0.0f);
    EXPECT_FALSE(ring.ActiveSelf());
    EXPECT_NE(renderer->GetColor(), before);  // the tint's first step
    EXPECT_EQ(Played(), (std::vector<std::string>{"clip_pet_found_1"}));
}

TEST_F(HiddenItemsTest, RestoredPetsShowTheirEndStateWithoutParticlesOrSound) {
    auto line = std::make_shared<app::LevelData>();
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    // Saved progress that covers the cases at once: 0 is found, 2 is found as an event pet, and 1
    // is only highlighted.
    line->ProgressData->FoundPetIds->Add(0);
    line->ProgressData->FoundPetIds->Add(2);
    line->ProgressData->EventPetIds->Add(2);
    line->ProgressData->HighlightedPetIds->Add(1);
    ASSERT_TRUE(Load(line).IsCompletedSuccessfully());
    Step(2);
    auto* found = PetObject(0).GetComponent<engine::SpriteRenderer>();
    // 0.84 is the green part of the golden tint at its full strength, so the end colour is there
    // without the effect being played.
    EXPECT_NEAR(found->GetColor().g, 0.84f, 1e-4f);
    EXPECT_FALSE(PetObject(0).GetComponent<engine::CircleCollider2D>()->Enabled());
    // The tournament pet wears its glow.
    auto* glowing = PetObject(2).GetComponent<engine::SpriteRenderer>();
    EXPECT_NE(glowing->GetSprite()->Name(), "Pet");
    EXPECT_TRUE(Played().empty());
    // No pool was ever created, so no pooled particle effect was spawned while restoring.
    EXPECT_EQ(pools->PoolCount(), 0u);
    // The hinted pet pulses at once.
    engine::GameObject& ring = PetObject(1).GetChild(0);
    EXPECT_TRUE(ring.ActiveSelf());
    EXPECT_TRUE(ring.GetComponent<HighlightPulse>()->IsPulsing());
    EXPECT_FALSE(PetObject(0).GetChild(0).ActiveSelf());
}

TEST_F(HiddenItemsTest, ExtraViewsIgnoreTapsAndUnknownIdsFail) {
    // The layout has three views, so the view of pet 2 is left without a model item.
    modelPets = 2;
    ASSERT_TRUE(Load().IsCompletedSuccessfully());
    EXPECT_EQ(Controller().PairedCount(), 2u);
    Tap(2, 0.0f);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(PetObject(2).GetComponent<engine::CircleCollider2D>()->Enabled());
    EXPECT_EQ(Controller().GetItemType(1), HiddenItemType::Regular);
    EXPECT_EQ(&Controller().GetObject(1), &PetObject(1));
    EXPECT_FLOAT_EQ(Controller().GetItemBounds(1).extents.x, 0.16f);
    try {
        // Caught by hand because the message text matters here; EXPECT_THROW would only check the
        // type.
        Controller().GetItemPosition(7);
        FAIL() << "no error for id 7";
    } catch (const engine::KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "Do not found item with id: 7");
    }
    // Id 2 has a view on screen but no paired item, and the queries treat it like an id that does
    // not exist.
    EXPECT_THROW(Controller().GetItemType(2), engine::KeyNotFoundException);
}

TEST_F(HiddenItemsTest, FewerViewsThanPetsPairsWhatThereIsAndNamesTheLevel) {
    modelPets = 5;
    ASSERT_TRUE(Load().IsCompletedSuccessfully());
    // The mismatch is logged and does not fail the load: the three views pair with pets 0 to 2,
    // and the last of them still answers a tap.
    EXPECT_EQ(Controller().PairedCount(), 3u);
    EXPECT_TRUE(Logged(engine::LogType::Error, "Level 'Level_T' has 3 pet views for 5 pets"));
    Tap(2, 0.0f);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(HiddenItemsTest, ATapInTheBonesDisplayWindowAnnouncesThePetAgain) {
    ASSERT_TRUE(Load().IsCompletedSuccessfully());
    // The pet counts as collected at once, while its found state is displayed only later. In
    // between its view still takes taps.
    model->CollectItem(1, 1.0f).Forget();  // collected, still shown for a second
    EXPECT_EQ(model->CollectedItemsCount().Value(), 1);
    Tap(1, 0.0f);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Source(), ItemClickedMsg::Actor::User);
    // The second announcement must not count the pet twice. The tap does bring the displayed state
    // forward, and only then is the collider off.
    EXPECT_EQ(model->CollectedItemsCount().Value(), 1);
    EXPECT_TRUE(model->Items()[1]->IsDisplayedFound().Value());
    EXPECT_FALSE(PetObject(1).GetComponent<engine::CircleCollider2D>()->Enabled());
}

TEST_F(HiddenItemsTest, APetTurnedIntoATournamentPetPlaysTheGlow) {
    ASSERT_TRUE(Load().IsCompletedSuccessfully());
    // The type changes after the views are built, so the effect has to follow the item's current
    // type and not the one it was loaded with. A regular pet would play clip_pet_found_1.
    model->Items()[0]->Type().SetValue(HiddenItemType::Event);
    Tap(0, 0.0f);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].ItemType(), HiddenItemType::Event);
    EXPECT_NE(PetObject(0).GetComponent<engine::SpriteRenderer>()->GetSprite()->Name(), "Pet");
    EXPECT_EQ(Played(), (std::vector<std::string>{"clip_pet_found_3"}));
}

TEST_F(HiddenItemsTest, ATypeWithoutAnEffectLogsAndFades) {
    ASSERT_TRUE(Load().IsCompletedSuccessfully());
    model->Items()[0]->Type().SetValue(HiddenItemType::Any);
    // The error comes with the change of type, before any tap.
    EXPECT_TRUE(Logged(engine::LogType::Error, "No found effect for item type 'Any'"));
    Tap(0, 0.0f);
    // Gives the fallback fade time to bring the alpha down to zero.
    Step(18);
    EXPECT_FLOAT_EQ(PetObject(0).GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.0f);
}

TEST_F(HiddenItemsTest, MalformedLayoutsFailWithTheirReason) {
    struct Row {
        const char* reason;
        std::function<void(nlohmann::json&)> change;
    };
    // Each row spoils the layout in one place and names the start of the reason expected for it.
    const Row rows[] = {
        {"effectConfig must be a non-empty text", [](nlohmann::json& l) { l.erase("effectConfig"); }},
        {"pets must be a list", [](nlohmann::json& l) { l["pets"] = 3; }},
        {"pets[1].sprite names sprite 'Nope'", [](nlohmann::json& l) { l["pets"][1]["sprite"] = "Nope"; }},
        {"pets[2].id must be 2", [](nlohmann::json& l) { l["pets"][2]["id"] = 5; }},
        {"pets[0].scale must be above 0", [](nlohmann::json& l) { l["pets"][0]["scale"] = 0; }},
        {"tiles[0].x must be a finite number", [](nlohmann::json& l) { l["tiles"][0]["x"] = "left"; }},
        {"props[0] must be an object", [](nlohmann::json& l) { l["props"] = {7}; }},
        {"pets[0].sortingOrder must be an integer",
         [](nlohmann::json& l) { l["pets"][0]["sortingOrder"] = 1.5; }},
    };
    for (const Row& row : rows) {
        extraLayout = row.change;
        RewriteContent();
        // The old factory goes before its asset manager is replaced. A new manager for each row
        // keeps what was loaded for the previous row out of this one.
        factory.reset();
        assets = std::make_shared<framework::RuntimeAssetManager>();
        // An empty container is enough, as these layouts are rejected before the build needs a
        // level service. Load is not used because it reports a faulted task as a test failure, and
        // here the fault is expected.
        engine::ContainerBuilder empty;
        factory = std::make_unique<LevelViewFactory>(empty.Build(), assets);
        auto task = factory->CreateLevelViewAsync("LevelTemplate_T");
        StepUntil([&task] { return task.IsCompleted(); });
        ASSERT_TRUE(task.IsFaulted()) << row.reason;
        try {
            task.GetResult();
        } catch (const std::exception& error) {
            EXPECT_NE(
                std::string(error.what())
                    .find(std::string("Failed to build level template 'LevelTemplate_T': ") + row.reason),
                std::string::npos)
                << error.what();
        }
        // A failed build must not leave a half-made view behind.
        EXPECT_EQ(factory->GetViewInstance().Get(), nullptr);
    }
}

TEST_F(HiddenItemsTest, TapAreaFactorFollowsTheZoom) {
    InputConfig config;
    struct Row {
        float zoom, min, max, factor;
    };
    // The factor runs from 1.5 at the closest zoom to 2 at the widest: zoom 3 between 1 and 5 is
    // halfway, giving 1.75. Zooms 9 and 0 lie outside the range and are held at its ends. With
    // equal limits there is no range to divide by, and the factor is 1.5.
    for (Row row : {Row{3, 1, 5, 1.75f}, Row{1, 1, 5, 1.5f}, Row{9, 1, 5, 2.0f}, Row{0, 1, 5, 1.5f},
                    Row{4, 4, 4, 1.5f}}) {
        EXPECT_FLOAT_EQ(HiddenItemColliderChanger::AreaFactor(config, row.zoom, row.min, row.max), row.factor)
            << row.zoom;
    }
    // The radius is the length of the half-extents times the factor: (0.3, 0.4) has length 0.5,
    // and 0.5 times 1.75 is 0.875.
    EXPECT_FLOAT_EQ(HiddenItemColliderChanger::Radius({0.3f, 0.4f}, 1.75f), 0.875f);
}

// One pet at the origin with a picture that is not square, seen through the real camera rig, so
// that a zoom passes from the rig through the model to the tap circle.
class TapCircleTest : public HiddenItemsTest {
protected:
    void SetUp() override {
        withRig = true;
        petCount = 1;
        places = {{0.0f, 0.0f}};
        extraLayout = [](nlohmann::json& layout) { layout["pets"][0]["sprite"] = "PetRect"; };
        HiddenItemsTest::SetUp();
    }
    void ZoomTo(float zoom) {
        rig->SetZoom(zoom);
        // The frames let the new zoom reach the model and then the collider; reading the radius
        // straight after SetZoom would be too early.
        Step(2);
    }
};

TEST_F(TapCircleTest, TapCirclesGrowAsTheCameraZoomsOut) {
    ASSERT_TRUE(Load().IsCompletedSuccessfully());
    Step(2);  // the model finds the rig
    cameraModel->SetMaxZoom(5.0f);
    auto* circle = PetObject(0).GetComponent<engine::CircleCollider2D>();
    struct Row {
        float zoom;
        float radius;
    };
    // Half-extents (0.3, 0.4): 0.5 times 1.5 at the closest zoom up to 2 at the widest.
    for (Row row : {Row{3.0f, 0.875f}, Row{1.0f, 0.75f}, Row{5.0f, 1.0f}, Row{2.0f, 0.8125f}}) {
        ZoomTo(row.zoom);
        // Stops here if the zoom did not arrive, so a wrong radius below can only come from the
        // circle's own calculation.
        ASSERT_FLOAT_EQ(cameraModel->Zoom().Value(), row.zoom);
        EXPECT_NEAR(circle->Radius(), row.radius, 1e-5f) << row.zoom;
    }
    // A tap 0.8 units right of the pet, off its picture, finds it only when the circle has grown.
    auto tapBeside = [this] {
        // Worked out anew at each call, since the same world point lands on another pixel after a
        // zoom.
        engine::Vector3 at = mainCamera->WorldToScreenPoint({0.8f, 0.0f, 0.0f});
        engine::Input::Injected().Press({at.x, at.y});
        Step();
        engine::Input::Injected().Release({at.x, at.y});
        Step();
    };
    // The radius is 0.75 here, short of the 0.8 units, and 1.0 at zoom 5. The miss has to come
    // first, because a hit finds the pet and switches its collider off.
    ZoomTo(1.0f);
    tapBeside();
    EXPECT_TRUE(messages.empty());
    ZoomTo(5.0f);
    tapBeside();
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(HiddenItemsTest, ClickableRadiusDrawerOutlinesTheCircle) {
    ASSERT_TRUE(Load().IsCompletedSuccessfully());
    auto& drawer = PetObject(0).AddComponent<ClickableRadiusDrawer>();
    // A Ref can still be asked whether the object is alive after it has been destroyed, which the
    // last check does.
    engine::Ref<engine::GameObject> outline = drawer.Outline();
    ASSERT_TRUE(outline.IsAlive());
    EXPECT_EQ(outline->Name(), "ClickableRadiusDrawer");
    auto* line = outline->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PositionCount(), 30);
    EXPECT_TRUE(line->Loop());
    EXPECT_FALSE(line->UseWorldSpace());
    // The points form a circle of radius 1 in local space, starting at the top. The object's scale
    // alone then sets the drawn size, so it must equal the collider's radius.
    EXPECT_NEAR(line->Positions()[0].y, 1.0f, 1e-6f);
    Step();
    const float r = PetObject(0).GetComponent<engine::CircleCollider2D>()->Radius();
    EXPECT_FLOAT_EQ(outline->GetTransform().LocalScale().x, r);
    engine::Object::Destroy(&drawer);
    // The destruction is carried out with the frame, and the outline has to go along with the
    // drawer that made it.
    Step();
    EXPECT_FALSE(outline.IsAlive());
}

// Renders the level into a small picture and compares single pixels. A view 2.5 units high over
// 600 pixels keeps 240 pixels per unit, and all four pets fit into its width of 1.125 units.
class HiddenItemsPictureTest : public HiddenItemsTest {
protected:
    static constexpr int W = 270;
    static constexpr int H = 600;
    void SetUp() override {
        screen = {W, H};
        petCount = 4;
        places = {{-0.3f, 0.4f}, {0.3f, 0.4f}, {-0.3f, -0.4f}, {0.3f, -0.4f}};
        HiddenItemsTest::SetUp();
        // Only possible after the base SetUp, which creates the camera and gives it size 5.
        mainCamera->SetOrthographicSize(1.25f);
    }
    // The pixel of the last frame at a world point.
    engine::Color PixelAt(engine::Vector2 world) const {
        engine::Vector3 p = mainCamera->WorldToScreenPoint({world.x, world.y, 0});
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        // Screen y counts from the bottom while the rows are stored from the top, hence the flip;
        // each pixel takes four bytes. The world origin is pixel (135, 300), so row 299 and byte
        // (299 * 270 + 135) * 4 = 323460. The point must be on screen and `pixels` filled, as
        // nothing is checked here.
        const std::size_t i = (static_cast<std::size_t>(H - 1 - y) * W + static_cast<std::size_t>(x)) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }
    // Compares red, green and blue separately and ignores alpha. The default tolerance is about 10
    // steps of 255.
    static ::testing::AssertionResult Near(engine::Color got, engine::Color want, float tolerance = 0.04f) {
        if (std::abs(got.r - want.r) < tolerance && std::abs(got.g - want.g) < tolerance &&
            std::abs(got.b - want.b) < tolerance) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ") for ("
                                             << want.r << ", " << want.g << ", " << want.b << ")";
    }
    std::vector<std::uint8_t> pixels;
};

TEST_F(HiddenItemsPictureTest, FoundPetsOfEachTypeAndAHintedOneOnScreen) {
    auto line = std::make_shared<app::LevelData>();
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    // Marks pet 2 as an event pet without marking it found, so it can still be tapped. Pet 1
    // becomes special after loading and pet 0 stays regular, which gives one found pet of each
    // type.
    line->ProgressData->EventPetIds->Add(2);
    ASSERT_TRUE(Load(line).IsCompletedSuccessfully());
    model->Items()[1]->Type().SetValue(HiddenItemType::Special);
    for (int id : {0, 1, 2}) {
        Tap(id, 0.0f);
    }
    ASSERT_EQ(messages.size(), 3u);
    model->HighlightItem(3, 0.0f).Forget();
    // Lets the found effects run out and the ring finish popping in, so the picture shows end
    // states.
    Step(45);
    engine::OffscreenRenderer output(W, H);
    engine::FrameRenderer frame(output);
    frame.SetClearColor(engine::Color::Black());
    frame.RenderFrame();
    pixels = output.ReadPixels();
    // Optional: with the variable set, the picture is also saved to that path. The checks do not
    // depend on it.
    if (const char* path = std::getenv("QUILLORY_SCREENSHOT")) {
        output.SavePng(path);
    }
    // Untinted colours of the picture and the pets. The expected values multiply them by a tint:
    // the golden pet is (0.9, 0.42, 0.04).
    const engine::Color tile(0.2f, 0.6f, 0.3f);
    const engine::Color pet(0.9f, 0.5f, 0.2f);
    // Regular: tinted golden.
    EXPECT_TRUE(Near(PixelAt({-0.3f, 0.4f}), pet * engine::Color(1.0f, 0.84f, 0.2f)));
    // Special: gone, the picture shows through.
    EXPECT_TRUE(Near(PixelAt({0.3f, 0.4f}), tile));
    // Event: amber, with a glow around the outline over the picture.
    EXPECT_TRUE(Near(PixelAt({-0.3f, -0.4f}), pet * engine::Color(1.0f, 0.75f, 0.3f)));
    // About 31 pixels right of the pet's centre. The tile there has a red of 0.2, so a red above
    // 0.5 can only come from the glow.
    const engine::Color glow = PixelAt({-0.3f + 0.13f, -0.4f});
    EXPECT_GT(glow.r, tile.r + 0.3f);
    // Hinted: the pet as it is, inside its white ring.
    EXPECT_TRUE(Near(PixelAt({0.3f, -0.4f}), pet));
    // The ring is met about 46 pixels from the centre, with a wider tolerance than for the flat
    // colours.
    EXPECT_TRUE(Near(PixelAt({0.3f + 0.19f, -0.4f}), engine::Color::White(), 0.1f));
    EXPECT_TRUE(Near(PixelAt({0.0f, 0.0f}), tile));
}

}  // namespace
}  // namespace level
