#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

// The parameters a room gives a named part ("shape": "locker", "doors": 3, ...): numbers,
// vectors and words by key. A part reads what it knows; a key it never read is a typo in the
// room, reported as such.
class PartParams {
public:
    void SetNumbers(const std::string& key, std::vector<float> values) { numbers_[key] = std::move(values); }
    void SetWord(const std::string& key, std::string value) { words_[key] = std::move(value); }

    float Number(const std::string& key, float fallback) const;
    int Count(const std::string& key, int fallback) const;
    platform::Vec3 Vector(const std::string& key, const platform::Vec3& fallback) const;
    // Every (x, y, z) of a flat list of numbers: a path of points.
    std::vector<platform::Vec3> Points(const std::string& key) const;
    std::string Word(const std::string& key, const std::string& fallback) const;

    // Keys the room gave that no reading asked for.
    std::vector<std::string> Unread() const;
    bool Empty() const { return numbers_.empty() && words_.empty(); }

private:
    std::map<std::string, std::vector<float>> numbers_;
    std::map<std::string, std::string> words_;
    mutable std::set<std::string> read_;
};
