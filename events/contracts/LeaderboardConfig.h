// The tournament settings asset. So far it carries what the found-item effects need of it: the
// distance-field generator of the tournament pets' glow (`DogEffectProcessor`, none when unset).
// The tournament's own settings join it here.
#pragma once

#include <memory>

#include "engine/assets/ContentObject.h"
#include "engine/base/TypeName.h"

namespace level {
class SDFGenerator;
}

namespace events {

class LeaderboardConfig : public engine::ContentObject {
public:
    ENGINE_TYPE_NAME(LeaderboardConfig)
    std::shared_ptr<const level::SDFGenerator> DogEffectProcessor;
};

}  // namespace events
