// Masks the UI under this element with the shape of the graphic on the same object (drawn into
// the stencil); for hits the children are limited to that graphic's shape. `ShowMaskGraphic`
// decides whether the mask's own graphic is drawn too.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Mask : public Behaviour {
public:
    Mask();
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
