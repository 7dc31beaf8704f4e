#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterStyle.h"
#include "platform/Math.h"

// One frame of the character's hierarchy. In the bind pose every frame is only translated
// from its parent, so a bone's model-space transform is the translation to its joint.
struct Bone {
    std::string name;
    int parent = -1;
    platform::Vec3 joint; // model space, bind pose
    platform::Vec3 tip;   // where the bone's flesh ends (the child joint, or its own end)
};

// The bone hierarchy of a standing humanoid: feet on y = 0, facing -z, its left side at +x.
class Skeleton {
public:
    static Skeleton Build(const CharacterStyle& style);

    const std::vector<Bone>& Bones() const { return bones_; }
    int Find(std::string_view name) const;
    const Bone& operator[](int index) const { return bones_[static_cast<std::size_t>(index)]; }
    int Count() const { return static_cast<int>(bones_.size()); }
    // The bind-pose offset of a bone from its parent's joint.
    platform::Vec3 Offset(int index) const;

private:
    int Add(std::string name, int parent, platform::Vec3 joint);
    void AddLimbs(const CharacterStyle& style, float side, const char* suffix);

    std::vector<Bone> bones_;
};
