// The ready-made event binders: each passes the values of one named observable of its type (two
// for `IntIntEventBinder`) to its authored event.
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"
#include "ui/binding/BindingValues.h"
#include "ui/binding/EventPropertyBinder.h"
#include "ui/binding/EventPropertyBinder2.h"

namespace ui {

class BoolEventBinder final : public EventPropertyBinder<bool> {
    ENGINE_TYPE_NAME(BoolEventBinder)
};
class IntEventBinder final : public EventPropertyBinder<int> {
    ENGINE_TYPE_NAME(IntEventBinder)
};
class FloatEventBinder final : public EventPropertyBinder<float> {
    ENGINE_TYPE_NAME(FloatEventBinder)
};
class StringEventBinder final : public EventPropertyBinder<std::string> {
    ENGINE_TYPE_NAME(StringEventBinder)
};
class SpriteEventBinder final : public EventPropertyBinder<SpriteValue> {
    ENGINE_TYPE_NAME(SpriteEventBinder)
};
class VornVector2IntBinder final : public EventPropertyBinder<engine::Vector2Int> {
    ENGINE_TYPE_NAME(VornVector2IntBinder)
};
class VornVector3Binder final : public EventPropertyBinder<engine::Vector3> {
    ENGINE_TYPE_NAME(VornVector3Binder)
};
class IntIntEventBinder final : public EventPropertyBinder2<int, int> {
    ENGINE_TYPE_NAME(IntIntEventBinder)
};

}  // namespace ui
