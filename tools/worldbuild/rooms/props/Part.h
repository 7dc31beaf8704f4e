#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PartParams.h"
#include "platform/Math.h"

// What a named part makes: its POV-Ray text (one object, built about its own origin, standing
// on y = 0), the box around it in that frame, and its surfaces ("slots"): each piece says which
// slot it wears, the room maps slots to its materials, and the part gives a fallback texture for
// a slot the room leaves alone.
struct PartShape {
    std::string scene;
    platform::Vec3 lo, hi;
    std::vector<std::pair<std::string, std::string>> slots; // name -> fallback texture body
};

// The texture identifier a piece in slot `slot` wears; the scene declares it before the part.
std::string SlotTexture(const std::string& slot);

// Collects a part's pieces and the box around them.
class PartWriter {
public:
    // The room's own material (the prop's "material") is the slot "main".
    PartWriter();

    void Slot(const std::string& name, const std::string& fallback);

    void Box(const platform::Vec3& lo, const platform::Vec3& hi, const std::string& slot = "main");
    // A box with rounded edges (a superellipsoid); `round` 0..1 of the smaller half-size.
    void RoundBox(const platform::Vec3& lo, const platform::Vec3& hi, float round, const std::string& slot = "main");
    void Cylinder(const platform::Vec3& a, const platform::Vec3& b, float radius, const std::string& slot = "main");
    void Sphere(const platform::Vec3& centre, float radius, const std::string& slot = "main");
    // A ring about the y axis, then turned by `rotate` (degrees) and moved to `centre`.
    void Torus(const platform::Vec3& centre, float major, float minor, const platform::Vec3& rotate,
               const std::string& slot = "main");
    // Letters `size` high, `depth` deep, centred on `at`, facing -z before `rotate`.
    void Text(const std::string& letters, const platform::Vec3& at, float size, float depth,
              const platform::Vec3& rotate, const std::string& slot = "main");
    // Any other POV-Ray object body (CSG, lathe, sor, prism, isosurface, blob, mesh2) with the box
    // it fills; the writer adds the texture and closes it.
    void Object(const std::string& body, const platform::Vec3& lo, const platform::Vec3& hi,
                const std::string& slot = "main");
    // Everything added since, turned by `rotate` degrees about `pivot`, then moved by `move`: a
    // piece of a part that leans, faces another way, or is another part placed in this one.
    void BeginGroup();
    void EndGroup(const platform::Vec3& rotate, const platform::Vec3& pivot, const platform::Vec3& move = {});

    PartShape Finish() const;

private:
    void Add(const std::string& object, const platform::Vec3& lo, const platform::Vec3& hi);

    PartShape shape_;
    bool any_ = false;
    struct Group {
        std::size_t start;
        platform::Vec3 lo, hi;
        bool any;
    };
    std::vector<Group> groups_;
};

// Text for POV-Ray: a number as it prints it, a vector as <x, y, z>.
std::string PovNum(float v);
std::string PovVec(const platform::Vec3& v);
