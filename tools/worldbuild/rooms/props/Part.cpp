/*
 * Builds POV-Ray text piece by piece while growing one axis-aligned box around everything written.
 * Each shape method formats an object with its last brace open, lets Wear add the texture and
 * close it, and passes the text and its corners to Add. BeginGroup notes where the text and box
 * stood; EndGroup cuts out what came after, wraps it in a transformed union and adds it back as
 * one piece. Finish puts the outer union around the result.
 */
#include "Part.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "interface/InterfaceArt.h"
#include "rooms/PropBounds.h"

using platform::Vec3;

std::string PovNum(float v)
{
    char text[32];
    // Six significant digits: 1.0f / 3 prints as 0.333333, and the exponent form still fits the
    // buffer.
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(v));
    return text;
}

std::string PovVec(const Vec3& v)
{
    // Appended piece by piece: GCC 12 at -O3 takes `"<" + text` for an overlapping copy.
    std::string s(1, '<');
    s.append(PovNum(v.x)).append(", ").append(PovNum(v.y)).append(", ").append(PovNum(v.z)).append(1, '>');
    return s;
}

std::string SlotTexture(const std::string& slot)
{
    return "S_" + slot;
}

namespace {

Vec3 Min(const Vec3& a, const Vec3& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vec3 Max(const Vec3& a, const Vec3& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Supplies the closing brace of the object, so a caller must leave that brace open. Slot "trim"
// gives " texture { S_trim } }".
std::string Wear(const std::string& slot)
{
    return " texture { " + SlotTexture(slot) + " } }\n";
}

} // namespace

PartWriter::PartWriter()
{
    Slot("main", "pigment { rgb 0.5 }");
}

void PartWriter::Slot(const std::string& name, const std::string& fallback)
{
    for (auto& s : shape_.slots)
        if (s.first == name) {
            // Declaring a slot again replaces its fallback in place, which lets a part override
            // "main" without a second entry.
            s.second = fallback;
            return;
        }
    shape_.slots.emplace_back(name, fallback);
}

void PartWriter::Add(const std::string& object, const Vec3& lo, const Vec3& hi)
{
    shape_.scene += object;
    // The first piece sets the box outright; merging it would mix in corners that belong to no
    // piece of this group.
    shape_.lo = any_ ? Min(shape_.lo, lo) : lo;
    shape_.hi = any_ ? Max(shape_.hi, hi) : hi;
    any_ = true;
}

void PartWriter::Box(const Vec3& lo, const Vec3& hi, const std::string& slot)
{
    Vec3 a = Min(lo, hi), b = Max(lo, hi);
    Add("  box { " + PovVec(a) + ", " + PovVec(b) + Wear(slot), a, b);
}

void PartWriter::RoundBox(const Vec3& lo, const Vec3& hi, float round, const std::string& slot)
{
    Vec3 a = Min(lo, hi), b = Max(lo, hi);
    // A superellipsoid spans -1 to 1 on each axis, so it is scaled by half the size and moved to
    // the centre: corners 0 and 10 give scale 5, translate 5.
    Vec3 half = (b - a) * 0.5f, centre = (a + b) * 0.5f;
    // The exponent that rounds an edge by `round` of the smallest half-size, roughly.
    float e = std::clamp(round, 0.02f, 1.0f) * 0.5f;
    // The clamp keeps the exponents within 0.01 to 0.5; a `round` of 0 still gives the positive
    // exponent the shape needs.
    Add("  superellipsoid { <" + PovNum(e) + ", " + PovNum(e) + "> scale " + PovVec(half) + " translate " +
            PovVec(centre) + Wear(slot),
        a, b);
}

void PartWriter::Cylinder(const Vec3& a, const Vec3& b, float radius, const std::string& slot)
{
    Vec3 r{radius, radius, radius};
    // Growing by the radius on each axis holds the cylinder however it leans, at the price of
    // slack past its flat ends.
    Add("  cylinder { " + PovVec(a) + ", " + PovVec(b) + ", " + PovNum(radius) + Wear(slot), Min(a, b) - r,
        Max(a, b) + r);
}

void PartWriter::Sphere(const Vec3& centre, float radius, const std::string& slot)
{
    Vec3 r{radius, radius, radius};
    Add("  sphere { " + PovVec(centre) + ", " + PovNum(radius) + Wear(slot), centre - r, centre + r);
}

void PartWriter::Torus(const Vec3& centre, float major, float minor, const Vec3& rotate, const std::string& slot)
{
    float r = major + minor;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 takes +r, -minor, +r. Turning all eight and
        // merging them gives a box that holds the tilted ring.
        Vec3 c{i & 1 ? r : -r, i & 2 ? minor : -minor, i & 4 ? r : -r};
        Vec3 p = PovRotate(c, rotate) + centre;
        lo = Min(lo, p), hi = Max(hi, p);
    }
    Add("  torus { " + PovNum(major) + ", " + PovNum(minor) + " rotate " + PovVec(rotate) + " translate " +
            PovVec(centre) + Wear(slot),
        lo, hi);
}

void PartWriter::Text(const std::string& letters, const Vec3& at, float size, float depth, const Vec3& rotate,
                      const std::string& slot)
{
    // Centred by its own extent, so a sign is placed by its middle.
    std::string body = "  #declare PartLetters = text { ttf \"" + std::string(kTextFacePath) + "\" \"" + letters +
                       "\" 1, 0 }\n  object { PartLetters translate -(min_extent(PartLetters) + "
                       "max_extent(PartLetters)) / 2 scale " +
                       PovVec({size, size, depth}) + " rotate " + PovVec(rotate) + " translate " + PovVec(at) +
                       Wear(slot);
    // Letters of the face are at most about as wide as they are high.
    float half = 0.5f * size * static_cast<float>(letters.size());
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        // Three letters of size 4 give half = 6, a box 12 wide before turning.
        Vec3 c{i & 1 ? half : -half, i & 2 ? size / 2 : -size / 2, i & 4 ? depth / 2 : -depth / 2};
        Vec3 p = PovRotate(c, rotate) + at;
        lo = Min(lo, p), hi = Max(hi, p);
    }
    Add(body, lo, hi);
}

void PartWriter::Object(const std::string& body, const Vec3& lo, const Vec3& hi, const std::string& slot)
{
    Add("  object { " + body + Wear(slot), Min(lo, hi), Max(lo, hi));
}

void PartWriter::BeginGroup()
{
    groups_.push_back({shape_.scene.size(), shape_.lo, shape_.hi, any_});
    // Clearing the flag makes the group's first piece start a fresh box, so EndGroup can turn the
    // group's extent alone.
    any_ = false;
}

// Needs an open BeginGroup, as it takes the last entry of the stack. Groups may nest; the
// innermost closes first.
void PartWriter::EndGroup(const Vec3& rotate, const Vec3& pivot, const Vec3& move)
{
    Group g = groups_.back();
    groups_.pop_back();
    std::string inner = shape_.scene.substr(g.start);
    shape_.scene.resize(g.start);
    // An empty group writes no union and leaves the outer box as it was.
    if (!any_) {
        shape_.lo = g.lo, shape_.hi = g.hi, any_ = g.any;
        return;
    }
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        Vec3 c{i & 1 ? shape_.hi.x : shape_.lo.x, i & 2 ? shape_.hi.y : shape_.lo.y, i & 4 ? shape_.hi.z : shape_.lo.z};
        // Must keep the same order as the transforms in the text below: pivot to the origin,
        // rotate, then back by pivot plus move. Otherwise the box would no longer surround the
        // drawn group.
        Vec3 p = PovRotate(c - pivot, rotate) + pivot + move;
        lo = Min(lo, p), hi = Max(hi, p);
    }
    std::string object = "  union {\n" + inner + "  translate " + PovVec(pivot * -1.0f) + " rotate " + PovVec(rotate) +
                         " translate " + PovVec(pivot + move) + " }\n";
    // The outer box returns before Add, which then merges only the group's turned box into it.
    shape_.lo = g.lo, shape_.hi = g.hi, any_ = g.any;
    Add(object, lo, hi);
}

PartShape PartWriter::Finish() const
{
    // Works on a copy, so the writer's own text stays unwrapped.
    PartShape out = shape_;
    out.scene = "union {\n" + shape_.scene + "}";
    return out;
}
