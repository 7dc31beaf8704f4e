#pragma once

#include <vector>

#include "characters/CharacterStyle.h"
#include "characters/Skeleton.h"
#include "platform/Math.h"

// The character's body and clothes as a signed distance field (negative inside): smooth limb
// primitives per bone, welded with smooth unions. Limbs weld to the torso only, never to each
// other, so a hand near a thigh stays a separate shape.
class BodyShape {
public:
    enum class Kind { RoundCone, Ellipsoid, RoundBox };
    struct Primitive {
        Kind kind = Kind::Ellipsoid;
        int bone = 0;
        platform::Vec3 a, b;          // cone: end points; ellipsoid and box: centre in a
        float ra = 1, rb = 1;         // cone radii; box rounding in ra
        platform::Vec3 size{1, 1, 1}; // ellipsoid radii, box half size, cone space scale
        float weld = 3.0f;            // how softly it merges into its bone and group
        float cutBelow = -1e6f;       // nothing of it below this height (a hem)
    };

    BodyShape(const CharacterStyle& style, const Skeleton& skeleton);

    float Distance(const platform::Vec3& p) const;
    // Distance to the flesh of one bone alone (large when the bone has none).
    float BoneDistance(int bone, const platform::Vec3& p) const;
    platform::Vec3 Normal(const platform::Vec3& p) const;
    // Axis-aligned bounds of the body, a little enlarged.
    void Bounds(platform::Vec3* low, platform::Vec3* high) const;

private:
    enum class Group { Torso, Limb };
    void Cone(int bone, platform::Vec3 a, platform::Vec3 b, float ra, float rb, platform::Vec3 scale = {1, 1, 1});
    void Ellipsoid(int bone, platform::Vec3 centre, platform::Vec3 radii);
    void Box(int bone, platform::Vec3 centre, platform::Vec3 half, float rounding);
    void BuildTorso(const CharacterStyle& style, const Skeleton& skeleton);
    void BuildHead(const CharacterStyle& style, const Skeleton& skeleton);
    void BuildLimbs(const CharacterStyle& style, const Skeleton& skeleton, const char* suffix);
    void BuildHand(const Skeleton& skeleton, int hand, float side, float h);
    static float PrimitiveDistance(const Primitive& prim, const platform::Vec3& p);

    std::vector<Primitive> primitives_;
    std::vector<int> limbOf_; // per bone: -1 torso, else the limb chain it belongs to
    int limbCount_ = 0;
    float weld_ = 3.0f;     // between a limb and the torso
    float softWeld_ = 3.0f; // for the torso's own primitives added from now on
};
