/*
 * Gives a drawn element its defaults: the rectangle as hit shape and one quad in the draw colour
 * as mesh. Each GenerateMesh call starts from an empty mesh and lets the virtual fill hook add to
 * it, while canvas, rectangle and group alpha are looked up through the object when asked for.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIMesh::AddQuad(const UIVertex (&corners)[4]) {
    // Indices are offset by the vertices already present: a second quad gets 4, 5, 6, 6, 7, 4. The
    // two triangles share the diagonal from corner 0 to corner 2, so corners must follow the
    // outline.
    auto start = static_cast<std::uint32_t>(vertices.size());
    for (const UIVertex& v : corners) {
        vertices.push_back(v);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) {
        indices.push_back(start + i);
    }
}

Graphic::Graphic() {
    RectTransform::AttachPart(*this, &RectTransform::Parts::graphic);
}

float Graphic::EffectiveAlpha() const {
    return DrawColor().a * CanvasGroup::CombinedAlpha(GetGameObject());
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>(true);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return GetRectTransform().ContainsWorldPoint(screenPoint);
}

UIMesh Graphic::GenerateMesh() const {
    UIMesh mesh;
    OnPopulateMesh(mesh);
    return mesh;
}

void Graphic::OnPopulateMesh(UIMesh& mesh) const {
    Rect r = GetRectTransform().GetRect();
    UIVertex v[4];
    // Positions and texture coordinates pair up by index, so both arrays must keep the same corner
    // order.
    const Vector2 pos[4] = {
        {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = Vector3{pos[i].x, pos[i].y, 0.0f};
        v[i].color = DrawColor();
        v[i].uv0 = uv[i];
    }
    mesh.AddQuad(v);
}

}  // namespace engine
