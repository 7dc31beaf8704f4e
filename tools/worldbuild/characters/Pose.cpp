/*
 * Keeps a rotation and an added translation per bone over a skeleton, and bends limbs of two
 * segments so that their end reaches a target. Vectors are rows, so in a product the left matrix
 * acts first, and a bone's global matrix is its local one times its parent's. SolveLeg and
 * SolveArm both use SolveChain for the upper and lower bones and then set the end bone themselves.
 * The solvers read the current pose of the bones above the limb, so those must be posed first.
 */
#include "characters/Pose.h"

#include <algorithm>
#include <cmath>

using platform::Matrix;
using platform::Vec3;

namespace {

Vec3 Row(const Matrix& m, int r)
{
    return {m.m[r][0], m.m[r][1], m.m[r][2]};
}

Matrix FromRows(const Vec3& a, const Vec3& b, const Vec3& c)
{
    Matrix m = Matrix::Identity();
    const Vec3 rows[3] = {a, b, c};
    for (int r = 0; r < 3; ++r) {
        m.m[r][0] = rows[r].x;
        m.m[r][1] = rows[r].y;
        m.m[r][2] = rows[r].z;
    }
    return m;
}

// The rotation that turns direction a0 into a1 and the reference f0 (made perpendicular to
// a0) into f1 (made perpendicular to a1).
Matrix AlignBasis(Vec3 a0, Vec3 f0, Vec3 a1, Vec3 f1)
{
    a0 = platform::Normalize(a0);
    a1 = platform::Normalize(a1);
    // Takes out the part along a0. A reference parallel to the direction would leave nothing to
    // normalise.
    f0 = platform::Normalize(f0 - a0 * platform::Dot(f0, a0));
    f1 = platform::Normalize(f1 - a1 * platform::Dot(f1, a1));
    const Matrix b0 = FromRows(a0, f0, platform::Cross(a0, f0));
    const Matrix b1 = FromRows(a1, f1, platform::Cross(a1, f1));
    // The rows are perpendicular unit vectors, so the transpose is the inverse: it takes a0 to the
    // x axis, and b1 takes the x axis to a1.
    return platform::MatrixTranspose(b0) * b1;
}

} // namespace

// The axis may have any length but zero. A quarter turn about z makes the first row (0, 1, 0), so
// x goes to y.
Matrix AxisRotation(const Vec3& axis, float radians)
{
    const Vec3 u = platform::Normalize(axis);
    const float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
    // The column-vector rotation transposed, so that v * M rotates v.
    Matrix m = Matrix::Identity();
    m.m[0][0] = t * u.x * u.x + c;
    m.m[1][0] = t * u.x * u.y - s * u.z;
    m.m[2][0] = t * u.x * u.z + s * u.y;
    m.m[0][1] = t * u.x * u.y + s * u.z;
    m.m[1][1] = t * u.y * u.y + c;
    m.m[2][1] = t * u.y * u.z - s * u.x;
    m.m[0][2] = t * u.x * u.z - s * u.y;
    m.m[1][2] = t * u.y * u.z + s * u.x;
    m.m[2][2] = t * u.z * u.z + c;
    return m;
}

Matrix RotationX(float radians)
{
    return AxisRotation({1, 0, 0}, radians);
}
Matrix RotationZ(float radians)
{
    return AxisRotation({0, 0, 1}, radians);
}

Matrix RotationPart(const Matrix& m)
{
    Matrix r = m;
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0;
    return r;
}

Vec3 TranslationPart(const Matrix& m)
{
    return Row(m, 3);
}

Pose::Pose(const Skeleton& skeleton)
    : skeleton_(skeleton),
      rotation_(static_cast<std::size_t>(skeleton.Count()), Matrix::Identity()),
      translation_(static_cast<std::size_t>(skeleton.Count()))
{}

void Pose::Rotate(int bone, const Matrix& rotation)
{
    Matrix& r = rotation_[static_cast<std::size_t>(bone)];
    // On the left, the new rotation acts before the earlier ones, that is, about the bone's own
    // axes as already turned.
    r = rotation * r;
}

// Offsets add up and are along the parent's axes, as the bone's own rotation does not turn them.
void Pose::Translate(int bone, const Vec3& offset)
{
    Vec3& t = translation_[static_cast<std::size_t>(bone)];
    t = t + offset;
}

std::vector<Matrix> Pose::Locals() const
{
    std::vector<Matrix> locals;
    for (int b = 0; b < skeleton_.Count(); ++b) {
        const Vec3 t = skeleton_.Offset(b) + translation_[static_cast<std::size_t>(b)];
        // Rotation first, then the offset, so the bone turns about its own joint.
        locals.push_back(rotation_[static_cast<std::size_t>(b)] * platform::MatrixTranslation(t.x, t.y, t.z));
    }
    return locals;
}

std::vector<Matrix> Pose::Combined() const
{
    const std::vector<Matrix> locals = Locals();
    std::vector<Matrix> combined(locals.size());
    // Parents always come before their children in the skeleton.
    for (int b = 0; b < skeleton_.Count(); ++b) {
        const int parent = skeleton_[b].parent;
        combined[static_cast<std::size_t>(b)] =
            parent < 0 ? locals[static_cast<std::size_t>(b)]
                       : locals[static_cast<std::size_t>(b)] * combined[static_cast<std::size_t>(parent)];
    }
    return combined;
}

// Places the middle joint by the law of cosines, bent towards pole; bendSide is the direction at
// rest that is turned to face it. The upper bone needs a parent, a child and a grandchild. Earlier
// rotations of the upper and lower bones are replaced.
bool Pose::SolveChain(int upper, const Vec3& target, const Vec3& pole, const Vec3& bendSide, Matrix* upperGlobal,
                      Matrix* lowerGlobal)
{
    const int lower = ChildOf(upper), end = ChildOf(lower);
    const int parent = skeleton_[upper].parent;
    rotation_[static_cast<std::size_t>(upper)] = Matrix::Identity();
    const std::vector<Matrix> combined = Combined();
    const Matrix parentRotation = RotationPart(combined[static_cast<std::size_t>(parent)]);
    const Vec3 root = TranslationPart(combined[static_cast<std::size_t>(upper)]);
    const Vec3 first = skeleton_.Offset(lower), second = skeleton_.Offset(end);
    const float l1 = platform::Length(first), l2 = platform::Length(second);

    Vec3 toTarget = target - root;
    float d = platform::Length(toTarget);
    const bool reachable = d <= (l1 + l2) * 0.9995f && d >= std::fabs(l1 - l2) + 1e-3f;
    // A target out of reach is still aimed at, and the limb stops short: with two lengths of 0.4
    // and a target 1.0 away, d becomes 0.7996. Staying just under full length keeps a slight bend.
    d = std::clamp(d, std::fabs(l1 - l2) + 1e-3f, (l1 + l2) * 0.9995f);
    const Vec3 dir = platform::Normalize(toTarget);
    // With both lengths 5 and d = 8 this is (25 + 64 - 25) / 80 = 0.8, so the middle joint lies 4
    // along the line and 3 to the side.
    const float cosRoot = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
    // Only the part of pole across the line counts, so pole must not run along it.
    const Vec3 bendDir = platform::Normalize(pole - dir * platform::Dot(pole, dir));
    const Vec3 middle = root + dir * (l1 * cosRoot) + bendDir * (l1 * std::sqrt(1 - cosRoot * cosRoot));
    const Vec3 tip = root + dir * d;

    *upperGlobal = AlignBasis(first, bendSide, middle - root, pole);
    *lowerGlobal = AlignBasis(second, bendSide, tip - middle, pole);
    // A global matrix is local times parent, so multiplying by the parent's inverse, here its
    // transpose, gives the local one. The lower bone's parent is the upper bone just solved.
    rotation_[static_cast<std::size_t>(upper)] = *upperGlobal * platform::MatrixTranspose(parentRotation);
    rotation_[static_cast<std::size_t>(lower)] = *lowerGlobal * platform::MatrixTranspose(*upperGlobal);
    return reachable;
}

// The direction in which the middle joint lies off the straight line from root to end at rest. A
// limb that is perfectly straight at rest has none.
Vec3 Pose::BindBend(int upper) const
{
    const int lower = ChildOf(upper), end = ChildOf(lower);
    const Vec3 root = skeleton_[upper].joint;
    const Vec3 line = platform::Normalize(skeleton_[end].joint - root);
    const Vec3 middle = skeleton_[lower].joint - root;
    return platform::Normalize(middle - line * platform::Dot(middle, line));
}

// The lowest-numbered child, or -1 for a bone without one.
int Pose::ChildOf(int bone) const
{
    for (int b = 0; b < skeleton_.Count(); ++b)
        if (skeleton_[b].parent == bone) return b;
    return -1;
}

bool Pose::SolveLeg(int upper, const Vec3& target, const Matrix& footRotation)
{
    // The knee bends towards where the hips face.
    rotation_[static_cast<std::size_t>(upper)] = Matrix::Identity();
    const Matrix hipsRotation = RotationPart(Combined()[static_cast<std::size_t>(skeleton_[upper].parent)]);
    const Vec3 pole = platform::TransformNormal({0, 0, -1}, hipsRotation);
    Matrix upperGlobal, lowerGlobal;
    const bool reachable = SolveChain(upper, target, pole, {0, 0, -1}, &upperGlobal, &lowerGlobal);
    // Cancelling the lower leg's rotation makes footRotation hold in the model's space, however
    // the knee bends.
    rotation_[static_cast<std::size_t>(ChildOf(ChildOf(upper)))] =
        footRotation * platform::MatrixTranspose(lowerGlobal);
    return reachable;
}

bool Pose::SolveArm(int upper, const Vec3& target, const Vec3& elbow, const Matrix& wristBend)
{
    // The side the elbow points to at rest turns towards the pole, so a pole at that side
    // leaves a resting arm as it is.
    Matrix upperGlobal, lowerGlobal;
    const bool reachable = SolveChain(upper, target, elbow, BindBend(upper), &upperGlobal, &lowerGlobal);
    // Unlike the foot, the hand's rotation is relative to the forearm and turns with it.
    rotation_[static_cast<std::size_t>(ChildOf(ChildOf(upper)))] = wristBend;
    return reachable;
}
