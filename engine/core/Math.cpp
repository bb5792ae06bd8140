/*
 * Builds, combines, applies and inverts affine transforms stored by column. Vectors stand to the
 * right of a matrix, so in A * B the transform B acts first. Each function starts from the
 * identity that Mat4 holds by default and writes just the elements it needs. Inverse relies on the
 * bottom row being 0 0 0 1.
 */
#include "engine/core/Math.h"

#include <numbers>

namespace
{
Mat4 RotationX(float rad)
{
    // A positive angle turns +y towards +z: at 90 degrees column 1 becomes (0, 0, 1).
    Mat4 r;
    r.m[1][1] = std::cos(rad);
    r.m[1][2] = std::sin(rad);
    r.m[2][1] = -std::sin(rad);
    r.m[2][2] = std::cos(rad);
    return r;
}
Mat4 RotationY(float rad)
{
    // A positive angle turns +z towards +x, hence the minus sign in column 0 and not in column 2.
    Mat4 r;
    r.m[0][0] = std::cos(rad);
    r.m[0][2] = -std::sin(rad);
    r.m[2][0] = std::sin(rad);
    r.m[2][2] = std::cos(rad);
    return r;
}
Mat4 RotationZ(float rad)
{
    Mat4 r;
    r.m[0][0] = std::cos(rad);
    r.m[0][1] = std::sin(rad);
    r.m[1][0] = -std::sin(rad);
    r.m[1][1] = std::cos(rad);
    return r;
}
} // namespace

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s)
{
    constexpr float toRad = std::numbers::pi_v<float> / 180.0f;
    Mat4 r;
    // Most nodes are unrotated; skip the trigonometry for them.
    if (e.x != 0 || e.y != 0 || e.z != 0)
        r = RotationY(e.y * toRad) * RotationX(e.x * toRad) * RotationZ(e.z * toRad);
    // Scaling whole columns equals multiplying by the scale matrix on the right, so scale acts
    // before rotation. With s.x = 2, column 0 doubles and the translation is untouched.
    for (int c = 0; c < 3; ++c)
    {
        float k = c == 0 ? s.x : c == 1 ? s.y : s.z;
        for (int row = 0; row < 3; ++row)
            r.m[c][row] *= k;
    }
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[k][row] * o.m[c][k];
            r.m[c][row] = sum;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const
{
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const
{
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const
{
    // Affine inverse: invert the 3 x 3 part, then the translation.
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Mat4 r;
    // A zero scale on one axis gives det = 0; the result is then the plain identity, without the
    // translation.
    if (det == 0)
        return r;
    const float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[1][0] = -(b * i - c * h) * inv;
    r.m[2][0] = (b * f - c * e) * inv;
    r.m[0][1] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[2][1] = -(a * f - c * d) * inv;
    r.m[0][2] = C * inv;
    r.m[1][2] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // If p' = M p + t, then p = M⁻¹ p' - M⁻¹ t, so the new translation is the negated, inverted
    // old one.
    Vec3 t = r.MultiplyVector({m[3][0], m[3][1], m[3][2]});
    r.m[3][0] = -t.x;
    r.m[3][1] = -t.y;
    r.m[3][2] = -t.z;
    return r;
}
