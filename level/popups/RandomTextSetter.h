// Gives the text on its object one of its authored texts, drawn uniformly when the component
// starts. With no texts, or no text on the object, the text stays as authored.
#pragma once

#include <string>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"

namespace level {

class RandomTextSetter : public engine::Behaviour {
    ENGINE_TYPE_NAME(RandomTextSetter)
public:
    std::vector<std::string> texts;

protected:
    void Start() override;
};

}  // namespace level
