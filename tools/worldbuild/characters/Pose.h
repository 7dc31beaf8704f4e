#pragma once

#include <vector>

#include "characters/Skeleton.h"
#include "platform/Math.h"

// Rotation about an axis through the origin, in the row-vector convention.
platform::Matrix AxisRotation(const platform::Vec3& axis, float radians);
platform::Matrix RotationX(float radians);
platform::Matrix RotationZ(float radians);
// The rotation part of a transform (translation dropped).
platform::Matrix RotationPart(const platform::Matrix& m);
platform::Vec3 TranslationPart(const platform::Matrix& m);

// A pose of a skeleton: per bone a local rotation about its joint and an extra translation.
// Local matrices are rotation x translation to the joint (so the bind pose is translation
// alone); combined matrices chain them from the root down.
class Pose {
public:
    explicit Pose(const Skeleton& skeleton);

    // Adds a rotation about the bone's joint, applied after any it already has, in the bone's
    // own (parent-relative) axes.
    void Rotate(int bone, const platform::Matrix& rotation);
    void Translate(int bone, const platform::Vec3& offset);
    // Bends a leg (thigh, shin, foot) so the foot's joint lands on target with the foot turned
    // to footRotation in model space, the knee pointing the way the hips face. False when the
    // target is out of reach (the leg is then stretched towards it).
    bool SolveLeg(int upper, const platform::Vec3& target, const platform::Matrix& footRotation);
    // Bends an arm (upper arm, forearm, hand) so the wrist lands on target, the elbow towards
    // the pole direction (model space), the hand bent at the wrist by wristBend (its own axes).
    bool SolveArm(int upper, const platform::Vec3& target, const platform::Vec3& elbow,
                  const platform::Matrix& wristBend);
    // Which way the middle joint of a two-bone chain (elbow, knee) stands off the line from
    // its root to its end in the bind pose.
    platform::Vec3 BindBend(int upper) const;

    std::vector<platform::Matrix> Locals() const;
    std::vector<platform::Matrix> Combined() const;
    const Skeleton& Bones() const { return skeleton_; }

private:
    // Two bones from `upper` that put the joint after the second on target, bending towards
    // the pole; bendSide is the bind pose's side of the chain that faces the pole.
    bool SolveChain(int upper, const platform::Vec3& target, const platform::Vec3& pole, const platform::Vec3& bendSide,
                    platform::Matrix* upperGlobal, platform::Matrix* lowerGlobal);
    int ChildOf(int bone) const;

    const Skeleton& skeleton_;
    std::vector<platform::Matrix> rotation_;
    std::vector<platform::Vec3> translation_;
};
