/*
 * Builds the matrices and vectors of the row-vector convention and applies them, with translation
 * held in row 3. The builders fill in an identity or zero matrix, the matrix product chains them
 * from left to right, and Transform does the row-by-matrix sum on which TransformCoord and
 * TransformNormal rest. Project and Unproject form a pair: both multiply world, view and
 * projection in that order, and the second undoes the viewport mapping of the first. Results
 * depend on the arguments alone, so no state is shared between calls.
 */
#include "platform/Math.h"

#include <cmath>

namespace platform {

Matrix Matrix::Identity()
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0f;
    return r;
}

Vec3 operator+(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(const Vec3& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const Vec3& v)
{
    return std::sqrt(Dot(v, v));
}

Vec3 Normalize(const Vec3& v)
{
    float len = Length(v);
    if (len == 0.0f) return {};
    return v * (1.0f / len);
}

Matrix operator*(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

Matrix MatrixMultiply(const Matrix& a, const Matrix& b)
{
    return a * b;
}

Matrix MatrixTranslation(float x, float y, float z)
{
    Matrix r = Matrix::Identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix MatrixScaling(float x, float y, float z)
{
    Matrix r = Matrix::Identity();
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

// Positive angles turn +z towards +x: at a quarter turn, (0, 0, 1) picks out row 2, which is then
// (1, 0, 0).
Matrix MatrixRotationY(float radians)
{
    Matrix r = Matrix::Identity();
    float c = std::cos(radians), s = std::sin(radians);
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

// The camera axes go into the columns, not the rows, because a view matrix is the inverse of the
// camera's placement and a rotation's inverse is its transpose. Row 3 then moves the eye to the
// origin. If eye equals at, or up gives a zero cross product with the view direction, Normalize
// returns zero and the matrix is singular.
Matrix MatrixLookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up)
{
    Vec3 zAxis = Normalize(at - eye);
    Vec3 xAxis = Normalize(Cross(up, zAxis));
    // This needs no Normalize: the cross product of two perpendicular unit vectors already has
    // length 1.
    Vec3 yAxis = Cross(zAxis, xAxis);
    Matrix r = Matrix::Identity();
    r.m[0][0] = xAxis.x;
    r.m[0][1] = yAxis.x;
    r.m[0][2] = zAxis.x;
    r.m[1][0] = xAxis.y;
    r.m[1][1] = yAxis.y;
    r.m[1][2] = zAxis.y;
    r.m[2][0] = xAxis.z;
    r.m[2][1] = yAxis.z;
    r.m[2][2] = zAxis.z;
    r.m[3][0] = -Dot(xAxis, eye);
    r.m[3][1] = -Dot(yAxis, eye);
    r.m[3][2] = -Dot(zAxis, eye);
    return r;
}

// Maps zNear to depth 0 and zFar to 1 after the divide by w. With planes 1 and 101, m[2][2] is
// 1.01 and m[3][2] is -1.01, so z = 101 gives (102.01 - 1.01) / 101 = 1. The planes must differ
// and aspect must not be zero.
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar)
{
    Matrix r;
    float yScale = 1.0f / std::tan(fovY / 2.0f);
    float xScale = yScale / aspect;
    r.m[0][0] = xScale;
    r.m[1][1] = yScale;
    r.m[2][2] = zFar / (zFar - zNear);
    // Copies the view-space z into w, which is what makes the later divide shrink distant points.
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zNear * zFar / (zFar - zNear);
    return r;
}

Matrix MatrixTranspose(const Matrix& m)
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m.m[j][i];
    return r;
}

// Reduces the left half of a 4x8 table to the identity, and the same row steps turn the right half
// into the inverse. The source is copied before out is written, so both may be the same matrix.
bool MatrixInverse(const Matrix& src, Matrix* out)
{
    // Gauss-Jordan elimination with partial pivoting, in double for headroom.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = src.m[i][j];
            a[i][j + 4] = (i == j) ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        // The limit is absolute, so a matrix that scales one axis by 1e-13 also counts as
        // singular.
        if (std::fabs(a[pivot][col]) < 1e-12) {
            *out = Matrix::Identity();
            return false;
        }
        if (pivot != col)
            for (int j = 0; j < 8; ++j)
                std::swap(a[col][j], a[pivot][j]);
        double inv = 1.0 / a[col][col];
        for (int j = 0; j < 8; ++j)
            a[col][j] *= inv;
        // Clears the column above the pivot as well as below it, so no back substitution is needed
        // afterwards.
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            double f = a[row][col];
            if (f == 0.0) continue;
            for (int j = 0; j < 8; ++j)
                a[row][j] -= f * a[col][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out->m[i][j] = static_cast<float>(a[i][j + 4]);
    return true;
}

namespace {

Matrix Translation2D(const Vec2& t)
{
    return MatrixTranslation(t.x, t.y, 0.0f);
}

// Turns +x towards +y, which looks clockwise where y points down the screen.
Matrix RotationZ(float radians)
{
    Matrix r = Matrix::Identity();
    float c = std::cos(radians), s = std::sin(radians);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

} // namespace

Matrix MatrixTransformation2D(const Vec2* scalingCentre, float scalingRotation, const Vec2* scaling,
                              const Vec2* rotationCentre, float rotation, const Vec2* translation)
{
    Vec2 sc = scalingCentre ? *scalingCentre : Vec2{};
    Vec2 s = scaling ? *scaling : Vec2{1.0f, 1.0f};
    Vec2 rc = rotationCentre ? *rotationCentre : Vec2{};
    Vec2 t = translation ? *translation : Vec2{};

    Matrix toScaleCentre = Translation2D({-sc.x, -sc.y});
    Matrix fromScaleCentre = Translation2D(sc);
    Matrix scaleAxis = RotationZ(scalingRotation);
    Matrix scaleAxisInverse = RotationZ(-scalingRotation);
    Matrix scale = MatrixScaling(s.x, s.y, 1.0f);
    Matrix toRotationCentre = Translation2D({-rc.x, -rc.y});
    Matrix fromRotationCentre = Translation2D(rc);
    Matrix rotate = RotationZ(rotation);

    // Factors apply from left to right. Scaling by 2 about (10, 0) takes (12, 0) to (2, 0), then
    // (4, 0), then (14, 0). The inverse axis rotation lines the scaling axis up with x first, and
    // scaleAxis turns it back.
    return toScaleCentre * scaleAxisInverse * scale * scaleAxis * fromScaleCentre * toRotationCentre * rotate *
           fromRotationCentre * Translation2D(t);
}

Vec4 Transform(const Vec4& v, const Matrix& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
            v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3]};
}

Vec3 TransformCoord(const Vec3& v, const Matrix& m)
{
    Vec4 r = Transform({v.x, v.y, v.z, 1.0f}, m);
    // Such a point has no finite projection, so it is returned undivided.
    if (r.w == 0.0f) return {r.x, r.y, r.z};
    float inv = 1.0f / r.w;
    return {r.x * inv, r.y * inv, r.z * inv};
}

Vec3 TransformNormal(const Vec3& v, const Matrix& m)
{
    Vec4 r = Transform({v.x, v.y, v.z, 0.0f}, m);
    return {r.x, r.y, r.z};
}

Vec3 Project(const Vec3& v, const Viewport& vp, const Matrix& projection, const Matrix& view, const Matrix& world)
{
    Vec3 ndc = TransformCoord(v, world * view * projection);
    // Device coordinates run from -1 to 1, so x = 0 lands at pixel 512 of a 1024-wide viewport at
    // 0. The sign of y flips because screen rows count downwards.
    return {static_cast<float>(vp.x) + (1.0f + ndc.x) * static_cast<float>(vp.width) / 2.0f,
            static_cast<float>(vp.y) + (1.0f - ndc.y) * static_cast<float>(vp.height) / 2.0f,
            vp.minZ + ndc.z * (vp.maxZ - vp.minZ)};
}

// The viewport needs a non-zero size and different minZ and maxZ, since all three are divisors
// here. For a singular product the inverse is the identity, and the device coordinates come back
// unchanged.
Vec3 Unproject(const Vec3& v, const Viewport& vp, const Matrix& projection, const Matrix& view, const Matrix& world)
{
    Matrix inverse;
    MatrixInverse(world * view * projection, &inverse);
    Vec3 ndc{2.0f * (v.x - static_cast<float>(vp.x)) / static_cast<float>(vp.width) - 1.0f,
             1.0f - 2.0f * (v.y - static_cast<float>(vp.y)) / static_cast<float>(vp.height),
             (v.z - vp.minZ) / (vp.maxZ - vp.minZ)};
    return TransformCoord(ndc, inverse);
}

Plane PlaneFromPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3)
{
    Vec3 n = Normalize(Cross(p2 - p1, p3 - p1));
    // Choosing d this way makes p1 satisfy the plane equation. A zero cross product gives an
    // all-zero plane, which PlaneIntersectLine then reports as parallel.
    return {n.x, n.y, n.z, -Dot(n, p1)};
}

bool PlaneIntersectLine(const Plane& plane, const Vec3& p1, const Vec3& p2, Vec3* out)
{
    Vec3 n{plane.a, plane.b, plane.c};
    Vec3 direction = p2 - p1;
    float denominator = Dot(n, direction);
    if (denominator == 0.0f) return false;
    // Solves the plane equation for p1 + t * direction. For the plane z = 0 and a line from z = 4
    // to z = 2, t is -4 / -2 = 2, beyond p2, because t is not limited to the segment.
    float t = -(Dot(n, p1) + plane.d) / denominator;
    *out = p1 + direction * t;
    return true;
}

} // namespace platform
