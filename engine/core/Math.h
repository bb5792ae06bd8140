/*
 * Supplies plain numeric types that are copied by value, with their short arithmetic inline.
 * Defaults are usable as they stand: vectors are zero, a colour is opaque white, a box is inverted
 * so that points can grow it, and a matrix is the identity. A Vec2 converts to a Vec3 implicitly,
 * and xy() goes back. The longer matrix work is defined in Math.cpp.
 */
#pragma once
// Small value types of the engine: vectors, boxes, colours and the affine matrix of transforms.
#include <cmath>

struct Vec2
{
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison of each component, with no tolerance for rounding.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// An axis-aligned box; empty until a point is added.
struct Box2
{
    // Inverted limits let the first Add set both corners: adding (2, 3) gives min = max = (2, 3),
    // which has size 0 but no longer counts as empty.
    Vec2 min{1e30f, 1e30f};
    Vec2 max{-1e30f, -1e30f};

    bool Empty() const { return min.x > max.x || min.y > max.y; }
    // Check Empty first: an untouched box yields about -2e30 on each axis.
    Vec2 Size() const { return max - min; }
    Vec2 HalfSize() const { return (max - min) * 0.5f; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    void Add(Vec2 p)
    {
        // fmin and fmax return the other operand when one is NaN, so a NaN coordinate leaves that
        // limit as it was.
        min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y)};
        max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y)};
    }
    void Add(const Box2& other)
    {
        // The inverted corners of an empty box would otherwise stretch this one to ±1e30.
        if (!other.Empty())
        {
            Add(other.min);
            Add(other.max);
        }
    }
};

struct Vec3
{
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped: from 2 to 6, t = 0.5 gives 4 and t = 1.5 gives 8.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Color
{
    // White is neutral for operator*, so multiplying by a default colour changes nothing.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color FromBytes(int r, int g, int b, int a = 255)
    {
        // Maps 0..255 to 0..1, so 51 becomes 0.2; values outside that range are not clamped.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color p, Color q, float t)
    {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Column-major 4 x 4 affine matrix: m[column][row].
struct Mat4
{
    // TRS and Inverse depend on this identity, since they leave the bottom row alone.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    // Translation, then rotation (Euler degrees, applied z, x, y as scene editors do), then scale.
    static Mat4 TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    // Ignores the translation, unlike MultiplyPoint, so it suits directions and offsets.
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
};
