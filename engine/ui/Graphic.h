// Base of everything a canvas draws: a colour, the raycast-target flag and the mesh it hands to
// the renderer. Graphics are hit by the graphic raycaster when they are raycast targets, enabled
// and active, on a visible canvas and under groups that block raycasts. `OnPopulateMesh` is the
// mesh-fill hook: a subclass may call the base and then read or change the vertices.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // A second colour the controls' transitions set (pressed, disabled...), kept apart from the
    // authored colour so neither overwrites the other; the graphic is drawn in colour x tint.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    Color DrawColor() const { return color_ * tint_; }
    // Drawn alpha times the alpha of the canvas groups above.
    float EffectiveAlpha() const;
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    RectTransform& GetRectTransform() const;
    // The nearest canvas at or above this object, or null.
    Canvas* GetCanvas() const;

    // Whether a screen point inside the rectangle hits the graphic's shape; the raycaster tests
    // the rectangle first. The default shape is the whole rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Builds the mesh now (the renderer calls this when it draws).
    UIMesh GenerateMesh() const;

protected:
    Graphic();
    virtual void OnPopulateMesh(UIMesh& mesh) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
