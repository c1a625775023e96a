// Negates a bool in a property binder's converter chain.
#pragma once

#include "engine/base/TypeName.h"
#include "ui/binding/ValueConverter.h"

namespace ui {

class InverseBoolConverter : public ValueConverter<bool> {
    ENGINE_TYPE_NAME(InverseBoolConverter)

public:
    bool Convert(const bool& value) override { return !value; }
};

}  // namespace ui
