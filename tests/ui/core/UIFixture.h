// Shared set-up of the UI tests: a headless player at a 540 x 1200 screen, an event system, a
// content folder whose catalog lists the test views' templates under their class names, and a
// scope built with the root, UI and asset-manager installers. Test views record what the manager
// and the elements did to them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Player.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/AssetManagerInstaller.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/di/ScopeExtensions.h"
#include "tests/ui/core/UIScopeSupport.h"
#include "ui/animation/simple/ScaleHideAnimation.h"
#include "ui/animation/simple/ScaleShowAnimation.h"
#include "ui/controls/SimpleTweenScaleAnimation.h"
#include "ui/controls/VornButton.h"
#include "ui/core/CanvasGroupFadeAnimation.h"
#include "ui/core/IUIManager.h"
#include "ui/core/SortableUIUnit.h"
#include "ui/core/UIPopup.h"
#include "ui/core/UIRoot.h"
#include "ui/core/UIRootTemplate.h"
#include "ui/core/UIScreen.h"
#include "ui/core/UIWidget.h"
#include "ui/core/VornUIInstaller.h"
#include "ui/core/VornUIRootInstaller.h"
#include "ui/core/WidgetsContainer.h"

namespace uitest {

// The list is a function-local static handed out by reference, so views, event handlers and tests
// all append to the same one. It outlives a single test, which is why SetUp clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A screen without a payload: it is shown with no argument and writes nothing to the journal
// itself.
class LobbyScreen : public ui::UIScreen {
    ENGINE_TYPE_NAME(LobbyScreen)
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// A screen with an int payload. Initialize runs before the shown event, so showing it with 7
// journals "HudScreen.Initialize 7" and then "shown HudScreen".
class HudScreen : public ui::UIScreenT<int> {
    ENGINE_TYPE_NAME(HudScreen)
public:
    int data = 0;
    void Initialize(int value) override {
        data = value;
        Journal().push_back("HudScreen.Initialize " + std::to_string(value));
    }

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// A popup without animations.
class PlainPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(PlainPopup)
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// Built exactly like PlainPopup but a type of its own, for cases that need a second popup or one
// that has not been created yet.
class OtherPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(OtherPopup)
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// A popup with a string payload. Showing it again while it is open calls Initialize on the same
// instance, so text holds the payload of the latest show.
class TextPopup : public ui::UIPopupT<std::string> {
    ENGINE_TYPE_NAME(TextPopup)
public:
    std::string text;
    void Initialize(std::string value) override {
        text = value;
        Journal().push_back("TextPopup.Initialize " + value);
    }

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// Scale animations of its panel at "Animations/Show" and "Animations/Hide", a close button and a
// widget.
class FadingPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(FadingPopup)
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// Carries a SortableUIUnit left at 0.
class BottomPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(BottomPopup)
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// Counts its Refresh calls, so a test can tell a single refresh from a missing or a repeated one.
class CountingWidget : public ui::UIWidget {
    ENGINE_TYPE_NAME(CountingWidget)
public:
    int refreshes = 0;
    void Refresh() override { ++refreshes; }

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// Sits on an inactive child of the widget template and takes the scope's UI manager.
class ManagerProbe : public engine::Component, public framework::IInjectableComponent {
public:
    ENGINE_INJECT_CONSTRUCT(ui::IUIManager)
    void Construct(std::shared_ptr<ui::IUIManager> uiManager) { manager = uiManager; }
    // Held weakly, so a probe left in the scene does not keep the manager alive once its owners
    // let go. Lock it to compare it with the resolved manager.
    std::weak_ptr<ui::IUIManager> manager;
};

// Has no template and is never added. It is there to be looked up: a CountingWidget on a screen
// does not answer a request for this type.
class DerivedWidget : public CountingWidget {
    ENGINE_TYPE_NAME(DerivedWidget)
};

// The popup of the real-view test: a panel, a close button that scales while pressed and a widget.
struct Colors {
    // Each colour has a different strongest channel (blue for the screen, green for the panel, red
    // for the button), so the three surfaces can be told apart by one channel.
    static constexpr engine::Color Screen{0.1f, 0.2f, 0.6f, 1.0f};
    static constexpr engine::Color Panel{0.2f, 0.7f, 0.3f, 1.0f};
    static constexpr engine::Color Button{0.9f, 0.2f, 0.2f, 1.0f};
};

// Shared by the show and the hide animation of FadingPopup, so both run equally long.
constexpr float kFadeSeconds = 0.2f;

// Base of the popup and screen templates: a named object without a parent, stretched over whatever
// it is later placed under.
inline engine::GameObject& ViewObject(const char* name) {
    auto& object = engine::GameObject::Create(name);
    engine::RectTransform::Of(object).SetFullScreenAnchors();
    return object;
}

// The view component T goes on last, when the canvas, the group and the widgets container are
// already on the object. T has to be the component that the manager is asked for, since a template
// lacking it makes the show fail.
template <class T>
engine::GameObject& PopupTemplate(const char* name) {
    auto& object = ViewObject(name);
    // Off in the template, so a fresh instance draws nothing until the manager shows it and
    // enables the canvas.
    object.AddComponent<engine::Canvas>().SetEnabled(false);
    object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<ui::WidgetsContainer>();
    object.AddComponent<T>();
    return object;
}

// Differs from PopupTemplate in having a filled image over the whole screen and no CanvasGroup.
template <class T>
engine::GameObject& ScreenTemplate(const char* name) {
    auto& object = ViewObject(name);
    object.AddComponent<engine::Canvas>().SetEnabled(false);
    object.AddComponent<engine::Image>().SetColor(Colors::Screen);
    object.AddComponent<ui::WidgetsContainer>();
    object.AddComponent<T>();
    return object;
}

// Builds the only template here with real content. The order matters: the panel, button, widget
// and animations have to exist before the two fill calls at the end, which collect from the
// children.
inline engine::GameObject& FadingPopupTemplate() {
    auto& object = ViewObject("FadingPopup");
    object.AddComponent<engine::Canvas>().SetEnabled(false);
    object.AddComponent<engine::CanvasGroup>();
    auto& widgets = object.AddComponent<ui::WidgetsContainer>();
    auto& popup = object.AddComponent<FadingPopup>();
    // Placed away from the origin in the template: the factory puts it at local zero.
    object.GetTransform().SetLocalPosition({40.0f, 40.0f, 0.0f});

    auto& panel = engine::GameObject::Create("Panel", &object);
    // Anchored at the middle of the popup, 600 x 600 units.
    engine::RectTransform::Of(panel).SetFixed({0.5f, 0.5f}, {600.0f, 600.0f});
    panel.AddComponent<engine::Image>().SetColor(Colors::Panel);

    auto& buttonObject = engine::GameObject::Create("CloseButton", &panel);
    // Anchored at the middle of the panel's bottom edge and moved 120 units up from it.
    engine::RectTransform::Of(buttonObject).SetFixed({0.5f, 0.0f}, {300.0f, 150.0f}, {0.0f, 120.0f});
    auto& image = buttonObject.AddComponent<engine::Image>();
    image.SetColor(Colors::Button);
    auto& button = buttonObject.AddComponent<ui::VornButton>();
    button.SetTargetGraphic(&image);
    // The press animation scales the button's own rect, not the panel's, so it does not compete
    // with the show and hide animations for one transform.
    auto& press = buttonObject.AddComponent<ui::SimpleTweenScaleAnimation>();
    press.SetAnimationTarget(&engine::RectTransform::Of(buttonObject));
    button.SetButtonAnimation(&press);
    popup.SetCloseButton(&button);

    auto& widgetObject = engine::GameObject::Create("Badge", &panel);
    // Anchored at the middle of the panel's top edge; the negative offset moves it 80 units down,
    // into the panel.
    engine::RectTransform::Of(widgetObject).SetFixed({0.5f, 1.0f}, {100.0f, 100.0f}, {0.0f, -80.0f});
    widgetObject.AddComponent<CountingWidget>();

    // The panel grows in from nothing and shrinks away.
    auto& animations = engine::GameObject::Create("Animations", &object);
    auto& show = engine::GameObject::Create("Show", &animations).AddComponent<ui::ScaleShowAnimation>();
    show.SetAnimationTarget(&engine::RectTransform::Of(panel));
    // GetTiming gives access to the animation's own timing, so the assignment changes this
    // animation in place.
    show.GetTiming().duration = kFadeSeconds;
    auto& hide = engine::GameObject::Create("Hide", &animations).AddComponent<ui::ScaleHideAnimation>();
    hide.SetAnimationTarget(&engine::RectTransform::Of(panel));
    hide.GetTiming().duration = kFadeSeconds;
    // Runs after both animation objects are complete. An animation added below this line would not
    // be collected.
    popup.FillAnimationsFromChildren();
    widgets.FillFromChildren();
    return object;
}

// Builders by template name; a name listed in `failing` throws while it builds.
inline std::vector<std::string>& FailingTemplates() {
    // Read at each build and not at registration, so a test can make a template fail and later let
    // it succeed by clearing the list. SetUp empties it for the next test.
    static std::vector<std::string> failing;
    return failing;
}

// The builder is stored beyond this call, so name and build are captured by value; references
// would dangle once the caller's temporaries are gone.
inline void RegisterTemplate(const std::string& name, std::function<engine::GameObject&()> build) {
    engine::ContentTypes::RegisterBuilder(
        name, [name, build](const engine::LoadContext&) -> engine::GameObject& {
            for (const std::string& failing : FailingTemplates()) {
                if (failing == name) {
                    // Thrown before build runs, so a failing template leaves no half-made object
                    // in the scene.
                    throw engine::InvalidOperationException("template " + name + " cannot be built");
                }
            }
            return build();
        });
}

// Runs for each test. A name registered here also needs its entry in the catalog that SetUp
// writes, spelled the same, because views are loaded by that key.
inline void RegisterTestTemplates() {
    RegisterTemplate("LobbyScreen",
                     []() -> engine::GameObject& { return ScreenTemplate<LobbyScreen>("LobbyScreen"); });
    RegisterTemplate("HudScreen",
                     []() -> engine::GameObject& { return ScreenTemplate<HudScreen>("HudScreen"); });
    RegisterTemplate("PlainPopup",
                     []() -> engine::GameObject& { return PopupTemplate<PlainPopup>("PlainPopup"); });
    RegisterTemplate("OtherPopup",
                     []() -> engine::GameObject& { return PopupTemplate<OtherPopup>("OtherPopup"); });
    RegisterTemplate("TextPopup",
                     []() -> engine::GameObject& { return PopupTemplate<TextPopup>("TextPopup"); });
    RegisterTemplate("FadingPopup", []() -> engine::GameObject& { return FadingPopupTemplate(); });
    // Adds the sortable unit to the finished popup template. Its untouched value of 0 places the
    // popup in layer 0, while a popup without the unit lands in layer 1000.
    RegisterTemplate("BottomPopup", []() -> engine::GameObject& {
        auto& object = PopupTemplate<BottomPopup>("BottomPopup");
        object.AddComponent<ui::SortableUIUnit>();
        return object;
    });
    RegisterTemplate("CountingWidget", []() -> engine::GameObject& {
        auto& object = engine::GameObject::Create("CountingWidget");
        // The offset (7, 9) is deliberately not zero: a test reads x = 7 after the widget was
        // added to a screen, which shows that the template's place is kept.
        engine::RectTransform::Of(object).SetFixed({0.5f, 0.5f}, {50.0f, 50.0f}, {7.0f, 9.0f});
        object.AddComponent<CountingWidget>();
        auto& hidden = engine::GameObject::Create("Hidden", &object);
        hidden.AddComponent<ManagerProbe>();
        // Deactivated only after the probe is on it. Injection therefore has to reach components
        // on inactive children for the probe to get its manager.
        hidden.SetActive(false);
        return object;
    });
    // No PlainPopup on its root: a creation of it fails.
    RegisterTemplate("WrongPopup", []() -> engine::GameObject& { return ViewObject("WrongPopup"); });
}

// Its template is registered by name alone and holds just a stretched object, so loading works and
// the search for the view on the root is what fails.
class WrongPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(WrongPopup)
protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

// Adds no registrations of its own; everything the container knows comes from the installer
// components.
class UITestScope : public engine::LifetimeScope {
protected:
    void Configure(engine::ContainerBuilder& builder) override {
        framework::ScopeExtensions::RegisterComponentInstallers(*this, builder);
    }
};

// GoogleTest makes a new fixture object for each test, so the player, scope and manager are not
// shared. The journal, the failing list, the content and the screen are process-wide, and SetUp
// and TearDown reset them.
class UITest : public ::testing::Test {
protected:
    // Half of the root's reference resolution of 1080 x 2400 on both axes, so the aspect ratio is
    // the same.
    static constexpr int W = 540;
    static constexpr int H = 1200;

    // Goes from the outside in: process-wide state, screen size, templates and catalog first, then
    // the scope whose services use them. A derived fixture has to call this before it touches
    // manager or root_.
    void SetUp() override {
        Journal().clear();
        FailingTemplates().clear();
        engine::Screen::SetResolution(W, H);
        RegisterTestTemplates();
        const std::string root = engine::DataPaths::PersistentDataPath() + "/ui-content";
        // Does not fail when the folder is left from an earlier test; the catalog in it is
        // overwritten below.
        std::filesystem::create_directories(root);
        std::string entries;
        for (const char* key : {"LobbyScreen", "HudScreen", "PlainPopup", "OtherPopup", "TextPopup",
                                "FadingPopup", "BottomPopup", "CountingWidget", "WrongPopup"}) {
            // Puts a comma before each entry but the first, giving {"key": "LobbyScreen", "type":
            // "Template"},{"key": "HudScreen", "type": "Template"} and so on.
            entries +=
                std::string(entries.empty() ? "" : ",") + R"({"key": ")" + key + R"(", "type": "Template"})";
        }
        // The built-in entries always come first, so a comma is always due here. Each extra entry
        // must be a complete JSON object without a comma of its own, as the text goes in
        // unchecked.
        for (const std::string& entry : ExtraCatalogEntries()) {
            entries += "," + entry;
        }
        engine::File::WriteAllText(root + "/catalog.json", R"({"entries": [)" + entries + "]}");
        engine::Assets::Initialize(engine::ContentSettings::ForFolder(root));

        scope = &BuildUIScope<UITestScope>();
        manager = scope->GetContainer()->Resolve<ui::IUIManager>();
        // Keeps a plain pointer and no share in the root. It dangles once the scope is destroyed.
        root_ = scope->GetContainer()->Resolve<ui::UIRoot>().get();
    }
    // Catalog entries (JSON objects) a derived fixture adds for its own templates and assets.
    virtual std::vector<std::string> ExtraCatalogEntries() const { return {}; }

    // Lets go of the manager while the player still runs, then shuts the player down before the
    // assets, input and screen. Resetting an already empty manager does nothing, so a test may
    // drop it earlier.
    void TearDown() override {
        manager.reset();
        player.Shutdown();
        engine::Assets::Shutdown();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // Steps frames until the task completes, at most `maxFrames`.
    template <class Task>
    bool Await(const Task& task, int maxFrames = 120) {
        // Completion is checked before each step, so a finished task costs no frame. A faulted
        // task counts as completed too; callers that expect success must look at the result.
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
            player.StepFrame();
        }
        return task.IsCompleted();
    }
    // Shows a popup without payload or layer. A timeout is reported but does not stop the test
    // here, and GetResult throws again what made a failed show fault.
    template <class T>
    engine::Ref<T> Show() {
        auto task = manager->ShowPopupAsync<T>();
        EXPECT_TRUE(Await(task));
        return task.GetResult();
    }

    // Press and release fall in separate frames, so the event system sees the pointer down once
    // before it goes up. The whole tap takes two frames.
    void Tap(engine::Vector2 at) {
        engine::Input::Injected().Press(at);
        player.StepFrame();
        engine::Input::Injected().Release(at);
        player.StepFrame();
    }

    // Declared first and so destroyed last: the manager pointer below is gone before the player
    // is.
    engine::Player player;
    UITestScope* scope = nullptr;
    std::shared_ptr<ui::IUIManager> manager;
    ui::UIRoot* root_ = nullptr;
};

}  // namespace uitest
