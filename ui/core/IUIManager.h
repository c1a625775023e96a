// The one entry point for showing and hiding screens and popups, adding widgets to screens,
// finding views, converting between world and canvas coordinates and fading the whole UI. Views
// are addressed by their class: each typed operation describes its class with ViewType and calls
// the untyped core below, keyed by the exact runtime type. The manager keeps one view per class
// for its whole life; at most one screen is current, and any number of popups may be open.
//
// No operation takes a cancellation token (except WaitForScreenToShow's loop); show and hide run
// under the views' destruction tokens and the manager's dispose token.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/reactive/Event.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/UIPopup.h"
#include "ui/core/UIScreen.h"
#include "ui/core/UIWidget.h"
#include "ui/core/ViewType.h"

namespace ui {

class IUIManager {
public:
    using SortOrder = std::optional<int>;

    virtual ~IUIManager() = default;

    virtual engine::Event<UIScreen*>& OnScreenShown() = 0;
    virtual engine::Event<UIScreen*>& OnScreenHidden() = 0;
    virtual engine::Event<UIPopup*>& OnPopupShown() = 0;
    virtual engine::Event<UIPopup*>& OnPopupHidden() = 0;
    virtual int OpenedPopupsCount() const = 0;
    // The current screen, or null.
    virtual UIScreen* CurrentScreen() const = 0;

    template <class T>
    engine::Task<engine::Ref<T>> ShowScreenAsync(SortOrder sortOrder = std::nullopt) {
        static_assert(std::is_base_of_v<UIScreen, T>, "a screen derives from UIScreen");
        return ViewAs<T>(ShowScreenCore(ViewType::Of<T>(), sortOrder, {}));
    }
    template <class T, class TData>
    requires std::is_base_of_v<UIScreenT<TData>, T> engine::Task<engine::Ref<T>> ShowScreenAsync(
        TData screenData, SortOrder sorterOrder = std::nullopt) {
        return ViewAs<T>(ShowScreenCore(ViewType::Of<T>(), sorterOrder, [screenData](UIElement& view) {
            static_cast<UIScreenT<TData>&>(dynamic_cast<T&>(view)).Initialize(screenData);
        }));
    }
    template <class T>
    engine::Task<engine::Ref<T>> HideScreenAsync() {
        return ViewAs<T>(HideScreenCore(ViewType::Of<T>()));
    }
    template <class T>
    engine::Task<engine::Ref<T>> ShowPopupAsync(SortOrder sortOrder = std::nullopt) {
        static_assert(std::is_base_of_v<UIPopup, T>, "a popup derives from UIPopup");
        return ViewAs<T>(ShowPopupCore(ViewType::Of<T>(), sortOrder, {}));
    }
    template <class T, class TData>
    requires std::is_base_of_v<UIPopupT<TData>, T> engine::Task<engine::Ref<T>> ShowPopupAsync(
        TData popupData, SortOrder sortOrder = std::nullopt) {
        return ViewAs<T>(ShowPopupCore(ViewType::Of<T>(), sortOrder, [popupData](UIElement& view) {
            static_cast<UIPopupT<TData>&>(dynamic_cast<T&>(view)).Initialize(popupData);
        }));
    }
    virtual engine::Task<> HidePopupAsync(std::type_index popupType) = 0;
    template <class T>
    engine::Task<> HidePopupAsync() {
        return HidePopupAsync(typeid(T));
    }

    // Throws InvalidOperationException when the screen was never created or already holds a T.
    template <class T>
    engine::Task<engine::Ref<T>> AddWidgetToScreenAsync(std::type_index screenType) {
        return ViewAs<T>(AddWidgetCore(screenType, ViewType::Of<T>()));
    }
    // Waits (once per frame) for the screen's creation, then adds the widget and calls `onAdded`;
    // returns at once. Its errors go to the unobserved-error handler; disposal ends the wait.
    template <class T>
    void AddWidgetToScreenAsync(std::type_index screenType, std::function<void(T&)> onAdded) {
        std::function<void(UIWidget&)> typed;
        if (onAdded) {
            typed = [onAdded](UIWidget& widget) { onAdded(dynamic_cast<T&>(widget)); };
        }
        AddWidgetWhenCreated(screenType, ViewType::Of<T>(), std::move(typed));
    }
    template <class T>
    void RemoveWidgetFromScreen(std::type_index screenType) {
        RemoveWidgetCore(screenType, ViewType::Of<T>());
    }
    // Null when missing; logs why.
    template <class T>
    T* GetWidgetFromScreen(std::type_index screenType) {
        return dynamic_cast<T*>(GetWidgetCore(screenType, ViewType::Of<T>(), false));
    }
    template <class T>
    T* GetWidgetFromPopup(std::type_index popupType) {
        return dynamic_cast<T*>(GetWidgetCore(popupType, ViewType::Of<T>(), true));
    }
    // Completes once a screen of class T has been created (before its first show has finished)
    // and calls `onShown` with it; at once when it exists. Cancelling the token, or disposing the
    // manager, ends the wait without calling it.
    template <class T>
    engine::Task<> WaitForScreenToShow(std::function<void(T&)> onShown,
                                       engine::CancellationToken disposeToken) {
        std::function<void(UIScreen&)> typed;
        if (onShown) {
            typed = [onShown](UIScreen& screen) { onShown(dynamic_cast<T&>(screen)); };
        }
        return WaitForScreenCore(typeid(T), std::move(typed), std::move(disposeToken));
    }
    template <class T>
    bool TryGetScreen(T*& result) {
        result = dynamic_cast<T*>(FindCreated(typeid(T), false));
        return result != nullptr;
    }
    template <class T>
    bool TryGetPopup(T*& result) {
        result = dynamic_cast<T*>(FindCreated(typeid(T), true));
        return result != nullptr;
    }

    virtual engine::Vector2 WorldPositionToNormalizedCanvasPosition(engine::Vector3 worldPosition) = 0;
    virtual engine::Vector2 WorldPositionToNormalizedCenteredCanvasPosition(
        engine::Vector3 worldPosition) = 0;
    virtual engine::Vector3 NormalizedCanvasPositionToWorldPosition(
        engine::Vector2 normalizedCanvasPosition) = 0;
    virtual engine::Vector3 NormalizedCanvasPositionToWorldPositionOnCanvas(
        engine::Vector2 normalizedCanvasPosition) = 0;
    virtual engine::Vector3 NormalizedCenteredCanvasPositionToWorldPosition(
        engine::Vector2 normalizedCenteredCanvasPosition) = 0;
    virtual engine::Vector3 NormalizedCenteredCanvasPositionToWorldPositionOnCanvas(
        engine::Vector2 normalizedCenteredCanvasPosition) = 0;
    virtual engine::Vector3 WorldPositionToWorldPositionOnCanvas(engine::Vector3 worldPosition) = 0;

    virtual engine::Task<> FadeInRoot() = 0;
    virtual engine::Task<> FadeOutRoot() = 0;
    virtual void ForceFadeRoot() = 0;
    virtual void ForceUnFadeRoot() = 0;
    virtual engine::RectTransform& GetParent(int sortOrder) = 0;

    // The untyped core of the typed operations above. `initialize` is the payload form's
    // Initialize call, empty for the payload-less form.
    using Initializer = std::function<void(UIElement&)>;
    virtual engine::Task<engine::Ref<UIScreen>> ShowScreenCore(const ViewType& type, SortOrder sortOrder,
                                                               Initializer initialize) = 0;
    virtual engine::Task<engine::Ref<UIScreen>> HideScreenCore(const ViewType& type) = 0;
    virtual engine::Task<engine::Ref<UIPopup>> ShowPopupCore(const ViewType& type, SortOrder sortOrder,
                                                             Initializer initialize) = 0;
    virtual engine::Task<engine::Ref<UIWidget>> AddWidgetCore(std::type_index screenType,
                                                              const ViewType& widgetType) = 0;
    virtual void AddWidgetWhenCreated(std::type_index screenType, const ViewType& widgetType,
                                      std::function<void(UIWidget&)> onAdded) = 0;
    virtual void RemoveWidgetCore(std::type_index screenType, const ViewType& widgetType) = 0;
    virtual UIWidget* GetWidgetCore(std::type_index viewType, const ViewType& widgetType, bool popup) = 0;
    virtual engine::Task<> WaitForScreenCore(std::type_index screenType,
                                             std::function<void(UIScreen&)> onShown,
                                             engine::CancellationToken disposeToken) = 0;
    // A created screen or popup of exactly that type (shown or not), or null; never creates.
    virtual UIElement* FindCreated(std::type_index type, bool popup) = 0;
};

}  // namespace ui
