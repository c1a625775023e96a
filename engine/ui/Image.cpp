#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::OnPopulateMesh(UIMesh& mesh) const {
    bool straightFill = type_ == Type::Filled &&
                        (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical);
    if (!straightFill) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    if (fillAmount_ <= 0.0f) {
        return;
    }
    Rect r = GetRectTransform().GetRect();
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    bool fromStart = fillOrigin_ == 0;
    float& lo = fillMethod_ == FillMethod::Horizontal ? u0 : v0;
    float& hi = fillMethod_ == FillMethod::Horizontal ? u1 : v1;
    if (fromStart) {
        hi = fillAmount_;
    } else {
        lo = 1.0f - fillAmount_;
    }
    UIVertex v[4];
    const Vector2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = Vector3{r.x + uv[i].x * r.width, r.y + uv[i].y * r.height, 0.0f};
        v[i].color = DrawColor();
        v[i].uv0 = uv[i];
    }
    mesh.AddQuad(v);
}

}  // namespace engine
