// A step of a property binder's converter chain: every value passes through the binder's
// converters in their order, each result feeding the next.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"

namespace ui {

template <class T>
class ValueConverter : public engine::Behaviour {
public:
    virtual T Convert(const T& value) = 0;

protected:
    ValueConverter() = default;
};

}  // namespace ui
