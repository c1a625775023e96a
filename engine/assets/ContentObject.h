// Base of every object the asset system loads: data assets, sprites, textures, raw clips and fonts,
// object templates. Loaded objects are shared: every load of one key gets the same object until
// the last reference is released. The name is the asset's own name from the catalog, which by
// convention is the id that game code looks the object up by.
#pragma once

#include <string>

namespace engine {

class ContentObject {
public:
    virtual ~ContentObject() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Called once a data asset's fields are read, with its name already set: the place to derive
    // values and to check authored content. Throwing fails the load.
    virtual void OnAfterLoad() {}

private:
    std::string name_;
};

}  // namespace engine
