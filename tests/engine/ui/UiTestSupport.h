// Shared fixture of the UI tests: a fresh player with a 1080 x 2400 screen, an event system with
// the standard pointer module, a root canvas with its raycaster, and a main camera with a 2D
// physics raycaster over the world. Taps are injected and played with fixed frame steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

// Records the pointer events an object receives.
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    // The handlers append in the order they are called, so a tap that lands on one object reads
    // "down", "up", "click" only if the input module delivers them in that order.
    std::vector<std::string> events;
    Vector3 lastWorldPosition;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    // Only a click stores the world position; a press or release on its own leaves the last one in
    // place.
    void OnPointerClick(PointerEventData& e) override {
        events.push_back("click");
        lastWorldPosition = e.WorldPosition();
    }
};

class UiTest : public ::testing::Test {
protected:
    // A derived fixture calls this first, because its own objects hang under canvas_. Input and
    // screen are static state, so they are reset before the player and its objects are built on
    // them.
    void SetUp() override {
        Input::Reset();
        Screen::Reset();
        player_ = std::make_unique<Player>();
        GameObject& es = GameObject::Create("EventSystem");
        system_ = &es.AddComponent<EventSystem>();
        es.AddComponent<PointerInputModule>();
        canvas_ = &MakeCanvas("Canvas", nullptr, 0);
        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag(Camera::MainCameraTag);
        cam.GetTransform().SetPosition({0, 0, -10});
        camera_ = &cam.AddComponent<Camera>();
        // The size is half the view height, so 10 units fill 2400 pixels, or 240 pixels per unit.
        // With the camera over the origin, world (1, 0) appears at pixel (780, 1200).
        camera_->SetOrthographicSize(5.0f);
        cam.AddComponent<Physics2DRaycaster>();
    }
    // Tweens are reset while the player still exists, then the player goes. The raw pointers
    // system_, canvas_ and camera_ are not cleared, so a derived TearDown must finish with them
    // before calling this one.
    void TearDown() override {
        TweenManager::Reset();
        player_.reset();
        Input::Reset();
        Screen::Reset();
    }

    // A null parent gives a root canvas with a scaler. With a parent, the canvas fills the
    // parent's rectangle instead and switches on its own sorting, so that sortOrder applies to it.
    Canvas& MakeCanvas(const char* name, GameObject* parent, int sortOrder) {
        GameObject& o = GameObject::Create(name, parent);
        Canvas& c = o.AddComponent<Canvas>();
        if (parent == nullptr) {
            o.AddComponent<CanvasScaler>();
        } else {
            RectTransform::Of(o).SetFullScreenAnchors();
            c.SetOverrideSorting(true);
        }
        c.SetSortingOrder(sortOrder);
        o.AddComponent<GraphicRaycaster>();
        return c;
    }

    // A UI element with an image, centred at `centre` (reference pixels from the parent's centre).
    Image& MakeImage(const char* name, GameObject& parent, Vector2 centre, Vector2 size) {
        GameObject& o = GameObject::Create(name, &parent);
        RectTransform::Of(o).SetFixed({0.5f, 0.5f}, size, centre);
        return o.AddComponent<Image>();
    }
    Button& MakeButton(const char* name, GameObject& parent, Vector2 centre, Vector2 size) {
        Image& image = MakeImage(name, parent, centre, size);
        Button& button = image.GetGameObject().AddComponent<Button>();
        button.SetTargetGraphic(&image);
        // The lambda copies the pointer, not the characters, so name must live as long as the
        // button; a string literal does. Two clicks on one button leave two entries in clicks_.
        button.OnClick().AddListener([this, name] { clicks_.push_back(name); });
        return button;
    }
    // The item has a collider and no image, so it is found through the camera's physics raycaster
    // and not through a canvas.
    PointerLog& MakeWorldItem(const char* name, Vector2 at, float radius, float z = 0.0f) {
        GameObject& o = GameObject::Create(name);
        o.GetTransform().SetPosition({at.x, at.y, z});
        o.AddComponent<CircleCollider2D>().SetRadius(radius);
        return o.AddComponent<PointerLog>();
    }

    void Step(int frames = 1) { player_->StepFrames(frames); }
    InjectedInput& In() { return Input::Injected(); }
    // The press and the release each get a frame of their own, so one tap advances the player by
    // two frames. The position is in screen pixels.
    void Tap(Vector2 at) {
        In().Press(at);
        Step();
        In().Release(at);
        Step();
    }
    // Half of 1080 x 2400 as fixed numbers; it does not follow a test that changes the resolution.
    static Vector2 Centre() { return {540.0f, 1200.0f}; }

    std::unique_ptr<Player> player_;
    EventSystem* system_ = nullptr;
    Canvas* canvas_ = nullptr;
    Camera* camera_ = nullptr;
    std::vector<std::string> clicks_;
};

}  // namespace engine
