/*
 * Builds the UI root's object tree in code and hands its parts to the UIRoot component. The
 * builder captures nothing, so each run makes a separate tree. The parts are passed on last, once
 * the canvases, camera and fades they refer to exist.
 */
#include "ui/core/UIRootTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "ui/animation/simple/FadeInAnimation.h"
#include "ui/animation/simple/FadeOutAnimation.h"
#include "ui/core/UIRoot.h"

namespace ui {

std::shared_ptr<engine::GameObjectTemplate> UIRootTemplate::Create() {
    return engine::GameObjectTemplate::FromBuilder(
        "UIRoot", [](const engine::LoadContext&) -> engine::GameObject& {
            auto& root = engine::GameObject::Create("UIRoot");
            auto& uiRoot = root.AddComponent<UIRoot>();

            auto& background = engine::GameObject::Create("BackgroundCanvas", &root);
            // Sorted below the main canvas, so the background particles stay behind the views.
            background.AddComponent<engine::Canvas>().SetSortingOrder(-1);
            auto& particlesBackground = engine::GameObject::Create("ParticlesBackground", &background);
            engine::RectTransform::Of(particlesBackground).SetFullScreenAnchors();

            auto& canvasObject = engine::GameObject::Create("Canvas", &root);
            auto& canvas = canvasObject.AddComponent<engine::Canvas>();
            auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
            scaler.SetReferenceResolution({1080.0f, 2400.0f});
            // Sits on the canvas object itself, so its alpha covers every layer later created
            // there. The background canvas is outside this group and does not fade.
            auto& group = canvasObject.AddComponent<engine::CanvasGroup>();
            canvasObject.AddComponent<engine::GraphicRaycaster>();
            // The canvas's only child at first. GetParent inserts layers ahead of it, so with two
            // layers it has index 2 and is drawn over both.
            auto& particlesForeground = engine::GameObject::Create("ParticlesForeground", &canvasObject);
            engine::RectTransform::Of(particlesForeground).SetFullScreenAnchors();

            auto& cameraObject = engine::GameObject::Create("UICamera", &root);
            // UIRoot's camera mapping later overwrites x and y but keeps this z.
            cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -100.0f});
            auto& camera = cameraObject.AddComponent<engine::Camera>();
            camera.SetCullingMask(0);
            camera.SetDepth(10.0f);

            auto& animations = engine::GameObject::Create("Animations", &root);
            auto& fadeOut =
                engine::GameObject::Create("FadeOut", &animations).AddComponent<FadeOutAnimation>();
            // Both fades drive the same canvas group, so playing them at once would have them
            // compete for one alpha.
            fadeOut.SetAnimationTarget(&group);
            fadeOut.GetTiming().duration = FADE_SECONDS;
            auto& fadeIn = engine::GameObject::Create("FadeIn", &animations).AddComponent<FadeInAnimation>();
            fadeIn.SetAnimationTarget(&group);
            fadeIn.GetTiming().duration = FADE_SECONDS;

            // UIRoot keeps handles only; the parts belong to the tree under the root and go when
            // its object is destroyed.
            uiRoot.SetParts(&canvas, &scaler, &camera);
            uiRoot.SetParticleParents(&particlesForeground.GetTransform(),
                                      &particlesBackground.GetTransform());
            uiRoot.SetFades(&fadeOut, &fadeIn);
            return root;
        });
}

}  // namespace ui
