// The UI manager of one scope (see IUIManager). Screens and popups are created on their first
// show through the factory, placed on the root's layer for their sort order (the explicit one,
// else their SortableUIUnit's, else DEFAULT_SORT_ORDER), stretched over it and cached by type for
// the manager's life; a cached view whose object is gone counts as not created. The layer is
// fixed at creation. Overlapping first shows of one class make one view: later requests await
// the creation in flight; a failed creation is dropped, so the next show tries again.
//
// A new screen is made before the current one hides; showing the current screen hides and shows
// it again. A popup is open (in `activePopups`, counted by OpenedPopupsCount) from before its
// Initialize and show until the start of its hide. Only the payload-less popup show moves the
// popup above the others of its layer.
//
// Dispose cancels the waiting loops only; views, caches and the current screen stay.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/world/Camera.h"
#include "ui/core/IUIFactory.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIRoot.h"

namespace ui {

class UIManager final : public IUIManager, public engine::IDisposable {
    ENGINE_TYPE_NAME(UIManager)

public:
    static constexpr int DEFAULT_SORT_ORDER = 1000;

    using Inject = engine::Inject<UIRoot, IUIFactory>;
    using Interfaces = engine::Interfaces<IUIManager, engine::IDisposable>;

    // The root is a scene component: kept by handle, never owned.
    UIManager(std::shared_ptr<UIRoot> uiRoot, std::shared_ptr<IUIFactory> iuiRegistry);
    ~UIManager() override;

    engine::Event<UIScreen*>& OnScreenShown() override;
    engine::Event<UIScreen*>& OnScreenHidden() override;
    engine::Event<UIPopup*>& OnPopupShown() override;
    engine::Event<UIPopup*>& OnPopupHidden() override;
    int OpenedPopupsCount() const override;
    UIScreen* CurrentScreen() const override;

    using IUIManager::HidePopupAsync;
    engine::Task<> HidePopupAsync(std::type_index popupType) override;

    engine::Vector2 WorldPositionToNormalizedCanvasPosition(engine::Vector3 worldPosition) override;
    engine::Vector2 WorldPositionToNormalizedCenteredCanvasPosition(engine::Vector3 worldPosition) override;
    engine::Vector3 NormalizedCanvasPositionToWorldPosition(
        engine::Vector2 normalizedCanvasPosition) override;
    engine::Vector3 NormalizedCanvasPositionToWorldPositionOnCanvas(
        engine::Vector2 normalizedCanvasPosition) override;
    engine::Vector3 NormalizedCenteredCanvasPositionToWorldPosition(
        engine::Vector2 normalizedCenteredCanvasPosition) override;
    engine::Vector3 NormalizedCenteredCanvasPositionToWorldPositionOnCanvas(
        engine::Vector2 normalizedCenteredCanvasPosition) override;
    engine::Vector3 WorldPositionToWorldPositionOnCanvas(engine::Vector3 worldPosition) override;

    engine::Task<> FadeInRoot() override;
    engine::Task<> FadeOutRoot() override;
    void ForceFadeRoot() override;
    void ForceUnFadeRoot() override;
    engine::RectTransform& GetParent(int sortOrder) override;

    engine::Task<engine::Ref<UIScreen>> ShowScreenCore(const ViewType& type, SortOrder sortOrder,
                                                       Initializer initialize) override;
    engine::Task<engine::Ref<UIScreen>> HideScreenCore(const ViewType& type) override;
    engine::Task<engine::Ref<UIPopup>> ShowPopupCore(const ViewType& type, SortOrder sortOrder,
                                                     Initializer initialize) override;
    engine::Task<engine::Ref<UIWidget>> AddWidgetCore(std::type_index screenType,
                                                      const ViewType& widgetType) override;
    void AddWidgetWhenCreated(std::type_index screenType, const ViewType& widgetType,
                              std::function<void(UIWidget&)> onAdded) override;
    void RemoveWidgetCore(std::type_index screenType, const ViewType& widgetType) override;
    UIWidget* GetWidgetCore(std::type_index viewType, const ViewType& widgetType, bool popup) override;
    engine::Task<> WaitForScreenCore(std::type_index screenType, std::function<void(UIScreen&)> onShown,
                                     engine::CancellationToken disposeToken) override;
    UIElement* FindCreated(std::type_index type, bool popup) override;

    void Dispose() override;

    // The conversions with an explicit camera for the world side.
    static engine::Vector2 WorldPositionToNormalizedCanvasPosition(engine::Vector3 worldPosition,
                                                                   const engine::Camera* camera);
    engine::Vector2 WorldPositionToNormalizedCenteredCanvasPosition(engine::Vector3 worldPosition,
                                                                    const engine::Camera* camera);
    engine::Vector3 NormalizedCanvasPositionToWorldPosition(engine::Vector2 normalizedCanvasPosition,
                                                            const engine::Camera* camera);
    engine::Vector3 NormalizedCenteredCanvasPositionToWorldPosition(
        engine::Vector2 normalizedCenteredCanvasPosition, const engine::Camera* camera);

private:
    // Everything the manager keeps, shared with its running coroutines: a show may still be
    // awaiting a view when the scope that owns the manager ends.
    struct State;

    static engine::Task<engine::Ref<UIScreen>> ShowScreen(std::shared_ptr<State> state, ViewType type,
                                                          SortOrder sortOrder, Initializer initialize);
    static engine::Task<engine::Ref<UIScreen>> HideScreen(std::shared_ptr<State> state, ViewType type);
    static engine::Task<engine::Ref<UIPopup>> ShowPopup(std::shared_ptr<State> state, ViewType type,
                                                        SortOrder sortOrder, Initializer initialize);
    static engine::Task<> HidePopup(std::shared_ptr<State> state, std::type_index type);
    static engine::Task<engine::Ref<UIElement>> GetOrCreate(std::shared_ptr<State> state, ViewType type,
                                                            SortOrder sortOrder, bool popup);
    static engine::Task<engine::Ref<UIElement>> Create(std::shared_ptr<State> state, ViewType type,
                                                       SortOrder sortOrder, bool popup);
    static engine::Task<engine::Ref<UIWidget>> AddWidget(std::shared_ptr<State> state,
                                                         std::type_index screenType, ViewType widgetType);
    static engine::Task<> AddWidgetLater(std::shared_ptr<State> state, std::type_index screenType,
                                         ViewType widgetType, std::function<void(UIWidget&)> onAdded);
    static engine::Task<> WaitForScreen(std::shared_ptr<State> state, std::type_index screenType,
                                        std::function<void(UIScreen&)> onShown,
                                        engine::CancellationToken disposeToken);

    engine::Vector2 CenteredToNormalized(engine::Vector2 centered) const;
    // The UI camera's world point for viewport coordinates, on the canvas plane.
    engine::Vector3 OnCanvas(engine::Vector2 normalized);

    std::shared_ptr<State> state_;
};

}  // namespace ui
