// A marker placed on authored widget objects; it has no behaviour.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"

namespace ui {

class UIWidgetRegistrator : public engine::Behaviour {
    ENGINE_TYPE_NAME(UIWidgetRegistrator)
};

}  // namespace ui
