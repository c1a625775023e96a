// A data asset whose name is a scene-object id. Code and IdComponents refer to the same asset, so an
// id is typed once, by naming the asset.
#pragma once

#include <string>

#include "engine/assets/ContentObject.h"
#include "engine/base/TypeName.h"

namespace framework {

class IdAsset : public engine::ContentObject {
    ENGINE_TYPE_NAME(IdAsset)
public:
    const std::string& Id() const { return Name(); }
};

}  // namespace framework
