// The space a transform animation moves in, and reading and writing a position in it.
#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace ui {

enum class PositionType { Local = 0, World = 1 };

inline engine::Vector3 ReadPosition(const engine::Transform& transform, PositionType type) {
    return type == PositionType::World ? transform.Position() : transform.LocalPosition();
}

inline void WritePosition(engine::Transform& transform, PositionType type, engine::Vector3 value) {
    if (type == PositionType::World) {
        transform.SetPosition(value);
    } else {
        transform.SetLocalPosition(value);
    }
}

}  // namespace ui
