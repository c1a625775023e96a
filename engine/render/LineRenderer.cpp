/*
 * Generates evenly spaced points on a unit circle; a count of zero or less gives none.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

std::vector<Vector3> LineRenderer::CirclePoints(int count) {
    std::vector<Vector3> points;
    for (int k = 0; k < count; ++k) {
        // With count 4 the angles are 0, 90, 180 and 270 degrees; the first point is not repeated.
        float a = static_cast<float>(k) * 2.0f * Mathf::PI / static_cast<float>(count);
        points.push_back({std::sin(a), std::cos(a), 0.0f});
    }
    return points;
}

}  // namespace engine
