// An inverted mask: the UI under this element is drawn and hit everywhere except inside a hole
// fitted to another rectangle (the fit target), the way a tutorial darkens the screen around
// the one control it points at. Without a fit target there is no hole.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransform;

class CutoutMask : public Behaviour {
public:
    CutoutMask();
    RectTransform* FitTarget() const { return fitTarget_.Get(); }
    void SetFitTarget(RectTransform* target) { fitTarget_ = target; }
    // Whether a world (for overlay canvases, screen) point lies in the hole.
    bool IsInHole(Vector2 point) const;

private:
    Ref<RectTransform> fitTarget_;
};

}  // namespace engine
