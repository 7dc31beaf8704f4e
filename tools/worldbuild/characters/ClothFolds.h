#pragma once

#include <string>

#include "characters/CharacterStyle.h"
#include "characters/Skeleton.h"
#include "platform/Math.h"

// Where clothes bend or gather they crease: inside the elbows, behind the knees, over the
// shoes, at the belt, under the arms and down a coat's skirt. Each is a brightness factor about
// 1 for the cloth's colour: soft dark troughs between lighter folds, few and broad enough to
// read when the character is a few hundred pixels tall.
class ClothFolds {
public:
    ClothFolds(const CharacterStyle& style, const Skeleton& skeleton);

    float Sleeve(const std::string& bone, const platform::Vec3& p, const platform::Vec3& normal) const;
    float Trousers(const std::string& bone, const platform::Vec3& p, const platform::Vec3& normal) const;
    float Body(const platform::Vec3& p, const platform::Vec3& normal) const;

private:
    platform::Vec3 Joint(const std::string& name) const;

    const CharacterStyle& style_;
    const Skeleton& skeleton_;
};
