/*
 * Looks up parameters by key and falls back when one is absent or has the wrong shape. The readers
 * record each key they are asked for, found or not, and Unread compares the given keys with that
 * record, so it means something only after the part has done its reading.
 */
#include "PartParams.h"

float PartParams::Number(const std::string& key, float fallback) const
{
    read_.insert(key);
    auto it = numbers_.find(key);
    return it != numbers_.end() && it->second.size() == 1 ? it->second[0] : fallback;
}

int PartParams::Count(const std::string& key, int fallback) const
{
    // Adds a half before truncating, so 2.6 counts as 3.
    return static_cast<int>(Number(key, static_cast<float>(fallback)) + 0.5f);
}

platform::Vec3 PartParams::Vector(const std::string& key, const platform::Vec3& fallback) const
{
    read_.insert(key);
    auto it = numbers_.find(key);
    if (it == numbers_.end() || it->second.size() != 3) return fallback;
    return {it->second[0], it->second[1], it->second[2]};
}

std::vector<platform::Vec3> PartParams::Points(const std::string& key) const
{
    read_.insert(key);
    std::vector<platform::Vec3> out;
    auto it = numbers_.find(key);
    if (it == numbers_.end()) return out;
    // Takes whole triples only: seven numbers give two points and the last is dropped.
    for (std::size_t i = 0; i + 2 < it->second.size(); i += 3)
        out.push_back({it->second[i], it->second[i + 1], it->second[i + 2]});
    return out;
}

std::string PartParams::Word(const std::string& key, const std::string& fallback) const
{
    read_.insert(key);
    auto it = words_.find(key);
    return it != words_.end() ? it->second : fallback;
}

std::vector<std::string> PartParams::Unread() const
{
    std::vector<std::string> out;
    for (const auto& [key, value] : numbers_)
        if (!read_.count(key)) out.push_back(key);
    for (const auto& [key, value] : words_)
        if (!read_.count(key)) out.push_back(key);
    return out;
}
