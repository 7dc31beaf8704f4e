/*
 * Turns a room description into POV-Ray scene text. Each of the public scene methods starts with
 * Head, since the version line has to lead, then adds a background and a camera, and ends with the
 * objects. Lit scenes put the material declarations and lights before the objects, because POV-Ray
 * reads from top to bottom and an identifier must be declared before it is used. Masks skip both
 * and give the shapes one flat texture. Object is shared by all of them, so a change to a shape
 * shows in pictures and masks alike.
 */
#include "rooms/PovScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "interface/InterfaceArt.h"
#include "rooms/RockShape.h"
#include "rooms/Wear.h"

namespace {

std::string Num(float v)
{
    return PovNum(v);
}

std::string Rgb(const Colour& c)
{
    return "rgb <" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ">";
}

// With a filter of zero or less the colour is written as plain rgb, which is opaque.
std::string Rgbf(const Colour& c, float filter)
{
    if (filter <= 0) return Rgb(c);
    return "rgbf <" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", " + Num(filter) + ">";
}

// Nothing is clamped here: 0.9 scaled by 1.3 comes out as 1.17.
Colour Scaled(const Colour& c, float k)
{
    return {c.r * k, c.g * k, c.b * k};
}

// Rock: beds of the two colours and a paler one, bent a little, broken by dark cracks. The
// beds are a third of a crack cell thick; `rotate` tilts them.
std::string RockPigment(const Material& m)
{
    // The colour map below begins and ends with m.colour. The gradient repeats each unit, so equal
    // ends keep a hard seam from showing between one set of beds and the next.
    Colour mid{(m.colour.r + m.colour2.r) / 2, (m.colour.g + m.colour2.g) / 2, (m.colour.b + m.colour2.b) / 2};
    // A pigment map's entries are pigment bodies, without the keyword.
    std::string beds = "gradient y turbulence 0.3 octaves 4 lambda 2.5 color_map { [0 " + Rgb(m.colour) + "] [0.2 " +
                       Rgb(mid) + "] [0.35 " + Rgb(m.colour2) + "] [0.5 " + Rgb(m.colour) + "] [0.62 " +
                       Rgb(Scaled(m.colour, 1.3f)) + "] [0.8 " + Rgb(mid) + "] [1 " + Rgb(m.colour) + "] } scale 0.33";
    // Crackle values are near zero along the cell borders. Up to 0.012 the crack colour is solid,
    // from there to 0.045 it blends into the beds, and beyond that the beds stand alone.
    std::string crack = Rgb(Scaled(m.colour2, 0.3f));
    return "pigment { crackle turbulence 0.25 pigment_map { [0 " + crack + "] [0.012 " + crack + "] [0.045 " + beds +
           "] [1 " + beds + "] } scale " + Num(m.scale) + " rotate " + PovScene::Vector(m.rotate) + " }";
}

// A pattern name that matches none of the cases goes into the text unchanged as a POV-Ray pattern
// keyword, so a new built-in pattern needs no code here, while a misspelt one comes to light when
// POV-Ray parses the scene.
std::string Pigment(const Material& m)
{
    if (m.pattern == "rock") return RockPigment(m);
    std::string a = Rgbf(m.colour, m.filter), b = Rgbf(m.colour2, m.filter);
    std::string map = " color_map { [0 " + a + "] [1 " + b + "] }";
    std::string body;
    // One colour has no pattern to scale or turn, so this case leaves early.
    if (m.pattern == "plain") return "pigment { " + a + " }";
    // POV-Ray's brick takes the mortar colour first, hence b before a: colour is the brick and
    // colour2 the mortar. For stripes, the two entries at 0.5 make a sharp edge where a single one
    // would blend. Planks fade to colour2 within 0.04 of either end of a unit, which reads as a
    // joint where two units meet.
    if (m.pattern == "brick")
        body = "brick color " + b + " color " + a + " brick_size <1, 0.5, 0.5> mortar 0.05";
    else if (m.pattern == "checker")
        body = "checker color " + a + " color " + b;
    else if (m.pattern == "stripes")
        body = "gradient x color_map { [0 " + a + "] [0.5 " + a + "] [0.5 " + b + "] [1 " + b + "] }";
    else if (m.pattern == "planks")
        body = "gradient x color_map { [0 " + b + "] [0.04 " + a + "] [0.96 " + a + "] [1 " + b + "] }";
    else if (m.pattern == "gradient")
        body = "gradient y" + map;
    else
        body = m.pattern + map; // granite, wood, bozo, marble, crackle, agate
    return "pigment { " + body + " scale " + Num(m.scale) + " rotate " + PovScene::Vector(m.rotate) + " }";
}

} // namespace

// The room is kept by reference and must outlive this object.
PovScene::PovScene(const RoomSource& room, Quality quality)
    : room_(room),
      quality_(quality)
{}

std::string PovScene::Vector(const platform::Vec3& v)
{
    return PovVec(v);
}

std::string PovScene::CameraText(const CameraProjection& projection)
{
    // A ray through the image point (u, v), both -0.5..0.5 from the centre, runs along
    // direction + u * right + v * up: at distance 1 the image spans 2 tan(fov / 2) both ways,
    // as the game's projection with aspect 1.0 does.
    float span = 2 * std::tan(CameraProjection::kFieldOfView / 2);
    // The span is right only for view vectors of length 1. A field of view of 90 degrees, for
    // example, would give 2 * tan(45 degrees) = 2, one unit to either side of the centre.
    return "camera {\n  perspective\n  location " + Vector(projection.Eye()) + "\n  direction " +
           Vector(projection.Forward()) + "\n  right " + Vector(projection.Right() * span) + "\n  up " +
           Vector(projection.Up() * span) + "\n}\n";
}

std::string PovScene::Head(Lit lit) const
{
    // The libraries are POV-Ray's own: parts' noise functions, and textures a material names.
    const std::string libraries = "#include \"functions.inc\"\n";
    // Unlit scenes drop the texture libraries because their objects are drawn with a uniform
    // texture and name no material.
    if (lit == Lit::No) return "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n" + libraries;
    std::string out =
        "#version 3.7;\nglobal_settings { assumed_gamma 1.0 max_trace_level 6 ambient_light " + Rgb(room_.ambient);
    // The global_settings block is still open at this point; the radiosity block goes inside it
    // and the brace added afterwards closes it.
    if (quality_ == Quality::Final)
        // Light carried from wall to wall: corners darken, a lit floor colours what stands on it.
        // The pretrace ends coarse enough for a room in a minute on two cores.
        out +=
            "\n  radiosity { pretrace_start 0.08 pretrace_end 0.02 count 90 nearest_count 6 error_bound 0.9 "
            "recursion_limit 1 low_error_factor 0.6 gray_threshold 0 minimum_reuse 0.015 brightness 1 "
            "adc_bailout 0.01 }";
    out += " }\n" + libraries +
           "#include \"colors.inc\"\n#include \"textures.inc\"\n#include \"metals.inc\"\n#include "
           "\"stones.inc\"\n#include \"woods.inc\"\n";
    return out;
}

// Declares each material of the room as M_ followed by its name. Picture, Probe and the part slots
// in Object build the same identifier, so the prefix has to change in all of them together.
std::string PovScene::Materials() const
{
    std::string out;
    for (const auto& [name, m] : room_.materials) {
        // The exponent of the highlight is the inverse of the roughness, so zero has to be kept
        // out; the floor of 0.0005 allows an exponent of up to 2000.
        const std::string finish = "finish { ambient " + Num(m.ambient) + " diffuse " + Num(m.diffuse) + " specular " +
                                   Num(m.specular) + " roughness " + Num(std::max(m.roughness, 0.0005f)) +
                                   " reflection " + Num(m.reflection) + " emission " + Num(m.emission) + " }";
        // Rock takes the average of two normals of equal weight, and its bumps are raised to at
        // least 0.3, so that a rock with none set is still rough. Other patterns leave the normal
        // to WearNormal.
        std::string normal;
        if (m.pattern == "rock")
            // Broken faces along the cracks, roughened all over.
            normal = "normal { average normal_map { [1 crackle 0.8 turbulence 0.25 scale " + Num(m.scale) +
                     "] [1 bumps " + Num(std::max(m.bumps, 0.3f)) + " scale " + Num(m.bumpScale) + "] } }";
        else
            normal = WearNormal(m);
        // A library texture brings its own pigment and finish.
        const std::string own = m.library.empty() ? Pigment(m) + "\n  " + finish : m.library;
        // The material's normal is written after a library texture too, while the finish numbers
        // above have no effect on one. The wear text follows the closing brace, where further
        // texture blocks become layers over the one just declared.
        out += "#declare M_" + name + " = texture {\n  " + own + "\n  " + normal + "\n}\n" + WearLayers(m);
    }
    return out;
}

std::string PovScene::Lights() const
{
    std::string out;
    for (const RoomLight& l : room_.lights) {
        // Brightness goes into the colour itself, so components above 1 are normal for a strong
        // lamp.
        Colour c{l.colour.r * l.intensity, l.colour.g * l.intensity, l.colour.b * l.intensity};
        out += "light_source { " + Vector(l.at) + " color " + Rgb(c);
        // With power 2 the light has its stated strength at the fade distance, and at twice that
        // distance 2 / (1 + 4) = 0.4 of it. A fade of zero leaves the light undimmed at any
        // distance.
        if (l.fade > 0) out += " fade_distance " + Num(l.fade) + " fade_power 2";
        if (l.spot)
            out +=
                " spotlight point_at " + Vector(l.pointAt) + " radius " + Num(l.radius) + " falloff " + Num(l.falloff);
        // Shadowless wins over an area, since an area serves only to soften shadows. The soft kind
        // samples a grid of 3 by 3 lamps, so drafts stay with a point light.
        if (!l.shadows)
            out += " shadowless";
        else if (l.area > 0 && quality_ == Quality::Final)
            out +=
                " area_light <" + Num(l.area) + ", 0, 0>, <0, 0, " + Num(l.area) + ">, 3, 3 adaptive 1 circular orient";
        out += " }\n";
    }
    return out;
}

// Writes one prop as a complete object statement. The result must end in a space, a closing brace
// and a newline, because Probe cuts off the last two characters to add a keyword.
std::string PovScene::Object(const RoomProp& p, const std::string& texture, bool uniform) const
{
    // Each shape is left with its last brace open, so that the texture and the transforms at the
    // end can go inside it.
    std::string shape;
    if (p.shape == "box") {
        // The two corners may be given in any order; here they are sorted into a low and a high
        // one.
        platform::Vec3 lo{std::min(p.a.x, p.b.x), std::min(p.a.y, p.b.y), std::min(p.a.z, p.b.z)};
        platform::Vec3 hi{std::max(p.a.x, p.b.x), std::max(p.a.y, p.b.y), std::max(p.a.z, p.b.z)};
        shape = "box { " + Vector(lo) + ", " + Vector(hi);
    } else if (p.shape == "cylinder") {
        shape = "cylinder { " + Vector(p.a) + ", " + Vector(p.b) + ", " + Num(p.radius);
    } else if (p.shape == "cone") {
        shape = "cone { " + Vector(p.a) + ", " + Num(p.radius) + ", " + Vector(p.b) + ", " + Num(p.radius2);
    } else if (p.shape == "sphere") {
        shape = "sphere { " + Vector(p.a) + ", " + Num(p.radius);
    } else if (p.shape == "rock") {
        shape = RockShape(p.a, p.radius);
    } else if (p.shape == "text") {
        // Centred on the origin by its own extent: a sign is placed by its middle.
        shape = "#declare Letters = text { ttf \"" + std::string(kTextFacePath) + "\" \"" + p.text +
                "\" 1, 0 }\nobject { Letters translate <-(min_extent(Letters).x + max_extent(Letters).x) / 2, "
                "-(min_extent(Letters).y + max_extent(Letters).y) / 2, 0> scale " +
                Vector({p.radius, p.radius, p.radius2});
    } else if (p.shape == "torus") {
        // The ring is moved to its centre inside the shape, ahead of the prop's own rotation,
        // which therefore swings it around the origin.
        shape = "torus { " + Num(p.radius) + ", " + Num(p.radius2) + " translate " + Vector(p.a);
    } else if (p.shape == "mesh") {
        shape = "mesh {";
        // Three points make a triangle and a remainder is dropped: seven points give two
        // triangles. Writing the test as i + 2 < size also keeps an empty list from wrapping below
        // zero.
        for (std::size_t i = 0; i + 2 < p.points.size(); i += 3)
            shape += " triangle { " + Vector(p.points[i]) + ", " + Vector(p.points[i + 1]) + ", " +
                     Vector(p.points[i + 2]) + " }";
    } else if (p.shape == "lathe") {
        // A point's x is the distance from the vertical axis and its y the height; z is not used.
        shape = "lathe { linear_spline " + std::to_string(p.points.size());
        for (const platform::Vec3& pt : p.points)
            shape += ", <" + Num(pt.x) + ", " + Num(pt.y) + ">";
    } else if (!p.part.scene.empty()) {
        // The part's surfaces are declared just before it: each piece wears its slot.
        std::string slots;
        // A mask's texture overrides everything, then the main slot takes the prop's own texture,
        // then a material named for the slot applies, and last the part's fallback. The same slot
        // names are declared anew for the next part, which does not touch objects already parsed.
        for (const auto& [slot, fallback] : p.part.slots) {
            auto named = p.slotMaterials.find(slot);
            std::string body = uniform                          ? texture
                               : slot == "main"                 ? texture
                               : named != p.slotMaterials.end() ? "M_" + named->second
                                                                : fallback;
            slots += "#declare " + SlotTexture(slot) + " = texture { " + body + " }\n";
        }
        std::string out = slots + "object { " + p.part.scene;
        // POV-Ray applies transforms in the order written, so the prop turns about the origin
        // before it is moved. PropBounds relies on the same order.
        if (p.rotate.x != 0 || p.rotate.y != 0 || p.rotate.z != 0) out += " rotate " + Vector(p.rotate);
        if (p.translate.x != 0 || p.translate.y != 0 || p.translate.z != 0) out += " translate " + Vector(p.translate);
        if (!p.shadows) out += " no_shadow";
        return out + " }\n";
    } else if (p.shape == "prism") {
        // The outline has to close on itself, so its first point is repeated at the end and
        // counted: four corners are written as five points. At least one point is required.
        shape = "prism { linear_sweep linear_spline " + Num(p.a.y) + ", " + Num(p.b.y) + ", " +
                std::to_string(p.points.size() + 1);
        for (const platform::Vec3& pt : p.points)
            shape += ", <" + Num(pt.x) + ", " + Num(pt.y) + ">";
        shape += ", <" + Num(p.points.front().x) + ", " + Num(p.points.front().y) + ">";
    }
    // The texture stands before the transforms, so its pattern turns and moves along with the
    // prop.
    std::string out = shape + "\n  texture { " + texture + " }";
    if (p.rotate.x != 0 || p.rotate.y != 0 || p.rotate.z != 0) out += " rotate " + Vector(p.rotate);
    if (p.translate.x != 0 || p.translate.y != 0 || p.translate.z != 0) out += " translate " + Vector(p.translate);
    if (!p.shadows) out += " no_shadow";
    return out + " }\n";
}

bool PovScene::Hidden(const CameraSource& camera, const RoomProp& prop) const
{
    // Props are matched by name, so those that share one are hidden together.
    return std::find(camera.hidden.begin(), camera.hidden.end(), prop.name) != camera.hidden.end();
}

std::string PovScene::Picture(const CameraSource& camera, const std::map<std::string, std::string>& swaps,
                              Items items) const
{
    CameraProjection projection(camera.eye, camera.at, camera.up);
    std::string out = Head(Lit::Yes);
    out += "background { " + Rgb(room_.sky) + " }\n";
    out += CameraText(projection);
    out += Materials();
    out += Lights();
    for (const RoomProp& p : room_.props) {
        if (p.invisible || Hidden(camera, p) || (items == Items::Left && camera.IsItem(p.name))) continue;
        // A swap replaces the material for this picture only. An empty name, swapped in or the
        // prop's own, gives a plain mid grey.
        auto swap = swaps.find(p.name);
        const std::string& material = swap != swaps.end() ? swap->second : p.material;
        out += Object(p, material.empty() ? "pigment { rgb 0.5 }" : "M_" + material);
    }
    return out;
}

std::string PovScene::Mask(const CameraSource& camera, const std::vector<std::string>& props) const
{
    CameraProjection projection(camera.eye, camera.at, camera.up);
    std::string out = Head(Lit::No) + "background { rgb 0 }\n";
    out += CameraText(projection);
    // With no light in the scene, emission alone brings the shape to full white, whatever way its
    // surfaces face.
    const std::string white = "pigment { rgb 1 } finish { ambient 0 diffuse 0 emission 1 }";
    // The listed props are drawn even when they are invisible or hidden from this camera, and
    // nothing else is, so the mask shows their whole outline with no prop in front cutting into
    // it.
    for (const RoomProp& p : room_.props)
        if (std::find(props.begin(), props.end(), p.name) != props.end()) out += Object(p, white, true);
    return out;
}

std::string PovScene::ItemMask(const CameraSource& camera, const std::string& item) const
{
    CameraProjection projection(camera.eye, camera.at, camera.up);
    std::string out = Head(Lit::No) + "background { rgb 0 }\n";
    out += CameraText(projection);
    const std::string white = "pigment { rgb 1 } finish { ambient 0 diffuse 0 emission 1 }";
    // Black props look like the background but still block the view, which is how the item loses
    // the parts that others cover.
    const std::string black = "pigment { rgb 0 } finish { ambient 0 diffuse 0 }";
    for (const RoomProp& p : room_.props)
        if (!p.invisible && !Hidden(camera, p)) out += Object(p, p.name == item ? white : black, true);
    return out;
}

std::string PovScene::Probe(const CameraSource& camera, const platform::Vec3& place, float height, float radius) const
{
    CameraProjection projection(camera.eye, camera.at, camera.up);
    std::string out = Head(Lit::Yes);
    out += "background { rgb 0 }\n";
    out += CameraText(projection);
    out += Materials();
    out += Lights();
    // The camera's items take part here, unlike in a picture's default.
    for (const RoomProp& p : room_.props)
        if (!p.invisible && !Hidden(camera, p)) {
            std::string object = Object(p, p.material.empty() ? "pigment { rgb 0.5 }" : "M_" + p.material);
            // Cutting off the closing brace and newline makes room for no_image, which removes the
            // prop from direct view while its shadows still fall on the column.
            out += object.substr(0, object.size() - 2) + " no_image }\n";
        }
    // The column rises from the given place along y, and no_shadow keeps it from casting a shadow
    // of its own.
    out += "cylinder { " + Vector(place) + ", " + Vector(place + platform::Vec3{0, height, 0}) + ", " + Num(radius) +
           " pigment { rgb 1 } finish { ambient 0.08 diffuse 0.75 } no_shadow }\n";
    return out;
}
