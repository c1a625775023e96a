/*
 * Computes world placement from local values on demand and caches it. Hierarchy questions go to
 * the owning game object. Invalidation marks a transform and passes down to its children, and a
 * later read recomputes through the parents.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::Parent() const {
    GameObject* parent = owner_->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent != nullptr ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const {
    return owner_->ChildCount();
}

Transform& Transform::GetChild(std::size_t index) const {
    return owner_->GetChild(index).GetTransform();
}

Transform& Transform::Root() const {
    return owner_->Root().GetTransform();
}

namespace {
// Shared by all transforms: the first numbers recomputations, the other two count invalidations,
// the last only for transforms with a placement hook.
std::uint64_t worldStamps = 0;
std::uint64_t worldChanges = 0;
std::uint64_t hookedWorldChanges = 0;
}  // namespace

std::uint64_t Transform::WorldChangeCount() {
    return worldChanges;
}

std::uint64_t Transform::HookedWorldChangeCount() {
    return hookedWorldChanges;
}

void Transform::ComputeWorld() const {
    // The parent's values are read through World(), which brings them up to date first.
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* parent = Parent();
    if (parent != nullptr) {
        const WorldValues& above = parent->World();
        world_.localToWorld = above.localToWorld * local;
        world_.position = above.localToWorld.MultiplyPoint3x4(localPosition_);
        world_.rotation = (above.rotation * localRotation_).Normalized();
        // Multiplied without regard to rotation: a parent scale of (2, 2, 2) and a local one of
        // (3, 1, 1) give (6, 2, 2).
        world_.lossyScale = Vector3::Scale(above.lossyScale, localScale_);
    } else {
        world_.localToWorld = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    world_.stamp = ++worldStamps;
    worldDirty_ = false;
    // The inverse is not computed here, only marked stale, so transforms that never need it don't
    // pay for it.
    inverseDirty_ = true;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    // World() must come before the test, since recomputing is what marks the inverse stale.
    const WorldValues& values = World();
    if (inverseDirty_) {
        world_.worldToLocal = values.localToWorld.Inverse();
        inverseDirty_ = false;
    }
    return world_.worldToLocal;
}

void Transform::InvalidateWorldBelow() {
    worldDirty_ = true;
    ++worldChanges;
    if (placementHook_ != nullptr) {
        ++hookedWorldChanges;
    }
    owner_->children_.ForEach([](GameObject& child) {
        child.transform_.InvalidateWorld();
        return true;
    });
}

void Transform::SetPosition(Vector3 p) {
    const Transform* parent = Parent();
    // Under an unrotated, unscaled parent at (10, 0, 0), world position (12, 0, 0) is stored as
    // (2, 0, 0).
    Assign(localPosition_, parent != nullptr ? parent->WorldToLocalMatrix().MultiplyPoint3x4(p) : p);
    NotifyPositionWritten();
}

void Transform::SetRotation(Quaternion q) {
    const Transform* parent = Parent();
    // Undoes the parent's rotation first: a parent turned 30 degrees about up and a target of 90
    // leave 60 locally.
    Assign(localRotation_,
           parent != nullptr ? (Quaternion::Inverse(parent->Rotation()) * q).Normalized() : q.Normalized());
}

}  // namespace engine
