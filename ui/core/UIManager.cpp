/*
 * Creates, caches, shows and hides screens and popups by their type, attaches widgets to created
 * screens, and converts between world and canvas positions. The public calls forward to static
 * coroutines that share one State block with the manager. A show first obtains the view from the
 * cache, from a creation in flight or from the factory, then runs the view's own sequence and
 * raises the manager's event. One screen is current at a time, while popups of different types can
 * be active together. Hidden views stay cached, so the next show reuses them. Widgets need their
 * screen to have been created first.
 */
#include "ui/core/UIManager.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "ui/core/SortableUIUnit.h"
#include "ui/core/UIExtensions.h"

namespace ui {
namespace {

// A type without a declared name falls back to the runtime's own type name, so messages still name
// something.
std::string NameOf(std::type_index type) {
    std::string_view declared = engine::TypeNames::Find(type);
    return declared.empty() ? std::string(type.name()) : std::string(declared);
}

// The live view cached under the type; a dead one is dropped.
template <class Map>
typename Map::mapped_type Lookup(Map& map, std::type_index type) {
    auto it = map.find(type);
    if (it == map.end()) {
        return nullptr;
    }
    if (!it->second) {
        // Dropping the dead entry makes the next show create the view anew instead of finding an
        // empty reference.
        map.erase(it);
        return nullptr;
    }
    return it->second;
}

}  // namespace

// Held by shared pointer and copied into each coroutine, so a sequence that outlives the manager
// still has valid maps and events to work on.
struct UIManager::State {
    engine::Ref<UIRoot> uiRoot;
    std::shared_ptr<IUIFactory> factory;
    IUIManager* manager = nullptr;  // null once the manager is gone
    // Created views stay here after they are hidden; an entry leaves when a lookup finds its view
    // destroyed.
    std::unordered_map<std::type_index, engine::Ref<UIScreen>> createdScreens;
    std::unordered_map<std::type_index, engine::Ref<UIPopup>> createdPopups;
    // Popups that were shown and not yet asked to hide, a subset in use of the created ones.
    std::unordered_map<std::type_index, engine::Ref<UIPopup>> activePopups;
    // First creations in flight, awaited by every overlapping request of the same class.
    std::unordered_map<std::type_index, engine::Task<engine::Ref<UIElement>>> creations;
    engine::Ref<UIScreen> currentScreen;
    engine::Event<UIScreen*> onScreenShown;
    engine::Event<UIScreen*> onScreenHidden;
    engine::Event<UIPopup*> onPopupShown;
    engine::Event<UIPopup*> onPopupHidden;
    engine::CancellationTokenSource disposeCts;
    // Must stay declared after `disposeCts`, since members initialize in declaration order and
    // this one is taken from it.
    engine::CancellationToken disposeToken = disposeCts.Token();

    UIRoot& Root() {
        if (UIRoot* root = uiRoot.Get()) {
            return *root;
        }
        throw engine::InvalidOperationException("Failed to reach the UI root: it was destroyed");
    }
};

UIManager::UIManager(std::shared_ptr<UIRoot> uiRoot, std::shared_ptr<IUIFactory> iuiRegistry)
    : state_(std::make_shared<State>()) {
    // Only a Ref to the root is stored, so the manager doesn't keep it alive; calls that need it
    // throw through Root() once it is destroyed.
    state_->uiRoot = uiRoot.get();
    state_->factory = std::move(iuiRegistry);
    state_->manager = this;
}

UIManager::~UIManager() {
    // Clearing the pointer covers popups still being created, which will receive null as their
    // manager; the loop covers those already made. Neither is left with a dangling pointer to this
    // object.
    state_->manager = nullptr;
    for (auto& [type, popup] : state_->createdPopups) {
        if (UIPopup* live = popup.Get()) {
            live->SetDependencies(nullptr);
        }
    }
}

engine::Event<UIScreen*>& UIManager::OnScreenShown() {
    return state_->onScreenShown;
}
engine::Event<UIScreen*>& UIManager::OnScreenHidden() {
    return state_->onScreenHidden;
}
engine::Event<UIPopup*>& UIManager::OnPopupShown() {
    return state_->onPopupShown;
}
engine::Event<UIPopup*>& UIManager::OnPopupHidden() {
    return state_->onPopupHidden;
}

int UIManager::OpenedPopupsCount() const {
    // Entries of destroyed popups can linger in the map, so only live ones count. A popup counts
    // from before its show sequence starts, and stops counting as soon as its hide is requested,
    // while the hide animation may still play.
    return static_cast<int>(std::count_if(state_->activePopups.begin(), state_->activePopups.end(),
                                          [](const auto& entry) { return static_cast<bool>(entry.second); }));
}

UIScreen* UIManager::CurrentScreen() const {
    return state_->currentScreen.Get();
}

void UIManager::Dispose() {
    // Repeated calls do nothing more. Cancelling ends the per-frame waits for screens; it doesn't
    // stop show or hide sequences that are already running.
    if (!state_->disposeCts.IsCancellationRequested()) {
        state_->disposeCts.Cancel();
    }
}

UIElement* UIManager::FindCreated(std::type_index type, bool popup) {
    if (popup) {
        return Lookup(state_->createdPopups, type).Get();
    }
    return Lookup(state_->createdScreens, type).Get();
}

// --- Screens and popups ---

engine::Task<engine::Ref<UIScreen>> UIManager::ShowScreenCore(const ViewType& type, SortOrder sortOrder,
                                                              Initializer initialize) {
    // The coroutine takes the state and the type by value, so neither the manager nor the caller's
    // `type` has to outlive the first suspension.
    return ShowScreen(state_, type, sortOrder, std::move(initialize));
}

engine::Task<engine::Ref<UIScreen>> UIManager::HideScreenCore(const ViewType& type) {
    return HideScreen(state_, type);
}

engine::Task<engine::Ref<UIPopup>> UIManager::ShowPopupCore(const ViewType& type, SortOrder sortOrder,
                                                            Initializer initialize) {
    return ShowPopup(state_, type, sortOrder, std::move(initialize));
}

engine::Task<> UIManager::HidePopupAsync(std::type_index popupType) {
    return HidePopup(state_, popupType);
}

engine::Task<engine::Ref<UIElement>> UIManager::GetOrCreate(std::shared_ptr<State> state, ViewType type,
                                                            SortOrder sortOrder, bool popup) {
    if (!popup) {
        // The current screen of exactly this class comes before the cache.
        if (UIScreen* current = state->currentScreen.Get();
            current != nullptr && typeid(*current) == type.type) {
            co_return engine::Ref<UIElement>(current);
        }
    }
    // A cached view is returned as it is: the requested sort order matters only at creation, so a
    // later show with another order doesn't move it.
    if (UIElement* cached = popup ? static_cast<UIElement*>(Lookup(state->createdPopups, type.type).Get())
                                  : static_cast<UIElement*>(Lookup(state->createdScreens, type.type).Get())) {
        co_return engine::Ref<UIElement>(cached);
    }
    engine::Task<engine::Ref<UIElement>> creation;
    // Two overlapping first shows of one class thus share a single instance. The second request's
    // sort order is not used, because the running creation already holds the first one's.
    if (auto running = state->creations.find(type.type); running != state->creations.end()) {
        creation = running->second;
    } else {
        creation = Create(state, type, sortOrder, popup);
        // Create may finish within the call, and its own erase has then already run. Storing the
        // completed task would leave an entry that nothing removes, and later requests would get
        // that old result even after the view was destroyed.
        if (!creation.IsCompleted()) {
            state->creations[type.type] = creation;
        }
    }
    co_return co_await creation;
}

engine::Task<engine::Ref<UIElement>> UIManager::Create(std::shared_ptr<State> state, ViewType type,
                                                       SortOrder sortOrder, bool popup) {
    engine::Ref<UIElement> view;
    try {
        engine::Canvas* canvas = state->Root().Canvas();
        view = co_await state->factory->CreateViewAsync(
            type, canvas != nullptr ? &canvas->GetTransform() : nullptr, true);
        if (!view) {
            throw engine::InvalidOperationException("Failed to create view '" + std::string(type.name) +
                                                    "': it was destroyed while it was made");
        }
        // The casts here and below are unchecked, so `popup` must agree with the class that `type`
        // describes.
        if (popup) {
            static_cast<UIPopup&>(*view).SetDependencies(state->manager);
        }
        int order = UIManager::DEFAULT_SORT_ORDER;
        // An explicit order wins over the template's. With 5 requested and 3 on the template the
        // view goes to layer 5; with none requested it goes to 3, and without a SortableUIUnit to
        // the default.
        if (sortOrder) {
            order = *sortOrder;
        } else if (const auto* unit = view->GetComponent<SortableUIUnit>()) {
            order = unit->SortOrder();
        }
        engine::RectTransform& layer = state->Root().GetParent(order);
        view->GetGameObject().SetParent(&layer.GetGameObject(), true);
        UIExtensions::SetFullScreenAnchorPreset(*view, &layer.GetTransform());
        // Caching comes after placement, so code waiting for the type to appear finds a view that
        // already sits on its layer.
        if (popup) {
            state->createdPopups[type.type] = engine::Ref<UIPopup>(static_cast<UIPopup*>(view.Get()));
        } else {
            state->createdScreens[type.type] = engine::Ref<UIScreen>(static_cast<UIScreen*>(view.Get()));
        }
    } catch (...) {
        state->creations.erase(type.type);  // a failed creation is retried by the next show
        throw;
    }
    state->creations.erase(type.type);
    co_return view;
}

engine::Task<engine::Ref<UIScreen>> UIManager::ShowScreen(std::shared_ptr<State> state, ViewType type,
                                                          SortOrder sortOrder, Initializer initialize) {
    // The new screen is made before the old one is hidden, so a failed creation leaves the current
    // screen showing.
    engine::Ref<UIElement> made = co_await GetOrCreate(state, type, sortOrder, false);
    engine::Ref<UIScreen> screen(dynamic_cast<UIScreen*>(made.Get()));
    if (!screen) {
        throw engine::InvalidOperationException("Failed to show screen '" + std::string(type.name) +
                                                "': it was destroyed");
    }
    // When the requested screen is already the current one, it is hidden and then shown again,
    // raising both events. The Ref is a copy, because `currentScreen` may change during the await.
    if (engine::Ref<UIScreen> current = state->currentScreen) {
        co_await current->Hide();
        if (current) {
            state->onScreenHidden.Raise(current.Get());
        }
    }
    // The new screen can be destroyed while the old one hides; the caller then gets an empty
    // reference, not an exception.
    if (!screen) {
        co_return screen;
    }
    // Set before the initializer and the show sequence, so code run by either already sees this
    // screen as the current one.
    state->currentScreen = screen;
    if (initialize) {
        initialize(*screen);
    }
    co_await screen->Show();
    if (UIScreen* current = state->currentScreen.Get()) {
        state->onScreenShown.Raise(current);
    }
    co_return screen;
}

engine::Task<engine::Ref<UIScreen>> UIManager::HideScreen(std::shared_ptr<State> state, ViewType type) {
    engine::Ref<UIScreen> current = state->currentScreen;
    UIScreen* screen = current.Get();
    // The match is on the exact class. On a mismatch nothing is hidden and the screen that is
    // current is returned, so a non-null result doesn't prove that a hide took place.
    if (screen == nullptr || typeid(*screen) != type.type) {
        co_return current;
    }
    co_await current->Hide();
    if (current) {
        state->onScreenHidden.Raise(current.Get());
    }
    // Another show may have replaced the current screen during the hide animation; that newer one
    // must not be cleared.
    if (state->currentScreen.Get() == current.Get()) {
        state->currentScreen = nullptr;
    }
    co_return current;
}

engine::Task<engine::Ref<UIPopup>> UIManager::ShowPopup(std::shared_ptr<State> state, ViewType type,
                                                        SortOrder sortOrder, Initializer initialize) {
    // A popup that is already active skips creation but still runs its show sequence again.
    engine::Ref<UIPopup> popup = Lookup(state->activePopups, type.type);
    if (!popup) {
        engine::Ref<UIElement> made = co_await GetOrCreate(state, type, sortOrder, true);
        popup = engine::Ref<UIPopup>(dynamic_cast<UIPopup*>(made.Get()));
        if (!popup) {
            throw engine::InvalidOperationException("Failed to show popup '" + std::string(type.name) +
                                                    "': it was destroyed");
        }
        // Registered before the show sequence, so a hide requested during the show animation can
        // find it.
        state->activePopups[type.type] = popup;
    }
    if (initialize) {
        initialize(*popup);
    } else {
        popup->GetGameObject().SetAsLastSibling();  // above the other popups of its layer
    }
    co_await popup->Show();
    if (popup) {
        state->onPopupShown.Raise(popup.Get());
    }
    co_return popup;
}

engine::Task<> UIManager::HidePopup(std::shared_ptr<State> state, std::type_index type) {
    auto it = state->activePopups.find(type);
    if (it == state->activePopups.end()) {
        co_return;
    }
    engine::Ref<UIPopup> popup = it->second;
    // Removed before the await, so a second hide during the animation finds nothing and returns. A
    // show in that time takes the popup from the created cache and registers it again.
    state->activePopups.erase(it);
    if (!popup) {
        co_return;
    }
    co_await popup->Hide();
    if (popup) {
        state->onPopupHidden.Raise(popup.Get());
    }
}

// --- Widgets ---

engine::Task<engine::Ref<UIWidget>> UIManager::AddWidgetCore(std::type_index screenType,
                                                             const ViewType& widgetType) {
    return AddWidget(state_, screenType, widgetType);
}

engine::Task<engine::Ref<UIWidget>> UIManager::AddWidget(std::shared_ptr<State> state,
                                                         std::type_index screenType, ViewType widgetType) {
    engine::Ref<UIScreen> screen = Lookup(state->createdScreens, screenType);
    if (!screen) {
        throw engine::InvalidOperationException(
            fmt::format("Screen with type {} not found. Please create it first.", NameOf(screenType)));
    }
    if (screen->Widgets().FindWidget(widgetType) != nullptr) {
        throw engine::InvalidOperationException(fmt::format("Screen with type {} already contains widget {}",
                                                            NameOf(screenType), widgetType.name));
    }
    engine::RectTransform& container = screen->RuntimeWidgetsContainer();
    // Passing false keeps the factory from moving the widget to the local origin, unlike for
    // screens and popups.
    engine::Ref<UIElement> made =
        co_await state->factory->CreateViewAsync(widgetType, &container.GetTransform(), false);
    engine::Ref<UIWidget> widget(dynamic_cast<UIWidget*>(made.Get()));
    // Both were alive or requested before the await, and either may be gone after it.
    if (!widget || !screen) {
        throw engine::InvalidOperationException("Failed to add widget '" + std::string(widgetType.name) +
                                                "': it or its screen was destroyed");
    }
    screen->RegisterWidget(*widget);
    co_return widget;
}

void UIManager::AddWidgetWhenCreated(std::type_index screenType, const ViewType& widgetType,
                                     std::function<void(UIWidget&)> onAdded) {
    AddWidgetLater(state_, screenType, widgetType, std::move(onAdded)).Forget();
}

engine::Task<> UIManager::AddWidgetLater(std::shared_ptr<State> state, std::type_index screenType,
                                         ViewType widgetType, std::function<void(UIWidget&)> onAdded) {
    // A screen that already exists gets its widget without waiting a frame. Otherwise the cache is
    // polled once per frame, and the wait lasts until the screen is created or the manager is
    // disposed.
    while (!Lookup(state->createdScreens, screenType)) {
        co_await engine::NextFrame(state->disposeToken);  // disposal ends the wait quietly
    }
    engine::Ref<UIWidget> widget = co_await AddWidget(state, screenType, widgetType);
    if (onAdded && widget) {
        onAdded(*widget);
    }
}

void UIManager::RemoveWidgetCore(std::type_index screenType, const ViewType& widgetType) {
    engine::Ref<UIScreen> screen = Lookup(state_->createdScreens, screenType);
    if (!screen) {
        throw engine::InvalidOperationException(
            fmt::format("Screen with type {} not found. Please create it first.", NameOf(screenType)));
    }
    UIWidget* removed = screen->Widgets().RemoveWidget(widgetType);
    if (removed == nullptr) {
        throw engine::InvalidOperationException(fmt::format("Screen with type {} doesn't contain widget {}",
                                                            NameOf(screenType), widgetType.name));
    }
    // The screen has already let go of the widget at this point; an object on its way to
    // destruction is not released a second time.
    if (!removed->GetGameObject().IsDestroying()) {
        state_->factory->ReleaseView(*removed);
    }
}

UIWidget* UIManager::GetWidgetCore(std::type_index viewType, const ViewType& widgetType, bool popup) {
    // Unlike adding and removing, a query that finds no view or no widget logs the reason and
    // returns null, so callers must check the result.
    const char* kind = popup ? "Popup" : "Screen";
    UIWidget* widget = nullptr;
    if (popup) {
        engine::Ref<UIPopup> view = Lookup(state_->createdPopups, viewType);
        if (!view) {
            engine::Log::Info(
                fmt::format("{} with type {} not found. Please create it first.", kind, NameOf(viewType)));
            return nullptr;
        }
        widget = view->Widgets().FindWidget(widgetType);
    } else {
        engine::Ref<UIScreen> view = Lookup(state_->createdScreens, viewType);
        if (!view) {
            engine::Log::Info(
                fmt::format("{} with type {} not found. Please create it first.", kind, NameOf(viewType)));
            return nullptr;
        }
        widget = view->Widgets().FindWidget(widgetType);
    }
    if (widget == nullptr) {
        engine::Log::Info(fmt::format("{} with type {} doesn't contain widget {}", kind, NameOf(viewType),
                                      widgetType.name));
    }
    return widget;
}

engine::Task<> UIManager::WaitForScreenCore(std::type_index screenType,
                                            std::function<void(UIScreen&)> onShown,
                                            engine::CancellationToken disposeToken) {
    return WaitForScreen(state_, screenType, std::move(onShown), std::move(disposeToken));
}

engine::Task<> UIManager::WaitForScreen(std::shared_ptr<State> state, std::type_index screenType,
                                        std::function<void(UIScreen&)> onShown,
                                        engine::CancellationToken disposeToken) {
    engine::Ref<UIScreen> screen = Lookup(state->createdScreens, screenType);
    if (!screen) {
        // Either the manager's disposal or the caller's token ends the wait. In both cases the
        // task completes normally and `onShown` is not called.
        auto linked =
            engine::CancellationTokenSource::CreateLinkedTokenSource({state->disposeToken, disposeToken});
        engine::CancellationToken token = linked.Token();
        try {
            while (!(screen = Lookup(state->createdScreens, screenType))) {
                co_await engine::NextFrame(token);
            }
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
    }
    // What was awaited is the screen's entry in the cache, which is made before its show sequence
    // and outlasts a hide, so the screen need not be visible here.
    if (onShown) {
        onShown(*screen);
    }
}

// --- Conversions, fades and layers ---

engine::Vector2 UIManager::WorldPositionToNormalizedCanvasPosition(engine::Vector3 worldPosition,
                                                                   const engine::Camera* camera) {
    if (camera == nullptr) {
        return {};
    }
    engine::Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
    return {viewport.x, viewport.y};
}

engine::Vector2 UIManager::WorldPositionToNormalizedCenteredCanvasPosition(engine::Vector3 worldPosition,
                                                                           const engine::Camera* camera) {
    engine::Vector2 v = WorldPositionToNormalizedCanvasPosition(worldPosition, camera);
    engine::Vector2 r = state_->Root().Resolution();
    // Moves the origin from the corner to the centre and scales to resolution units. At 1920 by
    // 1080, (0.75, 0.5) gives -960 + 1440 = 480 and -540 + 540 = 0.
    return {-r.x / 2.0f + v.x * r.x, -r.y / 2.0f + v.y * r.y};
}

engine::Vector3 UIManager::NormalizedCanvasPositionToWorldPosition(engine::Vector2 normalizedCanvasPosition,
                                                                   const engine::Camera* camera) {
    if (camera == nullptr) {
        return {};
    }
    // The canvas depth serves as the viewport point's z; the result keeps whatever z the camera
    // computes, unlike in OnCanvas.
    float zc = state_->Root().CanvasZPosition();
    return camera->ViewportToWorldPoint({normalizedCanvasPosition.x, normalizedCanvasPosition.y, zc});
}

engine::Vector3 UIManager::NormalizedCenteredCanvasPositionToWorldPosition(
    engine::Vector2 normalizedCenteredCanvasPosition, const engine::Camera* camera) {
    return NormalizedCanvasPositionToWorldPosition(CenteredToNormalized(normalizedCenteredCanvasPosition),
                                                   camera);
}

engine::Vector2 UIManager::WorldPositionToNormalizedCanvasPosition(engine::Vector3 worldPosition) {
    return WorldPositionToNormalizedCanvasPosition(worldPosition, engine::Camera::Main());
}

engine::Vector2 UIManager::WorldPositionToNormalizedCenteredCanvasPosition(engine::Vector3 worldPosition) {
    return WorldPositionToNormalizedCenteredCanvasPosition(worldPosition, engine::Camera::Main());
}

engine::Vector3 UIManager::NormalizedCanvasPositionToWorldPosition(engine::Vector2 normalizedCanvasPosition) {
    return NormalizedCanvasPositionToWorldPosition(normalizedCanvasPosition, engine::Camera::Main());
}

engine::Vector3 UIManager::NormalizedCanvasPositionToWorldPositionOnCanvas(
    engine::Vector2 normalizedCanvasPosition) {
    return OnCanvas(normalizedCanvasPosition);
}

engine::Vector3 UIManager::NormalizedCenteredCanvasPositionToWorldPosition(
    engine::Vector2 normalizedCenteredCanvasPosition) {
    return NormalizedCenteredCanvasPositionToWorldPosition(normalizedCenteredCanvasPosition,
                                                           engine::Camera::Main());
}

engine::Vector3 UIManager::NormalizedCenteredCanvasPositionToWorldPositionOnCanvas(
    engine::Vector2 normalizedCenteredCanvasPosition) {
    return OnCanvas(CenteredToNormalized(normalizedCenteredCanvasPosition));
}

engine::Vector3 UIManager::WorldPositionToWorldPositionOnCanvas(engine::Vector3 worldPosition) {
    // Two cameras may take part: the main one projects the world point, and the root's own camera
    // places the result on the canvas.
    return OnCanvas(WorldPositionToNormalizedCanvasPosition(worldPosition, engine::Camera::Main()));
}

engine::Vector2 UIManager::CenteredToNormalized(engine::Vector2 centered) const {
    engine::Vector2 r = state_->Root().Resolution();
    // Inverse of the centred conversion: at width 1920, 480 gives (480 + 960) / 1920 = 0.75.
    // Positions beyond the edge are clamped, so 1200 would give 1.125 and becomes 1. A zero size
    // yields 0 to avoid dividing by it.
    auto axis = [](float c, float size) {
        return size == 0.0f ? 0.0f : std::clamp((c + size / 2.0f) / size, 0.0f, 1.0f);
    };
    return {axis(centered.x, r.x), axis(centered.y, r.y)};
}

engine::Vector3 UIManager::OnCanvas(engine::Vector2 normalized) {
    UIRoot& root = state_->Root();
    float zc = root.CanvasZPosition();
    const engine::Camera* camera = root.MyCamera();
    if (camera == nullptr) {
        return {};
    }
    engine::Vector3 world = camera->ViewportToWorldPoint({normalized.x, normalized.y, zc});
    // The depth is forced to the canvas plane, whatever z the camera's conversion gave.
    world.z = zc;
    return world;
}

engine::Task<> UIManager::FadeInRoot() {
    // This is no coroutine, so a destroyed root throws from the call itself, before there is a
    // task to await.
    return state_->Root().FadeIn();
}

engine::Task<> UIManager::FadeOutRoot() {
    return state_->Root().FadeOut();
}

void UIManager::ForceFadeRoot() {
    state_->Root().ForceFade();
}

void UIManager::ForceUnFadeRoot() {
    state_->Root().ForceUnFade();
}

engine::RectTransform& UIManager::GetParent(int sortOrder) {
    return state_->Root().GetParent(sortOrder);
}

}  // namespace ui
