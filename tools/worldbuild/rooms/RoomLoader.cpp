/*
 * Turns a room's JSON text into a RoomSource and stops at the first fault it finds. LoadRoomSource
 * parses the text and hands the document to Parse, which fills the room section by section, with a
 * reader for each larger kind of entry, and then checks the names by which entries refer to each
 * other. Readers throw Fault for faults they test themselves, while the JSON library throws its
 * own exceptions for missing keys and wrong types; LoadRoomSource turns both into a message and
 * false. The room is filled in place, so after a failure it holds what was read up to then.
 */
#include "rooms/RoomLoader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/GameConstants.h"
#include "rooms/FlagResolver.h"
#include "rooms/props/PartTable.h"

using nlohmann::json;

namespace {

// Thrown with a message meant for whoever writes the room file. It does not derive from
// std::exception, so LoadRoomSource catches it separately from the library's exceptions.
struct Fault {
    std::string what;
};

// Tests the form before converting, so that a wrong entry is reported under the name in `what`
// instead of with the library's general type message. Two or four numbers are refused as well as
// words.
platform::Vec3 Vec(const json& j, const char* what)
{
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        throw Fault{std::string(what) + ": expected [x, y, z]"};
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Only a missing key gives the fallback. A key that is there with a wrong value, null included,
// still throws.
platform::Vec3 VecOr(const json& j, const char* key, platform::Vec3 fallback)
{
    return j.contains(key) ? Vec(j[key], key) : fallback;
}

Colour ColourOf(const json& j, const char* what)
{
    platform::Vec3 v = Vec(j, what);
    return {v.x, v.y, v.z};
}

float Num(const json& j, const char* key, float fallback)
{
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw Fault{std::string(key) + ": expected a number"};
    return j[key].get<float>();
}

std::string Text(const json& j, const char* key, const std::string& fallback = "")
{
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) throw Fault{std::string(key) + ": expected text"};
    return j[key].get<std::string>();
}

// A fault in an entry of a list, told with the entry's place ("camera 2 region 3").
template <typename Read>
auto Placed(const std::string& place, Read read)
{
    // Only a Fault gets the place put in front; a library exception passes through as it is. A
    // region with neither prop nor rect thus reads "camera 2 region 3: region: needs a prop or a
    // rect".
    try {
        return read();
    } catch (const Fault& f) {
        throw Fault{place + ": " + f.what};
    }
}

// "cans_in_mine=1" or ["cans_in_mine", 1].
std::pair<std::uint32_t, std::uint32_t> Condition(const json& j)
{
    // dump() writes a number as its digits, so the pair ["cans_in_mine", 1] becomes
    // "cans_in_mine=1" and both forms go through the same resolver.
    auto word = [](const json& part) {
        return part.is_string() ? part.get<std::string>() : part.dump();
    };
    std::string text;
    if (j.is_array() && j.size() == 2)
        text = word(j[0]) + "=" + word(j[1]);
    else if (j.is_string())
        text = j.get<std::string>();
    else
        throw Fault{"condition: expected \"flag=value\""};
    std::pair<std::uint32_t, std::uint32_t> condition;
    std::string error;
    if (!FlagResolver::Condition(text, &condition, &error)) throw Fault{error};
    return condition;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> Conditions(const json& j)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    // Looping over a single JSON string visits it once, so "if": "cans_in_mine=1" works without a
    // list. The pair form has to be nested, [["cans_in_mine", 1]]: unnested, its two halves would
    // be read as two conditions, and the bare 1 is refused.
    if (j.contains("if"))
        for (const json& c : j["if"])
            out.push_back(Condition(c));
    return out;
}

Material MaterialOf(const json& j)
{
    Material m;
    m.pattern = Text(j, "pattern", "plain");
    if (j.contains("colour")) m.colour = ColourOf(j["colour"], "colour");
    // Must follow the reading of `colour`, which it falls back to: a material that gives one
    // colour mixes that colour with itself, and the grey default in Material is not used.
    m.colour2 = j.contains("colour2") ? ColourOf(j["colour2"], "colour2") : m.colour;
    m.scale = Num(j, "scale", 1);
    m.rotate = VecOr(j, "rotate", {});
    m.bumps = Num(j, "bumps", 0);
    // Falls back to the scale read above, so the bumps keep pace with the pattern: "scale": 4
    // alone gives a bumpScale of 4.
    m.bumpScale = Num(j, "bumpScale", m.scale);
    m.specular = Num(j, "specular", 0);
    m.roughness = Num(j, "roughness", 0.05f);
    m.reflection = Num(j, "reflection", 0);
    m.ambient = Num(j, "ambient", 0.08f);
    m.diffuse = Num(j, "diffuse", 0.75f);
    m.emission = Num(j, "emission", 0);
    m.filter = Num(j, "filter", 0);
    m.library = Text(j, "library");
    m.grime = Num(j, "grime", 0);
    m.rust = Num(j, "rust", 0);
    m.scratches = Num(j, "scratches", 0);
    m.dents = Num(j, "dents", 0);
    m.dirt = Num(j, "dirt", 0);
    m.streaks = Num(j, "streaks", 0);
    m.wearScale = Num(j, "wearScale", 10);
    m.relief = Text(j, "relief");
    m.reliefDepth = Num(j, "reliefDepth", 0.3f);
    static const char* const reliefs[] = {"", "crackle", "wrinkles", "dents", "bumps", "ripples", "granite"};
    if (std::find(std::begin(reliefs), std::end(reliefs), m.relief) == std::end(reliefs))
        throw Fault{"relief \"" + m.relief + "\": expected crackle, wrinkles, dents, bumps, ripples or granite"};
    // Limited to the characters a POV-Ray identifier can hold: "T_Stone21" passes, while a name
    // with a space, a dot or a brace is refused here with a clear message rather than later by the
    // renderer.
    if (!m.library.empty() &&
        m.library.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
            std::string::npos)
        throw Fault{"library \"" + m.library + "\": expected the name of a texture"};
    return m;
}

// Keys every prop may have; the rest of a part's keys are its parameters.
bool CommonKey(const std::string& key)
{
    // ReadPart skips these keys and hands all others to the part. A new key that PropOf reads for
    // each prop must be added here too, or it would also reach MakePart as a parameter of the
    // part.
    static const char* const keys[] = {"name",     "shape",  "material", "materials", "rotate", "translate",
                                       "obstacle", "margin", "shadows",  "invisible", "repeat"};
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// Collects the keys that are not common to all props as named words or lists of numbers and lets
// MakePart build the pieces from them. The caller must have set the shape, which selects the part,
// and the name, which the messages use.
void ReadPart(const json& j, RoomProp* p)
{
    PartParams params;
    for (const auto& [key, value] : j.items()) {
        if (CommonKey(key)) continue;
        if (value.is_string()) {
            params.SetWord(key, value.get<std::string>());
        } else if (value.is_number() || value.is_boolean()) {
            // A part sees numbers only, so true arrives as 1 and false as 0, and a single number
            // as a list of one.
            params.SetNumbers(key, {value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>()});
        } else if (value.is_array()) {
            std::vector<float> numbers;
            // A list of points may be written flat or as [x, y, z] triples.
            for (const json& v : value) {
                // [[1, 2, 3], [4, 5, 6]] and [1, 2, 3, 4, 5, 6] both end as the same six numbers;
                // the grouping is not kept. A word inside the list makes get<float> throw.
                if (v.is_number())
                    numbers.push_back(v.get<float>());
                else
                    for (const json& w : v)
                        numbers.push_back(w.get<float>());
            }
            params.SetNumbers(key, numbers);
        } else {
            throw Fault{"prop \"" + p->name + "\": parameter \"" + key + "\" is neither a number, a list nor a word"};
        }
    }
    std::string error;
    if (!MakePart(p->shape, params, &p->part, &error)) throw Fault{"prop \"" + p->name + "\": " + error};
    if (j.contains("materials"))
        for (const auto& [slot, material] : j["materials"].items()) {
            // The surfaces are looked up in the part just made, so this has to come after
            // MakePart. A misspelt surface is caught here; whether the room has the material is
            // checked at the end of Parse.
            bool known =
                std::any_of(p->part.slots.begin(), p->part.slots.end(), [&](const auto& s) { return s.first == slot; });
            if (!known)
                throw Fault{"prop \"" + p->name + "\": part \"" + p->shape + "\" has no surface \"" + slot + "\""};
            p->slotMaterials[slot] = material.get<std::string>();
        }
}

// The shape decides which keys are read and what the shared fields a, b, radius and radius2 hold.
// Corners, centres and end points are read with at(), which throws when they are missing, while
// sizes have fallbacks.
RoomProp PropOf(const json& j)
{
    RoomProp p;
    p.name = Text(j, "name");
    p.shape = Text(j, "shape");
    p.material = Text(j, "material");
    if (p.shape == "box") {
        p.a = Vec(j.at("min"), "min");
        p.b = Vec(j.at("max"), "max");
    } else if (p.shape == "cylinder" || p.shape == "cone") {
        p.a = Vec(j.at("base"), "base");
        p.b = Vec(j.at("top"), "top");
        p.radius = Num(j, "radius", 10);
        // Without "radius2" a cone ends in a point and a cylinder keeps its width: a radius of 8
        // gives 0 for the cone and 8 for the cylinder.
        p.radius2 = Num(j, "radius2", p.shape == "cone" ? 0 : p.radius);
    } else if (p.shape == "sphere" || p.shape == "rock") {
        p.a = Vec(j.at("centre"), "centre");
        p.radius = Num(j, "radius", 10);
    } else if (p.shape == "torus") {
        p.a = Vec(j.at("centre"), "centre");
        p.radius = Num(j, "radius", 20);
        p.radius2 = Num(j, "thickness", 4);
    } else if (p.shape == "text") {
        p.text = Text(j, "text");
        // In a POV-Ray string a quote ends the text and a backslash begins an escape, so letters
        // containing either could not be written into a scene as they stand.
        if (p.text.empty() || p.text.find_first_of("\"\\") != std::string::npos)
            throw Fault{"prop \"" + p.name + "\": a text needs letters, without quotes or backslashes"};
        p.radius = Num(j, "size", 10);
        p.radius2 = Num(j, "depth", 0.5f);
    } else if (p.shape == "mesh" || p.shape == "lathe" || p.shape == "prism") {
        // A pair is taken as x and y with z = 0, so [5, 12] becomes {5, 12, 0}; anything else has
        // to be a full triple, or Vec throws.
        for (const json& pt : j.at("points"))
            p.points.push_back(pt.size() == 2 ? platform::Vec3{pt[0].get<float>(), pt[1].get<float>(), 0}
                                              : Vec(pt, "points"));
        if (p.shape == "prism") {
            // A prism takes its outline from the points and only its two heights from here, kept
            // in the y of a and b; the other coordinates stay unread.
            p.a.y = Num(j, "bottom", 0);
            p.b.y = Num(j, "top", 10);
        }
    } else if (FindPart(p.shape)) {
        // Asked only after the shapes above, so a library part that shared a name such as "box"
        // could not be reached from a room file.
        ReadPart(j, &p);
    } else {
        throw Fault{"prop \"" + p.name + "\": unknown shape \"" + p.shape + "\""};
    }
    p.rotate = VecOr(j, "rotate", {});
    p.translate = VecOr(j, "translate", {});
    p.obstacle = j.value("obstacle", false);
    p.margin = Num(j, "margin", 20);
    p.shadows = j.value("shadows", true);
    p.invisible = j.value("invisible", false);
    return p;
}

// Adds the prop once, or as a row when it has "repeat": a translate of [10, 0, 0] with count 3 and
// step [50, 0, 0] puts copies at x = 10, 60 and 110. The copies share one name, so FindProps
// returns them together. A count of 0 adds nothing, and a repeat must give its step.
void AddProps(const json& j, std::vector<RoomProp>* props)
{
    RoomProp p = PropOf(j);
    int count = 1;
    platform::Vec3 step;
    if (j.contains("repeat")) {
        count = j["repeat"].value("count", 1);
        step = Vec(j["repeat"].at("step"), "repeat step");
    }
    for (int i = 0; i < count; ++i) {
        RoomProp copy = p;
        copy.translate = p.translate + step * static_cast<float>(i);
        props->push_back(copy);
    }
}

RoomLight LightOf(const json& j)
{
    RoomLight l;
    l.at = Vec(j.at("at"), "light at");
    if (j.contains("colour")) l.colour = ColourOf(j["colour"], "light colour");
    l.intensity = Num(j, "intensity", 1);
    l.fade = Num(j, "fade", 0);
    l.area = Num(j, "area", 0);
    l.shadows = j.value("shadows", true);
    // Having a target is what makes a light a spot. Without "pointAt" the keys "radius" and
    // "falloff" are not read.
    if (j.contains("pointAt")) {
        l.spot = true;
        l.pointAt = Vec(j["pointAt"], "pointAt");
        l.radius = Num(j, "radius", 20);
        l.falloff = Num(j, "falloff", 40);
    }
    return l;
}

// A region needs a place on screen, from a prop or from fixed pixels; when both are given both are
// kept. The prop's name is not looked up here.
RegionSource RegionOf(const json& j)
{
    RegionSource r;
    r.prop = Text(j, "prop");
    if (j.contains("rect")) {
        const json& rect = j["rect"];
        if (!rect.is_array() || rect.size() != 4) throw Fault{"region rect: expected [left, top, right, bottom]"};
        for (int i = 0; i < 4; ++i)
            r.rect[i] = rect[i].get<int>();
    } else if (r.prop.empty()) {
        throw Fault{"region: needs a prop or a rect"};
    }
    r.pad = Num(j, "pad", 0);
    r.cursor = j.value("cursor", 10u);
    r.conditions = Conditions(j);
    // The short form becomes a list without conditions, placed ahead of those from "lists"; a
    // region may use both.
    if (j.contains("do")) r.lists.push_back({{}, j["do"].get<std::vector<std::string>>()});
    if (j.contains("lists"))
        for (const json& l : j["lists"])
            r.lists.push_back({Conditions(l), l.at("do").get<std::vector<std::string>>()});
    return r;
}

StillSource StillOf(const json& j)
{
    StillSource s;
    s.file = Text(j, "file");
    const json& at = j.at("at");
    const json& size = j.at("size");
    s.x = at.at(0).get<int>();
    s.y = at.at(1).get<int>();
    s.width = size.at(0).get<int>();
    s.height = size.at(1).get<int>();
    // The names are only copied here, since this reader sees nothing but its own entry. Parse
    // checks them against the room once the props and materials are known.
    if (j.contains("swap"))
        for (auto it = j["swap"].begin(); it != j["swap"].end(); ++it)
            s.swaps[it.key()] = it.value().get<std::string>();
    // The right and lower edges may touch the screen's: x + width may equal kScreenWidth, so a
    // still as wide as the screen has to start at x = 0. An empty rectangle is refused.
    if (s.file.empty() || s.file.find('/') != std::string::npos || s.width <= 0 || s.height <= 0 || s.x < 0 ||
        s.y < 0 || s.x + s.width > game::kScreenWidth || s.y + s.height > game::kScreenHeight)
        throw Fault{"still \"" + s.file + "\": needs a plain file name and a place inside the screen"};
    return s;
}

ItemSource ItemOf(const json& j)
{
    // The braces fill ItemSource in the order of its members, so the prop has to stay ahead of the
    // conditions there.
    ItemSource item{Text(j, "prop"), Conditions(j)};
    if (item.prop.empty() || item.conditions.empty())
        throw Fault{"item: needs a prop and the conditions under which it lies there"};
    return item;
}

CameraSource CameraOf(const json& j)
{
    CameraSource c;
    // Read before the lists, because the places put in front of their faults name the camera by
    // this id.
    c.id = j.at("id").get<std::uint32_t>();
    c.eye = VecOr(j, "eye", {0, 300, -400});
    c.at = VecOr(j, "at", {0, 0, 0});
    c.up = VecOr(j, "up", {0, 1, 0});
    c.background = Text(j, "background");
    c.picture = Text(j, "picture", "render");
    c.noPlayer = j.value("noPlayer", false);
    // Kept as JSON text and not looked into, so a mistake inside the menu does not show up while
    // the room is read.
    if (j.contains("menu")) c.menu = j["menu"].dump();
    if (j.contains("foreground")) c.foreground = j["foreground"].get<std::vector<std::string>>();
    if (j.contains("hidden")) c.hidden = j["hidden"].get<std::vector<std::string>>();
    const std::string camera = "camera " + std::to_string(c.id);
    // The number of regions stored so far plus one is the place of the entry being read, counted
    // from 1. This holds because a faulty entry ends the loading instead of being skipped.
    if (j.contains("regions"))
        for (const json& r : j["regions"])
            c.regions.push_back(
                Placed(camera + " region " + std::to_string(c.regions.size() + 1), [&] { return RegionOf(r); }));
    if (j.contains("obstacles"))
        for (const json& o : j["obstacles"])
            c.extraObstacles.push_back({o[0].get<int>(), o[1].get<int>(), o[2].get<int>(), o[3].get<int>()});
    if (j.contains("stills"))
        for (const json& s : j["stills"])
            c.stills.push_back(StillOf(s));
    if (j.contains("items"))
        for (const json& i : j["items"])
            c.items.push_back(
                Placed(camera + " item " + std::to_string(c.items.size() + 1), [&] { return ItemOf(i); }));
    if (c.background.empty() || c.background.find('/') != std::string::npos)
        throw Fault{"camera " + std::to_string(c.id) + ": needs a plain background file name"};
    return c;
}

// Reads all sections first and compares names afterwards, so entries may refer to each other
// whatever their order in the file. Only "room" and "cameras" are demanded through at(); a missing
// file name is found by the last check.
void Parse(const json& j, RoomSource* room)
{
    room->file = Text(j, "file");
    room->roomId = j.at("room").get<std::uint32_t>();
    if (j.contains("music")) {
        room->music = Text(j["music"], "file");
        room->musicId = j["music"].value("id", 0u);
    }
    if (j.contains("sounds"))
        for (const json& s : j["sounds"])
            room->sounds.emplace_back(Text(s, "file"), s.at("id").get<std::uint32_t>());
    if (j.contains("materials"))
        for (auto it = j["materials"].begin(); it != j["materials"].end(); ++it)
            room->materials[it.key()] = MaterialOf(it.value());
    if (j.contains("props"))
        for (const json& p : j["props"])
            AddProps(p, &room->props);
    if (j.contains("lights"))
        for (const json& l : j["lights"])
            room->lights.push_back(LightOf(l));
    if (j.contains("ambient")) room->ambient = ColourOf(j["ambient"], "ambient");
    if (j.contains("sky")) room->sky = ColourOf(j["sky"], "sky");
    if (j.contains("scale")) {
        // The pivot has to lie at y = 0 so that ToWorld leaves the floor at y = 0. With factor 2
        // about [100, 0, 0], x = 150 moves to 200 and x = 100 stays.
        room->scale = j["scale"].at("factor").get<float>();
        room->scalePivot = Vec(j["scale"].at("about"), "scale about");
        if (!(room->scale > 0) || room->scalePivot.y != 0)
            throw Fault{"scale needs a positive factor about a floor point"};
    }
    if (j.contains("walkable"))
        for (const json& pt : j["walkable"])
            room->walkable.push_back({pt.at(0).get<float>(), pt.at(1).get<float>()});
    if (j.contains("waypoints"))
        for (const json& w : j["waypoints"])
            room->waypoints.push_back({w.at("id").get<std::uint32_t>(), w.at("at").at(0).get<float>(),
                                       w.at("at").at(1).get<float>(), w.value("links", std::vector<std::uint32_t>{})});
    for (const json& c : j.at("cameras"))
        room->cameras.push_back(CameraOf(c));
    // Has to wait until props, materials and cameras are all read. One prop with the name is
    // enough, as a name may stand for a group.
    for (const CameraSource& c : room->cameras)
        for (const StillSource& s : c.stills)
            for (const auto& [prop, material] : s.swaps)
                if (room->FindProps(prop).empty() || !room->materials.count(material))
                    throw Fault{"still \"" + s.file + "\": unknown prop \"" + prop + "\" or material \"" + material +
                                "\""};
    for (const CameraSource& c : room->cameras)
        for (const ItemSource& i : c.items)
            if (room->FindProps(i.prop).empty()) throw Fault{"item: unknown prop \"" + i.prop + "\""};
    // A prop may go without a material of its own, for instance an invisible one; only a name that
    // is given must exist.
    for (const RoomProp& p : room->props)
        if (!p.material.empty() && !room->materials.count(p.material))
            throw Fault{"prop \"" + p.name + "\": unknown material \"" + p.material + "\""};
    for (const RoomProp& p : room->props)
        for (const auto& [slot, material] : p.slotMaterials)
            if (!room->materials.count(material))
                throw Fault{"prop \"" + p.name + "\": unknown material \"" + material + "\" for " + slot};
    if (room->file.empty() || room->file.find('/') != std::string::npos) throw Fault{"needs a plain room file name"};
}

} // namespace

// The result keeps the order of the props and is empty for an unknown name. The pointers lead into
// `props`, so adding or removing props makes them invalid.
std::vector<const RoomProp*> RoomSource::FindProps(const std::string& name) const
{
    std::vector<const RoomProp*> found;
    for (const RoomProp& p : props)
        if (p.name == name) found.push_back(&p);
    return found;
}

bool CameraSource::IsItem(const std::string& prop) const
{
    return std::any_of(
        items.begin(), items.end(), [&](const ItemSource& i) { return i.prop == prop; });
}

// Gives the first camera with the id, or null when there is none; the pointer lasts only while
// `cameras` is left unchanged.
const CameraSource* RoomSource::FindCamera(std::uint32_t id) const
{
    for (const CameraSource& c : cameras)
        if (c.id == id) return &c;
    return nullptr;
}

bool LoadRoomSource(const std::filesystem::path& file, RoomSource* room, std::string* error)
{
    std::ifstream in(file);
    if (!in) {
        *error = file.string() + ": cannot open";
        return false;
    }
    // The last two arguments turn exceptions off, so that bad text gives a discarded value tested
    // below, and allow comments in the room file.
    json doc = json::parse(in, nullptr, false, true);
    if (doc.is_discarded()) {
        *error = file.string() + ": not valid JSON";
        return false;
    }
    room->sourceName = file.filename().string();
    try {
        Parse(doc, room);
    } catch (const Fault& f) {
        *error = file.string() + ": " + f.what;
        return false;
    } catch (const json::exception& e) {
        *error = file.string() + ": " + e.what();
        return false;
    }
    return true;
}
