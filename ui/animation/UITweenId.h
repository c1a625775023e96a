// The id under which a tween animation's tweens are stopped and rewound. It is worked out at first
// use and kept for the life of the component, whatever the object is called later: a random GUID
// when no id is authored, else the object's name, "_", the authored id and "#" with a number of
// its own. The number keeps two copies of one template (list cells, widgets) from stopping and
// rewinding each other's tweens while the readable part still tells whose tween it is.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace ui {

class UITweenId {
public:
    const std::string& Authored() const { return tweenId_; }
    void SetAuthored(std::string id) { tweenId_ = std::move(id); }

    const std::string& Resolve(const engine::Component& owner);

private:
    std::string tweenId_;
    std::string internalId_;
};

}  // namespace ui
