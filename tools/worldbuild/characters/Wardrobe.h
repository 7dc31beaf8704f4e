#pragma once

#include <string>

#include "characters/CharacterStyle.h"
#include "characters/ClothFolds.h"
#include "characters/Skeleton.h"
#include "platform/Math.h"

// Linear RGB in [0, 1].
struct Colour {
    float r = 0, g = 0, b = 0;
};

// The unlit colour of a point on the character's surface (bind pose): skin, face, hair and
// the clothes of its outfit, as functions of where the point is on the body.
class Wardrobe {
public:
    Wardrobe(const CharacterStyle& style, const Skeleton& skeleton);

    Colour Albedo(int bone, const platform::Vec3& p, const platform::Vec3& normal) const;

private:
    Colour HeadColour(const platform::Vec3& p) const;
    float BunShade(const platform::Vec3& p) const;
    Colour FaceFeatures(const platform::Vec3& q, Colour base) const;
    Colour TorsoColour(const platform::Vec3& p, const platform::Vec3& normal) const;
    Colour CardiganColour(const platform::Vec3& p, const platform::Vec3& normal, Colour cloth) const;
    Colour ShawlOver(Colour under, const platform::Vec3& p, float above) const;
    Colour ArmColour(const std::string& name, const platform::Vec3& p, const platform::Vec3& normal) const;
    Colour LegColour(const std::string& name, const platform::Vec3& p, const platform::Vec3& normal) const;

    const CharacterStyle& style_;
    const Skeleton& skeleton_;
    ClothFolds folds_;
    platform::Vec3 headCentre_;
    platform::Vec3 headRadii_;
    platform::Vec3 bunCentre_;
    platform::Vec3 bunRadii_;
};

Colour ColourFromRgb(unsigned rgb);
Colour Mix(const Colour& a, const Colour& b, float t);
Colour Scale(const Colour& c, float s);
// Smooth 3D value noise in [0, 1], deterministic.
float ValueNoise(const platform::Vec3& p);
