// The vertices a graphic hands to the renderer: positions in the element's local space, colour
// and two texture-coordinate channels (the second is free for materials that need extra data).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color color = Color::White();
    Vector2 uv0;
    Vector4 uv1;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Appends a quad from the four corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UIVertex (&corners)[4]);
};

}  // namespace engine
