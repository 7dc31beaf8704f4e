#pragma once

#include <cstdint>

// Vectors and matrices in the convention the game's data and cameras use: row vectors
// (v' = v * M, so in A * B the transform A applies first), left-handed coordinates, depth
// in [0, 1], single precision.
namespace platform {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Matrix {
    float m[4][4] = {};
    static Matrix Identity();
    bool operator==(const Matrix&) const = default;
};

// ax + by + cz + d = 0
struct Plane {
    float a = 0, b = 0, c = 0, d = 0;
};

struct Viewport {
    std::uint32_t x = 0, y = 0, width = 1024, height = 768;
    float minZ = 0.0f, maxZ = 1.0f;
    bool operator==(const Viewport&) const = default;
};

Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator*(const Vec3& a, float s);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
float Length(const Vec3& v);
// A zero vector stays zero.
Vec3 Normalize(const Vec3& v);

Matrix operator*(const Matrix& a, const Matrix& b);
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);
Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixScaling(float x, float y, float z);
Matrix MatrixRotationY(float radians);
Matrix MatrixLookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
Matrix MatrixTranspose(const Matrix& m);
// False (and the identity) for a singular matrix.
bool MatrixInverse(const Matrix& m, Matrix* out);
// The 2D sprite transform: scale about a centre with a rotated scaling axis, rotate about a
// centre, translate. Null arguments stand for "none" (no centre, scale 1, no translation).
Matrix MatrixTransformation2D(const Vec2* scalingCentre, float scalingRotation, const Vec2* scaling,
                              const Vec2* rotationCentre, float rotation, const Vec2* translation);

// Transforms (x, y, z, 1) and divides by w.
Vec3 TransformCoord(const Vec3& v, const Matrix& m);
// Transforms (x, y, z, 0): directions and normals.
Vec3 TransformNormal(const Vec3& v, const Matrix& m);
Vec4 Transform(const Vec4& v, const Matrix& m);

// Object space -> screen pixels (x, y) and depth (z in the viewport's range).
Vec3 Project(const Vec3& v, const Viewport& viewport, const Matrix& projection, const Matrix& view,
             const Matrix& world);
// Screen pixels and depth -> object space.
Vec3 Unproject(const Vec3& v, const Viewport& viewport, const Matrix& projection, const Matrix& view,
               const Matrix& world);

// The plane through three points, its normal (p2 - p1) x (p3 - p1) normalised.
Plane PlaneFromPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3);
// Where the infinite line through p1 and p2 meets the plane; false when they are parallel.
bool PlaneIntersectLine(const Plane& plane, const Vec3& p1, const Vec3& p2, Vec3* out);

inline constexpr float kPi = 3.14159265358979323846f;

} // namespace platform
