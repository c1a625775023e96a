// Clips the UI under it to this element's rectangle: outside it nothing below is drawn or hit.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    RectMask2D();
};

}  // namespace engine
