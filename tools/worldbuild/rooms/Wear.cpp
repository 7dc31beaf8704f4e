#include "rooms/Wear.h"

#include <algorithm>
#include <vector>

#include "rooms/props/Part.h"

namespace {

std::string Rgbt(float r, float g, float b, float t)
{
    return "rgbt <" + PovNum(r) + ", " + PovNum(g) + ", " + PovNum(b) + ", " + PovNum(t) + ">";
}

// A layer clear where `pattern` is low and `colour` where it is high, `amount` (0..1) of it.
std::string Layer(const std::string& pattern, float amount, float r, float g, float b, float from,
                  const std::string& finish)
{
    const float t = 1 - std::clamp(amount, 0.0f, 1.0f);
    return "texture { pigment { " + pattern + " color_map { [0 rgbt 1] [" + PovNum(from) + " rgbt 1] [1 " +
           Rgbt(r, g, b, t) + "] } } finish { " + finish + " } }\n";
}

// Fine lines: a pattern squeezed thin along one axis, turned so that axis is square to no wall
// or floor, so every face of a box shows lines, not blotches.
std::string Scratches(float scale)
{
    return " scale <" + PovNum(scale * 0.8f) + ", " + PovNum(scale * 0.02f) + ", " + PovNum(scale * 0.8f) +
           "> rotate <45, 0, 35>";
}

} // namespace

std::string WearNormal(const Material& m)
{
    std::string scale = " scale " + PovNum(m.wearScale);
    std::vector<std::string> parts;
    if (!m.relief.empty()) parts.push_back(m.relief + " " + PovNum(m.reliefDepth) + scale);
    if (m.dents > 0) parts.push_back("dents " + PovNum(m.dents) + " scale " + PovNum(m.wearScale * 0.6f));
    if (m.scratches > 0) parts.push_back("wrinkles " + PovNum(m.scratches * 0.15f) + Scratches(m.wearScale));
    if (m.bumps > 0) parts.push_back("bumps " + PovNum(m.bumps) + " scale " + PovNum(m.bumpScale));
    if (parts.empty()) return "";
    if (parts.size() == 1) return "normal { " + parts.front() + " }";
    std::string out = "normal { average normal_map {";
    for (const std::string& p : parts)
        out += " [1 " + p + "]";
    return out + " } }";
}

std::string WearLayers(const Material& m)
{
    std::string out;
    const std::string s = PovNum(m.wearScale);
    if (m.grime > 0)
        out += Layer("bozo turbulence 0.8 octaves 5 lambda 2.4 scale " + s, m.grime * 0.55f, 0.05f, 0.04f, 0.03f, 0.45f,
                     "diffuse 0.6 specular 0");
    if (m.rust > 0)
        out += Layer("granite turbulence 0.4 scale " + PovNum(m.wearScale * 2.5f), m.rust, 0.32f, 0.13f, 0.05f, 0.55f,
                     "diffuse 0.7 specular 0") +
               Layer("bozo turbulence 1.2 scale " + PovNum(m.wearScale * 0.7f), m.rust * 0.7f, 0.42f, 0.2f, 0.07f, 0.6f,
                     "diffuse 0.7 specular 0");
    if (m.scratches > 0)
        out += Layer("wrinkles" + Scratches(m.wearScale), m.scratches * 0.18f, 0.24f, 0.24f, 0.23f, 0.88f,
                     "diffuse 0.7 specular 0.4 roughness 0.02");
    if (m.streaks > 0)
        // Long in y, thin in x and z: water that ran down a wall.
        out += Layer("bozo turbulence 0.3 scale <" + PovNum(m.wearScale * 0.15f) + ", " + PovNum(m.wearScale * 4) +
                         ", " + PovNum(m.wearScale * 0.15f) + ">",
                     m.streaks, 0.03f, 0.04f, 0.05f, 0.5f, "diffuse 0.5 specular 0.6 roughness 0.01");
    if (m.dirt > 0)
        // Dark at y = 0, clear from `dirt` up (planar falls from 1 at the plane to 0 one unit off
        // and stays there), broken by turbulence so it is not a painted band.
        out += "texture { pigment { planar turbulence 0.3 color_map { [0 rgbt 1] [0.45 " +
               Rgbt(0.05f, 0.045f, 0.035f, 0.65f) + "] [1 " + Rgbt(0.04f, 0.035f, 0.03f, 0.1f) + "] } scale " +
               PovNum(m.dirt) + " } finish { diffuse 0.6 } }\n";
    return out;
}
