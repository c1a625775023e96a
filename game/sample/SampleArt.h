// The sample scene's pictures, drawn in code: a large landscape to pan over, round pets in a few
// colours, and a soft spark for the tap bursts. Every call draws the same pixels.
#pragma once

#include <memory>

#include "engine/core/Color.h"

namespace engine {
class Texture2D;
}

namespace game {

class SampleArt {
public:
    static constexpr int PictureWidth = 512;
    static constexpr int PictureHeight = 1024;
    static constexpr int PetSize = 128;

    static std::shared_ptr<engine::Texture2D> Picture();
    // A round pet with ears and eyes; its body (the centre included) is `body`.
    static std::shared_ptr<engine::Texture2D> Pet(engine::Color body);
    static std::shared_ptr<engine::Texture2D> Spark();
};

}  // namespace game
