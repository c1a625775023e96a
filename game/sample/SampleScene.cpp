/*
 * Builds a playable scene entirely in code: input, camera, picture, pets, canvas and a UI scope,
 * in that order. Taps reach a pet through its collider and the camera's physics raycaster; the pet
 * then emits its burst, plays the sound and updates the scene's counter and title. The open button
 * goes another way, through the UI scope's container to the UI manager, which shows the popup. The
 * scene struct keeps raw pointers to the built parts, and the pets and the button's listener point
 * back at it.
 */
#include "game/sample/SampleScene.h"

#include <fmt/format.h>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/DragCamera.h"
#include "engine/world/PinchZoomCamera.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/assets/AssetManagerInstaller.h"
#include "framework/di/ScopeExtensions.h"
#include "game/sample/SampleArt.h"
#include "game/sample/SamplePopup.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIRootTemplate.h"
#include "ui/core/VornUIInstaller.h"
#include "ui/core/VornUIRootInstaller.h"

namespace game {

// Defined beside the sound's generation and declared here by hand, so both signatures must stay
// the same. A null manager makes it do nothing.
void PlayPop(engine::AudioManager* audio, float x);

namespace {

using namespace engine;

constexpr float kPictureUnitsWide = 20.0f;

// The scope of the sample's UI: it runs the installers on its object.
class SampleUIScope final : public LifetimeScope {
protected:
    void Configure(ContainerBuilder& builder) override {
        framework::ScopeExtensions::RegisterComponentInstallers(*this, builder);
    }
};

// Gives null while the scope is missing or not built yet, so callers must check the result before
// using it.
std::shared_ptr<ui::IUIManager> ManagerOf(LifetimeScope* scope) {
    if (scope == nullptr || !scope->IsBuilt()) {
        return nullptr;
    }
    return scope->GetContainer()->Resolve<ui::IUIManager>();
}

// The wheel zooms like a pinch: one notch changes the orthographic size by a step.
class WheelZoom final : public Behaviour {
protected:
    void Update() override {
        float wheel = Input::MouseScrollDelta().y;
        if (wheel != 0.0f) {
            if (auto* pinch = GetComponent<PinchZoomCamera>()) {
                // Scrolling up lowers the zoom and so shows less: a scroll of 1 takes 8 to 7.2.
                // The pinch component holds the zoom, so wheel and pinch work on one value.
                pinch->SetZoom(pinch->Zoom() - wheel * 0.8f);
            }
        }
    }
};

// A pet: a tap plays its burst and the pop, and counts it once in the title.
class PetTap final : public Behaviour, public IPointerClickHandler {
public:
    // `Build` fills these pointers right after adding the component. The scene and the burst are
    // used unchecked on a tap and must be set; only the audio may be null.
    SampleScene* scene = nullptr;
    AudioManager* audio = nullptr;
    ParticleSystem* burst = nullptr;
    bool counted = false;

    void OnPointerClick(PointerEventData&) override {
        burst->Emit(40);
        PlayPop(audio, GetTransform().Position().x);
        // Later taps still burst and pop but leave the counter alone, so `found` cannot pass the
        // number of pets.
        if (!counted) {
            counted = true;
            ++scene->found;
            scene->title->SetText(fmt::format("Pets found: {}/{}", scene->found, scene->pets.size()));
        }
        Log::Info(fmt::format("Tapped '{}'", GetGameObject().Name()));
    }
};

// Makes a sprite that covers the whole texture. The name and size are read before the texture is
// moved into the sprite; after the move the pointer would be empty. The world size is pixels
// divided by `pixelsPerUnit`.
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->SetName(texture->Name());
    sprite->rect = Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->texture = std::move(texture);
    return sprite;
}

GameObject& Element(const char* name, GameObject& parent, Vector2 anchor, Vector2 size,
                    Vector2 position = {}) {
    auto& go = GameObject::Create(name, &parent);
    RectTransform::Of(go).SetFixed(anchor, size, position);
    return go;
}

Text& Label(GameObject& parent, const char* text, int size, Color color) {
    auto& go = GameObject::Create("Label", &parent);
    RectTransform::Of(go).SetFullScreenAnchors();
    auto& label = go.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

// Makes an image with a centred label that fills it, and a button that uses the image as its
// target graphic. `imageOut` hands back the image for callers that need it as well as the button.
Button& MakeButton(GameObject& parent, const char* name, const char* text, Vector2 anchor, Vector2 size,
                   Vector2 position, Color color, Image** imageOut = nullptr) {
    auto& go = Element(name, parent, anchor, size, position);
    auto& image = go.AddComponent<Image>();
    image.SetColor(color);
    auto& button = go.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    Label(go, text, 56, Color::White());
    if (imageOut != nullptr) {
        *imageOut = &image;
    }
    return button;
}

}  // namespace

// The order matters in two places: the pets must exist before the title prints their number, and
// the popup's template is registered before the UI that can show it. It is meant for one call per
// scene struct, as `pets` is appended to and not cleared.
void SampleScene::Build(AudioManager* audio) {
    auto& events = GameObject::Create("EventSystem");
    events.AddComponent<EventSystem>();
    events.AddComponent<PointerInputModule>();

    // The camera: drag to pan, pinch or wheel to zoom.
    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag(Camera::MainCameraTag);
    // The camera stands at z -10, in front of the pets at z 0 and the picture at z 1.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<Camera>();
    camera->SetOrthographicSize(8.0f);
    cameraObject.AddComponent<Physics2DRaycaster>();
    auto& pinch = cameraObject.AddComponent<PinchZoomCamera>();
    pinch.SetClampMin(3.0f);
    pinch.SetClampMax(18.0f);
    // Matches the orthographic size set on the camera above and lies inside the 3 to 18 clamp.
    pinch.SetZoom(8.0f);
    cameraObject.AddComponent<DragCamera>().SetInertia(0.2f);
    cameraObject.AddComponent<WheelZoom>();

    picture = SampleArt::Picture();
    auto& pictureObject = GameObject::Create("Picture");
    pictureObject.GetTransform().SetPosition({0, 0, 1});
    auto& pictureRenderer = pictureObject.AddComponent<SpriteRenderer>();
    // 512 pixels over 20 units is 25.6 pixels per unit, so the 1024 pixel height becomes 40 units.
    pictureRenderer.SetSprite(MakeSprite(picture, SampleArt::PictureWidth / kPictureUnitsWide));
    // Far below the bursts' order of 10, which keeps the particles on top of the picture.
    pictureRenderer.SetSortingOrder(-10);

    // One spark sprite is shared by all the bursts; each burst gets its colours from its own
    // particle settings.
    auto spark = MakeSprite(SampleArt::Spark(), 16.0f);
    struct PetSpot {
        const char* name;
        Vector2 position;
        Color body;
    };
    const PetSpot spots[] = {{"Pet Ginger", {-2.0f, 3.0f}, {0.95f, 0.6f, 0.25f}},
                             {"Pet Snow", {2.2f, -1.0f}, {0.92f, 0.92f, 0.95f}},
                             {"Pet Cocoa", {-1.5f, -4.5f}, {0.55f, 0.38f, 0.25f}},
                             {"Pet Plum", {1.6f, 5.4f}, {0.7f, 0.45f, 0.8f}},
                             {"Pet Far", {6.5f, -13.0f}, {0.9f, 0.8f, 0.3f}}};
    for (const PetSpot& spot : spots) {
        auto& pet = GameObject::Create(spot.name);
        pet.GetTransform().SetPosition({spot.position.x, spot.position.y, 0});
        auto& sr = pet.AddComponent<SpriteRenderer>();
        sr.SetSprite(MakeSprite(SampleArt::Pet(spot.body), 80.0f));
        // 128 pixels at 80 per unit make a pet 1.6 units across, which is why the collider's
        // radius is 0.8. Change the size or the scale and the radius has to follow, or taps will
        // no longer match the drawing.
        sr.SetSpriteMetrics({SampleArt::PetSize, SampleArt::PetSize}, 80.0f);
        pet.AddComponent<CircleCollider2D>().SetRadius(0.8f);
        auto& burstObject = GameObject::Create("Burst", &pet);
        auto& burst = burstObject.AddComponent<ParticleSystem>();
        auto& main = burst.Main();
        // With no play on awake, no looping and an emission rate of 0, particles come only from
        // the `Emit` call of a tap.
        main.PlayOnAwake = false;
        main.Looping = false;
        main.Duration = 0.6f;
        main.StartLifetime = {0.4f, 0.8f};
        main.StartSpeed = {2.0f, 5.0f};
        main.StartSize = {0.15f, 0.35f};
        // Particles take the pet's own colour, white or yellow, so each burst matches its pet.
        main.StartColorChoices = {spot.body, Color::White(), Color{1.0f, 0.9f, 0.3f}};
        main.GravityModifier = 0.6f;
        // Particles in world space do not follow the pet once they are emitted.
        main.SimulationSpace = ParticleSimulationSpace::World;
        burst.Emission().RateOverTime = 0.0f;
        burst.Renderer().SpriteAsset = spark;
        burst.Renderer().SortingOrder = 10;
        auto& tap = pet.AddComponent<PetTap>();
        tap.scene = this;
        tap.audio = audio;
        tap.burst = &burst;
        pets.push_back(&sr);
    }

    // The canvas, laid out for a 1080 x 2400 reference screen.
    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080, 2400});
    canvasObject.AddComponent<GraphicRaycaster>();

    auto& bar = GameObject::Create("Title Bar", &canvasObject);
    auto& barRect = RectTransform::Of(bar);
    // The anchors span the full top edge, so a width delta of 0 means the canvas's own width. The
    // pivot at the top lets the bar hang 180 down from that edge.
    barRect.SetAnchorMin({0, 1});
    barRect.SetAnchorMax({1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, 180});
    barRect.SetAnchoredPosition({0, 0});
    titleBar = &bar.AddComponent<Image>();
    titleBar->SetColor({0.1f, 0.12f, 0.2f, 0.75f});
    title = &Label(bar, "", 64, Color::White());
    // Reads the size of the list filled above, so the title starts as "Pets found: 0/5".
    title->SetText(fmt::format("Pets found: 0/{}", pets.size()));

    // `button` receives the button's image, while `openButton` holds the button component.
    openButton = &MakeButton(canvasObject, "Open Button", "Open popup", {0.5f, 0}, {520, 150}, {0, 140},
                             ButtonColor, &button);

    // The UI root and its manager; the welcome popup is a view of it.
    SamplePopup::RegisterTemplate();
    // An asset system that is already initialized is left as it is. A failure here is logged and
    // the build goes on, so the rest of the scene still appears.
    if (!Assets::IsInitialized()) {
        try {
            Assets::Initialize(ContentSettings::ForFolder(QUILLORY_CONTENT_DIR));
        } catch (const std::exception& error) {
            Log::Exception(error, "Sample");
        }
    }
    {
        // The build scope covers the whole assembly of the UI object, including the root template,
        // which is assigned after its installer is added. The block ends it before the button is
        // wired.
        ObjectBuildScope build;
        auto& uiObject = GameObject::Create("UI");
        uiObject.AddComponent<ui::VornUIRootInstaller>().rootTemplate = ui::UIRootTemplate::Create();
        uiObject.AddComponent<framework::AssetManagerInstaller>();
        uiObject.AddComponent<ui::VornUIInstaller>();
        uiScope = &uiObject.AddComponent<SampleUIScope>();
    }
    // The manager is resolved at each click and not stored, so a click while the scope is not
    // built does nothing. Nobody waits for the popup's task, hence `Forget`.
    openButton->OnClick().AddListener([this] {
        if (auto manager = ManagerOf(uiScope)) {
            manager->ShowPopupAsync<SamplePopup>().Forget();
        }
    });
}

bool SampleScene::PopupShown() const {
    auto manager = ManagerOf(uiScope);
    // The pointer's type tells the manager which popup to look for. The checks run left to right,
    // so `popup` is only used once the lookup has succeeded.
    SamplePopup* popup = nullptr;
    return manager != nullptr && manager->TryGetPopup(popup) && popup->IsActive() &&
           !popup->IsPlayingShowAnimation();
}

}  // namespace game
