// Placement of a game object: position, rotation and scale relative to its parent, composed
// through the parents into world placement. Every object has exactly one, part of the object
// itself (`GameObject::GetTransform()`); the hierarchy lives on GameObject and the transform's
// parent and children are its object's. World values are cached: a change of the local values or
// of the parent marks the transform and everything below it stale, and the next read recomputes
// them from the parent's (current) values, so reads cost nothing while nothing moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class RectTransform;

namespace detail {
// Something on the object that keeps its own form of the local position (a UI rectangle keeps
// it as an anchored position): told of every position write and of a reparenting.
class TransformPlacementHook {
public:
    virtual void OnLocalPositionWritten() = 0;
    // Only for a reparenting that kept the local values (not the world position).
    virtual void OnParentChangedKeepingLocal() = 0;

protected:
    ~TransformPlacementHook() = default;
};
}  // namespace detail

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }
    // The parent's transform, or null for a root object.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    Transform& Root() const;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        Assign(localPosition_, p);
        NotifyPositionWritten();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { Assign(localRotation_, q.Normalized()); }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { Assign(localRotation_, Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { Assign(localScale_, s); }

    Vector3 Position() const { return World().position; }
    void SetPosition(Vector3 p);
    Quaternion Rotation() const { return World().rotation; }
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale as the product of the scales up the chain (exact without rotated, skewing parents).
    Vector3 LossyScale() const { return World().lossyScale; }

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    Matrix4x4 LocalToWorldMatrix() const { return World().localToWorld; }
    Matrix4x4 WorldToLocalMatrix() const;

    // Local point -> world point (position, rotation and scale).
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    // Local direction -> world direction (rotation only; length kept).
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    // Local vector -> world vector (rotation and scale).
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return WorldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

    // Changes whenever the world placement is recomputed, so a cache of something derived from it
    // (a collider's world box) can tell whether it is still current.
    std::uint64_t WorldStamp() const { return World().stamp; }
    // Counts the times any transform's world placement went stale; equal counts mean nothing moved.
    static std::uint64_t WorldChangeCount();
    // The same for transforms with a placement hook (the rectangles of a UI) only, so a UI cache
    // holds while world objects move.
    static std::uint64_t HookedWorldChangeCount();

    // At most one hook; null removes it.
    void SetPlacementHook(detail::TransformPlacementHook* hook) { placementHook_ = hook; }
    detail::TransformPlacementHook* PlacementHook() const { return placementHook_; }

private:
    friend class GameObject;
    friend class RectTransform;
    // The layout's own write: the hook's value is the source, so it is not told.
    void SetLocalPositionFromLayout(Vector3 p) { Assign(localPosition_, p); }
    // Writing the value already held keeps the world caches below (a layout pass rewrites every
    // element's position); any other value marks them stale.
    template <class V>
    void Assign(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) != 0) {
            field = value;
            InvalidateWorld();
        }
    }
    void NotifyPositionWritten() {
        if (placementHook_ != nullptr) {
            placementHook_->OnLocalPositionWritten();
        }
    }
    void NotifyParentChangedKeepingLocal() {
        if (placementHook_ != nullptr) {
            placementHook_->OnParentChangedKeepingLocal();
        }
    }

    struct WorldValues {
        Matrix4x4 localToWorld;
        Matrix4x4 worldToLocal;
        Vector3 position;
        Quaternion rotation;
        Vector3 lossyScale;
        std::uint64_t stamp = 0;
    };
    const WorldValues& World() const {
        if (worldDirty_) {
            ComputeWorld();
        }
        return world_;
    }
    void ComputeWorld() const;
    // Marks this transform and everything below it stale. A stale transform has only stale
    // descendants, so the walk stops at the first one already marked.
    void InvalidateWorld() {
        if (!worldDirty_) {
            InvalidateWorldBelow();
        }
    }
    void InvalidateWorldBelow();

    GameObject* owner_;  // the transform is part of its object
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    detail::TransformPlacementHook* placementHook_ = nullptr;
    mutable WorldValues world_;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
};

}  // namespace engine
