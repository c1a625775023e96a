/*
 * Builds, combines, applies and inverts 4x4 transforms. The builders start from the identity and
 * overwrite just the cells they need, so their bottom row stays 0, 0, 0, 1 and the cheaper affine
 * methods apply to what they return. Cells are reached by row and column through operator(), which
 * keeps the formulas independent of the storage order. Inverse and Determinant draw on one set of
 * 2x2 sub-determinants computed up front.
 */
#include "engine/core/Matrix4x4.h"

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r = Identity();
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

// Expects a unit quaternion, since nothing here normalises it; another length would add scale or
// shear. A quarter turn about z has z = w = 0.7071, so zz and wz are 0.5: cell (0, 0) becomes 0,
// (0, 1) becomes -1 and (1, 0) becomes 1, which sends (1, 0, 0) to (0, 1, 0).
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = Identity();
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r = Identity();
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Gives the same matrix as Translate * Rotate * Scale without the two full products. With no
// rotation, scale (2, 1, 1) and translation (5, 0, 0), the point (1, 0, 0) lands on x = 1 * 2 + 5
// = 7.
Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling by column applies the scale before the rotation; scaling by row would apply it
        // after.
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = translation.x;
    r(1, 3) = translation.y;
    r(2, 3) = translation.z;
    return r;
}

Vector4 Matrix4x4::GetColumn(int c) const {
    return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)};
}
Vector4 Matrix4x4::GetRow(int r) const {
    return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)};
}

// Replaces the bottom cell too, so the first three columns need w = 0 and the last one w = 1 if
// the matrix is to stay affine.
void Matrix4x4::SetColumn(int c, Vector4 v) {
    (*this)(0, c) = v.x;
    (*this)(1, c) = v.y;
    (*this)(2, c) = v.z;
    (*this)(3, c) = v.w;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Sums go into a separate result, so both operands stay intact while they are
                // still being read.
                sum += (*this)(row, k) * o(k, col);
            }
            r(row, col) = sum;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // A w of 0 has no finite point, so the coordinates are returned undivided. Otherwise (4, 6, 8)
    // with w = 2 becomes (2, 3, 4).
    float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
    return {r.x * w, r.y * w, r.z * w};
}

// Ignores the bottom row, so it agrees with MultiplyPoint only while that row is 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out column 3, as if w were 0, so moving the object does not change its directions. The
// result keeps any scale and is not normalised.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) = (*this)(col, row);
        }
    }
    return r;
}

namespace {

// Cofactor expansion over 2x2 sub-determinants, shared by Determinant and Inverse.
struct Cofactors {
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. The digit names the
    // column pair: 0 is (0, 1), 1 is (0, 2), 2 is (0, 3), 3 is (1, 2), 4 is (1, 3), 5 is (2, 3).
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
    explicit Cofactors(const Matrix4x4& a) {
        s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
        s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
        s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
        s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
        s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
        s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
        c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
        c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
        c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
        c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
        c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
        c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    }
    // Each s meets the c of the two columns it leaves out, so the digits add up to 5. For a scale
    // of (2, 3, 4) only s0 = 6 and c5 = 4 are non-zero, giving 24.
    float Det() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

float Matrix4x4::Determinant() const {
    return Cofactors(*this).Det();
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    Cofactors f(a);
    float det = f.Det();
    // Only an exact zero counts as singular; a tiny determinant still goes on to the division and
    // yields very large cells.
    if (det == 0.0f) {
        return Zero();
    }
    float inv = 1.0f / det;
    Matrix4x4 b;
    // Each cell is the signed cofactor of the mirrored cell in the source, divided by the
    // determinant. Columns 0 and 1 therefore use the c values and columns 2 and 3 the s values.
    // For a scale of (2, 3, 4) this cell is 3 * 4 / 24 = 0.5.
    b(0, 0) = (a(1, 1) * f.c5 - a(1, 2) * f.c4 + a(1, 3) * f.c3) * inv;
    b(0, 1) = (-a(0, 1) * f.c5 + a(0, 2) * f.c4 - a(0, 3) * f.c3) * inv;
    b(0, 2) = (a(3, 1) * f.s5 - a(3, 2) * f.s4 + a(3, 3) * f.s3) * inv;
    b(0, 3) = (-a(2, 1) * f.s5 + a(2, 2) * f.s4 - a(2, 3) * f.s3) * inv;
    b(1, 0) = (-a(1, 0) * f.c5 + a(1, 2) * f.c2 - a(1, 3) * f.c1) * inv;
    b(1, 1) = (a(0, 0) * f.c5 - a(0, 2) * f.c2 + a(0, 3) * f.c1) * inv;
    b(1, 2) = (-a(3, 0) * f.s5 + a(3, 2) * f.s2 - a(3, 3) * f.s1) * inv;
    b(1, 3) = (a(2, 0) * f.s5 - a(2, 2) * f.s2 + a(2, 3) * f.s1) * inv;
    b(2, 0) = (a(1, 0) * f.c4 - a(1, 1) * f.c2 + a(1, 3) * f.c0) * inv;
    b(2, 1) = (-a(0, 0) * f.c4 + a(0, 1) * f.c2 - a(0, 3) * f.c0) * inv;
    b(2, 2) = (a(3, 0) * f.s4 - a(3, 1) * f.s2 + a(3, 3) * f.s0) * inv;
    b(2, 3) = (-a(2, 0) * f.s4 + a(2, 1) * f.s2 - a(2, 3) * f.s0) * inv;
    b(3, 0) = (-a(1, 0) * f.c3 + a(1, 1) * f.c1 - a(1, 2) * f.c0) * inv;
    b(3, 1) = (a(0, 0) * f.c3 - a(0, 1) * f.c1 + a(0, 2) * f.c0) * inv;
    b(3, 2) = (-a(3, 0) * f.s3 + a(3, 1) * f.s1 - a(3, 2) * f.s0) * inv;
    b(3, 3) = (a(2, 0) * f.s3 - a(2, 1) * f.s1 + a(2, 2) * f.s0) * inv;
    return b;
}

}  // namespace engine
