// Conversions between saved plain structures and the engine's math types, field by field.
#pragma once

#include "engine/core/Vector3.h"
#include "framework/save/Vector3Data.h"

namespace framework {

class EngineDataExtensions {
public:
    static engine::Vector3 ToVector3(const Vector3Data& data) { return {data.x, data.y, data.z}; }
    static Vector3Data ToVector3Data(const engine::Vector3& vector) { return {vector.x, vector.y, vector.z}; }
};

}  // namespace framework
