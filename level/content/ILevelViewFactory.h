// The one level instance of the game scope: the instance of the level's template, with the
// picture and the hidden-item views, handed out to boosters and tutorials.
#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace level {

class ILevelViewFactory {
public:
    ENGINE_TYPE_NAME(ILevelViewFactory)
    virtual ~ILevelViewFactory() = default;

    virtual engine::Task<engine::Ref<engine::GameObject>> CreateLevelViewAsync(
        const std::string& levelId) = 0;
    virtual void ReleaseCurrentLevelView() = 0;
    // Null before the first load and after a release.
    virtual engine::Ref<engine::GameObject> GetViewInstance() const = 0;
};

}  // namespace level
