// A UI image that fills the second texture-coordinate set for its material: the vertex position
// over the longer side of the rectangle (times `uvScale`), centred on the pivot, plus two custom
// floats on every vertex. Changing the floats shows at the next rebuild of the mesh.
#pragma once

#include <algorithm>

#include "engine/base/TypeName.h"
#include "engine/ui/Image.h"

namespace ui {

class ImageUV2 : public engine::Image {
    ENGINE_TYPE_NAME(ImageUV2)

public:
    float CustomFloatZ() const { return customUV1FloatZ_; }
    void SetCustomFloatZ(float value) { customUV1FloatZ_ = value; }
    float CustomFloatW() const { return customUV1FloatW_; }
    void SetCustomFloatW(float value) { customUV1FloatW_ = std::clamp(value, 0.0f, 1.0f); }
    float UvScale() const { return uvScale_; }
    void SetUvScale(float value) { uvScale_ = value; }

protected:
    void OnPopulateMesh(engine::UIMesh& mesh) const override;

private:
    float customUV1FloatZ_ = 0.0f;
    float customUV1FloatW_ = 0.5f;
    float uvScale_ = 1.0f;
};

}  // namespace ui
