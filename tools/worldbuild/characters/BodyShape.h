#pragma once

#include <functional>
#include <vector>

#include "characters/CharacterStyle.h"
#include "characters/Skeleton.h"
#include "platform/Math.h"

// The character's body and clothes as a signed distance field (negative inside): smooth limb
// primitives per bone, welded with smooth unions. Legs weld to the torso only, never to each
// other, so one thigh never merges with the other. The arms are pieces of their own, never
// welded to the trunk (torso, head and legs): each is made into its own skin, so an arm at rest
// along the body neither fuses with it nor drags the body's skin when it moves. An arm's top
// sits inside the round end of the trunk's shoulder, a ball in its socket.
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
    // Piece 0 is the trunk, the others one arm each; piece -1 stands for the whole body.
    int PieceCount() const { return 1 + armCount_; }
    int PieceOf(int bone) const;
    float PieceDistance(int piece, const platform::Vec3& p) const;
    platform::Vec3 PieceNormal(int piece, const platform::Vec3& p) const;
    void PieceBounds(int piece, platform::Vec3* low, platform::Vec3* high) const;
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
    void BuildFace(int head, const std::function<platform::Vec3(float, float, float)>& at, float u, float jaw);
    void BuildHair(const CharacterStyle& style, int head, const platform::Vec3& joint, float u);
    void BuildLimbs(const CharacterStyle& style, const Skeleton& skeleton, const char* suffix);
    void BuildHand(const Skeleton& skeleton, int hand, float side, float h);
    static float PrimitiveDistance(const Primitive& prim, const platform::Vec3& p);

    std::vector<Primitive> primitives_;
    static constexpr int kMaxLimbs = 8;
    std::vector<int> limbOf_;      // per bone: -1 torso, else the limb chain it belongs to
    std::vector<int> pieceOfLimb_; // per limb chain: 0 for a leg, else its arm's piece
    int limbCount_ = 0;
    int armCount_ = 0;
    float weld_ = 3.0f;     // between a limb and the torso
    float softWeld_ = 3.0f; // for the torso's own primitives added from now on
};
