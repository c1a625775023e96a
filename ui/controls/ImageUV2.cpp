/*
 * Lets the base image build its mesh, then overwrites uv1 on each vertex.
 */
#include "ui/controls/ImageUV2.h"

#include "engine/ui/RectTransform.h"

namespace ui {

void ImageUV2::OnPopulateMesh(engine::UIMesh& mesh) const {
    Image::OnPopulateMesh(mesh);
    if (mesh.vertices.empty()) {
        return;
    }
    const engine::Rect rect = GetRectTransform().GetRect();
    // A zero side counts as 1, which keeps the division below defined.
    const float width = rect.width != 0.0f ? rect.width : 1.0f;
    const float height = rect.height != 0.0f ? rect.height : 1.0f;
    const float longer = std::max(width, height);
    for (engine::UIVertex& vertex : mesh.vertices) {
        // In a 200 by 100 rectangle at scale 1, position (100, 50) gives (0.5, 0.25).
        vertex.uv1 =
            engine::Vector4{vertex.position.x * uvScale_ / longer, vertex.position.y * uvScale_ / longer,
                            customUV1FloatZ_, customUV1FloatW_};
    }
}

}  // namespace ui
