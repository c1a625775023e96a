// A UI image: a sprite drawn into the element's rectangle, whole (simple), nine-sliced, tiled,
// or partly filled (fill amount 0..1 along a fill method). The mesh's first UV channel is
// normalized over the sprite's rectangle (0,0 its bottom-left) and the renderer maps it into the
// atlas. Sliced images keep the sprite's border at its pixel size (scaled by the canvas's
// reference pixels per unit over the sprite's) and stretch the edges and the centre; tiled ones
// repeat the centre at its pixel size instead. A sprite without a border draws either as simple.
// The mesh covers the filled part for the straight fill methods and the whole rectangle
// otherwise (radial fills are cut by the renderer from the fill fields).
#pragma once

#include <memory>

#include "engine/assets/AssetTypes.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Which edge or corner the fill starts from (0 = left/bottom for the straight fills).
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    // Whether sliced and tiled images draw their centre (a frame alone without it).
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value) { fillCenter_ = value; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }

protected:
    void OnPopulateMesh(UIMesh& mesh) const override;

private:
    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;

    void PopulateBordered(UIMesh& mesh) const;
};

}  // namespace engine
