// The engine's sample scene, run by the executable until the game's boot scene exists: an
// orthographic camera over a large generated picture (drag to pan, pinch or wheel to zoom), a
// few pets that answer a tap with a particle burst and a sound, and a canvas with a title text
// and a button that opens a small popup through the UI manager of a scope of its own (UI root,
// asset manager, UI manager). `Build` puts it into the active scene and returns the parts tests
// and the shell look at.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class AudioManager;
class Button;
class Camera;
class GameObject;
class Image;
class LifetimeScope;
class SpriteRenderer;
class Text;
class Texture2D;
}  // namespace engine

namespace game {

struct SampleScene {
    static constexpr const char* PopSound = "Sample/Pop";
    static constexpr engine::Color ButtonColor{0.95f, 0.55f, 0.15f, 1.0f};

    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Texture2D> picture;
    std::vector<engine::SpriteRenderer*> pets;
    engine::Text* title = nullptr;
    engine::Image* titleBar = nullptr;
    engine::Image* button = nullptr;
    engine::Button* openButton = nullptr;
    engine::LifetimeScope* uiScope = nullptr;
    int found = 0;

    // `audio` may be null (no sounds). The scene object must outlive the built objects.
    // Initializes the asset system from the repository's content folder when nothing did before.
    void Build(engine::AudioManager* audio);
    // The welcome popup is open and its show animation has ended.
    bool PopupShown() const;
    // Registers the generated pop sound with the audio manager.
    static void RegisterSounds(engine::AudioManager& audio);
};

}  // namespace game
