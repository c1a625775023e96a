// The one root of all views: a canvas with its scaler, the UI camera, two particle parents and two
// fades of the whole UI, authored in the root's template. Views are drawn in layers, one
// full-screen child of the canvas per sort order, created on first use and named
// "SORT_ORDER_<order>". Each new layer takes the sibling index equal to the number of smaller
// orders, so layers fill the canvas's first children in ascending order and any child the
// template gives the canvas stays after them (drawn above). Layers are never removed.
//
// The canvas is a screen-space overlay (a UI object's world position is its screen pixel); the UI
// camera culls every layer, so it draws nothing itself, and is kept mapped onto that space
// (orthographic, half the screen height, centred on the screen) so that converting through it
// lands on the canvas.
//
// The container does not dispose scene components: the root installer registers a disposable
// beside the root that calls `Dispose`, which destroys the root's object with every view.
#pragma once

#include <map>

#include "engine/async/Task.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "ui/animation/UIAnimation.h"

namespace ui {

class UIRoot : public engine::Behaviour, public engine::IDisposable {
    ENGINE_TYPE_NAME(UIRoot)

public:
    // The canvas scaler's reference resolution, in canvas units.
    engine::Vector2 Resolution() const;
    engine::Canvas* Canvas() const { return canvas_.Get(); }
    // The UI camera, mapped onto the screen's pixel space at the moment of the call.
    engine::Camera* MyCamera();
    engine::Transform* ParticlesForeground() const;
    engine::Transform* ParticlesBackground() const;
    // World z of the canvas.
    float CanvasZPosition() const;

    // The layer of the order, created when missing.
    engine::RectTransform& GetParent(int sortOrder);
    engine::Task<> FadeOut();
    engine::Task<> FadeIn();
    // Puts the look from which fading in begins / from which fading out begins; neither waits.
    void ForceFade();
    void ForceUnFade();

    void Dispose() override;

    // Authoring: the template sets its parts.
    void SetParts(engine::Canvas* canvas, engine::CanvasScaler* scaler, engine::Camera* uiCamera);
    void SetParticleParents(engine::Transform* foreground, engine::Transform* background);
    void SetFades(UIAnimation* fadeOut, UIAnimation* fadeIn);

protected:
    void LateUpdate() override;

private:
    void MapCamera();

    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::CanvasScaler> canvasScaler_;
    engine::Ref<engine::Camera> uiCamera_;
    engine::Ref<engine::GameObject> particlesForeground_;
    engine::Ref<engine::GameObject> particlesBackground_;
    engine::Ref<UIAnimation> fadeOutAnimation_;
    engine::Ref<UIAnimation> fadeInAnimation_;
    std::map<int, engine::Ref<engine::RectTransform>> sortOrderToParent_;
};

}  // namespace ui
