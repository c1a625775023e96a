// A tap that hit no hidden pet and was not let off as free: it costs one health. Carries the
// world point of the background where the tap landed, where the miss mark is shown.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Vector3.h"

namespace level {

class MissClickMsg {
public:
    ENGINE_TYPE_NAME(MissClickMsg)
    explicit MissClickMsg(engine::Vector3 worldPosition) : worldPosition_(worldPosition) {}

    engine::Vector3 WorldPosition() const { return worldPosition_; }

private:
    engine::Vector3 worldPosition_;
};

}  // namespace level
