// The whole-loop tests' run of the game: a `GameRun` with what losing a level and looking at it
// need besides: misses on the level's background until it is lost, the lose popup, and offscreen
// frames sampled at a few pixels.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "level/popups/HealthLeftPopup.h"
#include "level/states/LoseState.h"
#include "tests/game/loop/GameRun.h"

namespace game {

class GameLoopFixture : public GameRun {
protected:
    // One frame drawn offscreen, as RGBA rows from the top.
    std::vector<std::uint8_t> Draw() {
        engine::OffscreenRenderer output{W, H};
        engine::FrameRenderer frame{output};
        frame.AttachToLoop();
        Step();
        return output.ReadPixels();
    }
    static engine::Color At(const std::vector<std::uint8_t>& pixels, float fx, float fyFromTop) {
        const std::size_t i =
            (static_cast<std::size_t>(fyFromTop * H) * W + static_cast<std::size_t>(fx * W)) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
    }
    static float Brightness(engine::Color c) { return c.r + c.g + c.b; }

    // A point on the screen's middle band whose world point no pet covers.
    engine::Vector3 EmptySpot() {
        for (float fy : {0.5f, 0.45f, 0.55f, 0.4f, 0.6f}) {
            for (float fx : {0.5f, 0.3f, 0.7f, 0.2f, 0.8f}) {
                const engine::Vector3 screen{fx * W, fy * H, 0.0f};
                engine::Vector3 world = engine::Camera::Main()->ScreenToWorldPoint(screen);
                bool covered = false;
                for (auto* view : engine::SceneManager::FindObjectsOfType<level::HiddenItemView>()) {
                    world.z = view->GetBounds().center.z;
                    covered = covered || view->GetBounds().Contains(world);
                }
                if (!covered) {
                    return screen;
                }
            }
        }
        return {0.5f * W, 0.5f * H, 0.0f};
    }

    // Misses on empty spots of the level, a costly one every 3 s, until the level is lost;
    // returns the lose popup once it is up, or null.
    level::HealthLeftPopup* LoseByMisses() {
        for (int i = 0; i < 12 && !InState<level::LoseState>(); ++i) {
            TapAt(EmptySpot());
            Wait(200);
        }
        return LosePopupShown();
    }
    // The lose popup once it is up and its opening has settled, or null.
    level::HealthLeftPopup* LosePopupShown() {
        level::HealthLeftPopup* popup = nullptr;
        if (!StepUntil([&] {
                return InState<level::LoseState>() && Get<ui::IUIManager>()->TryGetPopup(popup) &&
                       popup->IsActive() && !popup->IsPlayingHideAnimation();
            })) {
            return nullptr;
        }
        Wait(30);
        return popup;
    }
};

}  // namespace game
