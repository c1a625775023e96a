#include "framework/util/TransformExtensions.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace framework {

void TransformExtensions::SetPositionX(engine::Transform& transform, float x) {
    engine::Vector3 position = transform.Position();
    position.x = x;
    transform.SetPosition(position);
}

void TransformExtensions::ClearChildren(engine::Transform& transform) {
    while (transform.ChildCount() > 0) {
        const std::size_t before = transform.ChildCount();
        engine::Object::DestroyImmediate(transform.GetChild(0).GetGameObject());
        // A child that refuses to go (its destruction already under way higher up the stack)
        // must not turn this into an endless loop.
        if (transform.ChildCount() >= before) {
            throw engine::InvalidOperationException("Failed to clear children of '" +
                                                    transform.GetGameObject().Name() +
                                                    "': a child could not be destroyed");
        }
    }
}

}  // namespace framework
