// A full-screen view; at most one is current (the UI manager's). A screen turns its own canvas on
// and refreshes its widgets before the base show, and turns the canvas off after the whole hide,
// animation included (not when a newer show overtook the hide). Needs a canvas and a widgets
// container on its own object.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/IUIElementRoot.h"
#include "ui/core/UIElement.h"
#include "ui/core/WidgetsContainer.h"

namespace ui {

class UIScreen : public UIElement, public IUIElementRoot {
    ENGINE_TYPE_NAME(UIScreen)

public:
    engine::Task<> Show() override;
    engine::Task<> Hide() override;

    engine::RectTransform& RuntimeWidgetsContainer();
    template <class T>
    T* FindWidget() {
        return Widgets().FindWidget<T>();
    }
    template <class T>
    bool ContainsWidget() {
        return Widgets().ContainsWidget<T>();
    }
    template <class T>
    T* RemoveWidget() {
        return Widgets().RemoveWidget<T>();
    }
    void RegisterWidget(UIWidget& widget) { Widgets().RegisterWidget(widget); }
    // Throws InvalidOperationException when the screen has no widgets container.
    WidgetsContainer& Widgets();
    engine::Canvas* MyCanvas() const { return myCanvas_.Get(); }

protected:
    UIScreen() = default;
    void Awake() override;

private:
    static engine::Task<> RunHide(UIScreen* self);

    engine::Ref<engine::Canvas> myCanvas_;
    engine::Ref<WidgetsContainer> myWidgetsContainer_;
};

// A screen shown with a payload: the UI manager calls Initialize before each show.
template <class TData>
class UIScreenT : public UIScreen {
public:
    using Data = TData;
    virtual void Initialize(TData data) = 0;

protected:
    UIScreenT() = default;
};

}  // namespace ui
