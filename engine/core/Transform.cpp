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

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* parent = Parent();
    localPosition_ = parent != nullptr ? parent->WorldToLocalMatrix().MultiplyPoint3x4(p) : p;
    NotifyPositionWritten();
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* parent = Parent();
    localRotation_ =
        parent != nullptr ? (Quaternion::Inverse(parent->Rotation()) * q).Normalized() : q.Normalized();
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

}  // namespace engine
