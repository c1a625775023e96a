/*
 * Builds the quads of an image in one of three ways. Sliced and tiled sprites with a border go to
 * PopulateBordered, which emits the frame pieces and then the centre, stretched or repeated.
 * Horizontal and vertical fills emit one quad cut to the filled part. Everything else uses the
 * mesh of the base Graphic. Positions come from the element's rectangle, while sprite coordinates
 * stay within 0..1.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A tiny sprite over a huge rectangle grows its tiles rather than the mesh.
constexpr double kMaxTiles = 10000.0;

// An axis-aligned quad from (x0, y0) to (x1, y1) with its sprite coordinates; empty ones are left out.
void AddBox(UIMesh& mesh, Color color, Vector2 p0, Vector2 p1, Vector2 t0, Vector2 t1) {
    // Collapsed pieces are normal here: a border of 0 on one side gives boxes without width or
    // height.
    if (p1.x - p0.x <= 0.0f || p1.y - p0.y <= 0.0f) {
        return;
    }
    UIVertex v[4];
    const Vector2 pos[4] = {{p0.x, p0.y}, {p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}};
    const Vector2 uv[4] = {{t0.x, t0.y}, {t0.x, t1.y}, {t1.x, t1.y}, {t1.x, t0.y}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = Vector3{pos[i].x, pos[i].y, 0.0f};
        v[i].color = color;
        v[i].uv0 = uv[i];
    }
    mesh.AddQuad(v);
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::OnPopulateMesh(UIMesh& mesh) const {
    // The size check matters because PopulateBordered divides by the sprite's width and height.
    if ((type_ == Type::Sliced || type_ == Type::Tiled) && sprite_ && sprite_->HasBorder() &&
        sprite_->rect.width > 0 && sprite_->rect.height > 0) {
        PopulateBordered(mesh);
        return;
    }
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
    // The references pick the axis to cut, so the code below serves both directions. Horizontal
    // with amount 0.3 and origin 0 spans u from 0 to 0.3; with another origin it spans 0.7 to 1.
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
        // The sprite coordinate doubles as the fraction of the rectangle, so the fill reveals the
        // sprite without squeezing it.
        v[i].position = Vector3{r.x + uv[i].x * r.width, r.y + uv[i].y * r.height, 0.0f};
        v[i].color = DrawColor();
        v[i].uv0 = uv[i];
    }
    mesh.AddQuad(v);
}

void Image::PopulateBordered(UIMesh& mesh) const {
    const Sprite& sprite = *sprite_;
    const Rect r = GetRectTransform().GetRect();
    const float width = std::max(r.width, 0.0f);
    const float height = std::max(r.height, 0.0f);
    Canvas* canvas = GetCanvas();
    const float reference = canvas != nullptr ? canvas->RootCanvas().ReferencePixelsPerUnit() : 100.0f;
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    // A reference of 100 over a sprite of 50 pixels per unit gives 2, so a border of 10 pixels is
    // drawn 20 units wide.
    const float scale = reference / ppu;  // canvas units per sprite pixel

    float left = sprite.border.x * scale;
    float bottom = sprite.border.y * scale;
    float right = sprite.border.z * scale;
    float top = sprite.border.w * scale;
    // A rectangle smaller than its borders shares it out between them in their proportion.
    if (left + right > width) {
        // Borders of 20 and 40 in a width of 30 get k = 0.5 and become 10 and 20. The width is at
        // least 0, so the sum exceeding it is positive and the division is defined.
        const float k = width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > height) {
        const float k = height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + width - right, r.x + width};
    const float ys[4] = {r.y, r.y + bottom, r.y + height - top, r.y + height};
    const float sw = sprite.rect.width;
    const float sh = sprite.rect.height;
    // These come from the unscaled border, so a shrunken border still shows its whole part of the
    // sprite.
    const float us[4] = {0.0f, sprite.border.x / sw, 1.0f - sprite.border.z / sw, 1.0f};
    const float vs[4] = {0.0f, sprite.border.y / sh, 1.0f - sprite.border.w / sh, 1.0f};
    const Color color = DrawColor();

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The centre is left to the code below, since it can be omitted, stretched or tiled.
            if (row == 1 && column == 1) {
                continue;
            }
            AddBox(mesh, color, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                   {us[column + 1], vs[row + 1]});
        }
    }
    if (!fillCenter_) {
        return;
    }
    if (type_ == Type::Sliced) {
        AddBox(mesh, color, {xs[1], ys[1]}, {xs[2], ys[2]}, {us[1], vs[1]}, {us[2], vs[2]});
        return;
    }

    const float centreWidth = xs[2] - xs[1];
    const float centreHeight = ys[2] - ys[1];
    if (centreWidth <= 0.0f || centreHeight <= 0.0f) {
        return;
    }
    // Borders that meet leave no centre to repeat: that axis stretches.
    float tileWidth = (sw - sprite.border.x - sprite.border.z) * scale;
    float tileHeight = (sh - sprite.border.y - sprite.border.w) * scale;
    // Written as a negation so that NaN also falls back to stretching.
    if (!(tileWidth > 0.0f)) {
        tileWidth = centreWidth;
    }
    if (!(tileHeight > 0.0f)) {
        tileHeight = centreHeight;
    }
    // Counted in double because a tiny tile could give a count too large for int; the conversion
    // waits until the limit holds.
    double columns = std::ceil(static_cast<double>(centreWidth) / tileWidth);
    double rows = std::ceil(static_cast<double>(centreHeight) / tileHeight);
    // Doubling both sides keeps the tile's proportions: 200 by 200 tiles become 100 by 100, which
    // is exactly the limit and ends the loop.
    while (columns * rows > kMaxTiles) {
        tileWidth *= 2.0f;
        tileHeight *= 2.0f;
        columns = std::ceil(static_cast<double>(centreWidth) / tileWidth);
        rows = std::ceil(static_cast<double>(centreHeight) / tileHeight);
    }
    const int columnCount = static_cast<int>(columns);
    const int rowCount = static_cast<int>(rows);
    for (int row = 0; row < rowCount; ++row) {
        const float y0 = ys[1] + static_cast<float>(row) * tileHeight;
        const float y1 = std::min(y0 + tileHeight, ys[2]);
        // A tile cut by the edge shows only the matching part of the sprite. A centre 250 wide
        // with tiles of 100 has 3 columns, the last 50 wide and ending halfway through the
        // centre's u range.
        const float v1 = vs[1] + (vs[2] - vs[1]) * (y1 - y0) / tileHeight;
        for (int column = 0; column < columnCount; ++column) {
            const float x0 = xs[1] + static_cast<float>(column) * tileWidth;
            const float x1 = std::min(x0 + tileWidth, xs[2]);
            const float u1 = us[1] + (us[2] - us[1]) * (x1 - x0) / tileWidth;
            AddBox(mesh, color, {x0, y0}, {x1, y1}, {us[1], vs[1]}, {u1, v1});
        }
    }
}

}  // namespace engine
