// 4x4 float matrix for placing points in space. Column vectors: a point p is transformed as M * p,
// so in A * B the transform B applies first. `TRS` builds translate * rotate * scale.
#pragma once

#include <array>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // Column-major storage: element (row, column) lives at m[column * 4 + row].
    std::array<float, 16> m{};

    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        return r;
    }
    static constexpr Matrix4x4 Zero() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);

    constexpr float operator()(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    constexpr float& operator()(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, Vector4 v);
    Vector3 GetPosition() const { return {(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)}; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point: rotation, scale and translation, no projection.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Transform of a direction: rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;

    Matrix4x4 Transpose() const;
    float Determinant() const;
    // The inverse, or the zero matrix when the matrix is singular.
    Matrix4x4 Inverse() const;

    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine
