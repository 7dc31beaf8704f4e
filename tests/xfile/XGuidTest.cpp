/*
 * Checks how GUIDs are parsed and printed, then checks the built-in template set against a table
 * of names and GUIDs and against the member layouts that loading code looks up by name. The
 * template tests turn their table strings into GUIDs with the same parser, so when the parsing
 * tests fail too, start with those.
 */
#include <gtest/gtest.h>

#include "platform/xfile/XFile.h"

namespace {

using platform::XGuid;
using platform::XTemplateSet;

TEST(XGuid, ParsesAndFormatsEveryAcceptedSpelling)
{
    // The last eight bytes are the fourth and fifth groups of the text in reading order: AB39
    // gives AB, 39 and the final group the other six.
    const XGuid expected{0x3D82AB44, 0x62DA, 0x11CF, {0xAB, 0x39, 0x00, 0x20, 0xAF, 0x71, 0xE4, 0x33}};
    for (const char* text : {"<3D82AB44-62DA-11CF-AB39-0020AF71E433>", "3d82ab44-62da-11cf-ab39-0020af71e433",
                             "{3D82AB44-62DA-11cf-AB39-0020AF71E433}"}) {
        std::optional<XGuid> g = XGuid::Parse(text);
        ASSERT_TRUE(g.has_value()) << text;
        EXPECT_EQ(*g, expected) << text;
    }
    // Whatever spelling was read, printing gives upper case in angle brackets, and that result
    // must parse again to the same value.
    EXPECT_EQ(expected.Format(), "<3D82AB44-62DA-11CF-AB39-0020AF71E433>");
    EXPECT_EQ(XGuid::Parse(expected.Format()), expected);
}

// Each text breaks one rule: empty, brackets around nothing, a digit too few or too many, a wrong
// separator, a letter that is not hexadecimal, a bracket left open. The last one has the right
// length of 36 with a dash moved to the end, so checking length and characters alone would let it
// through.
TEST(XGuid, RejectsMalformedText)
{
    for (const char* text : {"", "<>", "3D82AB44-62DA-11CF-AB39-0020AF71E43", "3D82AB44-62DA-11CF-AB39-0020AF71E4333",
                             "3D82AB44_62DA-11CF-AB39-0020AF71E433", "3D82AB4G-62DA-11CF-AB39-0020AF71E433",
                             "<3D82AB44-62DA-11CF-AB39-0020AF71E433", "3D82AB4462DA-11CF-AB39-0020AF71E433-"})
        EXPECT_FALSE(XGuid::Parse(text).has_value()) << text;
    // FromString has no way to report failure and gives the zero GUID instead. A mistyped entry in
    // the table below would therefore show up as a mismatch, not as a parse error.
    EXPECT_TRUE(XGuid::FromString("nonsense").IsZero());
}

// GUIDs are kept as text so the table can be constexpr and compared by eye with the form used in
// files.
struct StandardTemplate {
    const char* name;
    const char* guid;
};

// The identifiers X files use for the standard templates.
constexpr StandardTemplate kStandard[] = {
    {"Header", "3d82ab43-62da-11cf-ab39-0020af71e433"},
    {"Vector", "3d82ab5e-62da-11cf-ab39-0020af71e433"},
    {"Coords2d", "f6f23f44-7686-11cf-8f52-0040333594a3"},
    {"Matrix4x4", "f6f23f45-7686-11cf-8f52-0040333594a3"},
    {"ColorRGBA", "35ff44e0-6c7c-11cf-8f52-0040333594a3"},
    {"ColorRGB", "d3e16e81-7835-11cf-8f52-0040333594a3"},
    {"IndexedColor", "1630b820-7842-11cf-8f52-0040333594a3"},
    {"Boolean", "4885ae61-78e8-11cf-8f52-0040333594a3"},
    {"Boolean2d", "4885ae63-78e8-11cf-8f52-0040333594a3"},
    {"MaterialWrap", "4885ae60-78e8-11cf-8f52-0040333594a3"},
    {"TextureFilename", "a42790e1-7810-11cf-8f52-0040333594a3"},
    {"Material", "3d82ab4d-62da-11cf-ab39-0020af71e433"},
    {"MeshFace", "3d82ab5f-62da-11cf-ab39-0020af71e433"},
    {"MeshFaceWraps", "4885ae62-78e8-11cf-8f52-0040333594a3"},
    {"MeshTextureCoords", "f6f23f40-7686-11cf-8f52-0040333594a3"},
    {"MeshMaterialList", "f6f23f42-7686-11cf-8f52-0040333594a3"},
    {"MeshNormals", "f6f23f43-7686-11cf-8f52-0040333594a3"},
    {"MeshVertexColors", "1630b821-7842-11cf-8f52-0040333594a3"},
    {"Mesh", "3d82ab44-62da-11cf-ab39-0020af71e433"},
    {"FrameTransformMatrix", "f6f23f41-7686-11cf-8f52-0040333594a3"},
    {"Frame", "3d82ab46-62da-11cf-ab39-0020af71e433"},
    {"FloatKeys", "10dd46a9-775b-11cf-8f52-0040333594a3"},
    {"TimedFloatKeys", "f406b180-7b3b-11cf-8f52-0040333594a3"},
    {"AnimationKey", "10dd46a8-775b-11cf-8f52-0040333594a3"},
    {"AnimationOptions", "e2bf56c0-840f-11cf-8f52-0040333594a3"},
    {"Animation", "3d82ab4f-62da-11cf-ab39-0020af71e433"},
    {"AnimationSet", "3d82ab50-62da-11cf-ab39-0020af71e433"},
    {"AnimTicksPerSecond", "9e415a43-7ba6-4a73-8743-b73d47e88476"},
    {"XSkinMeshHeader", "3cf169ce-ff7c-44ab-93c0-f78f62d172e2"},
    {"VertexDuplicationIndices", "b8d65549-d7c9-4995-89cf-53a9a8b031e3"},
    {"SkinWeights", "6f0d123b-bad2-4167-a0d0-80224f25fabb"},
    {"FVFData", "b6e70a0e-8ef9-4e83-94ad-ecc8b0c04897"},
    {"VertexElement", "f752461c-1e23-48f6-b9f8-8350850f336f"},
    {"DeclData", "bf22e553-292c-4781-9fea-62bd554bdd93"},
    {"EffectInstance", "e331f7e4-0559-4cc2-8e99-1cec1657928f"},
    {"EffectParamFloats", "3014b9a0-62f5-478c-9b86-e4ac9f4e418b"},
    {"EffectParamString", "1dbc4c88-94c1-46ee-9076-2c28818c9481"},
    {"EffectParamDWord", "e13963bc-ae51-4c5d-b00f-cfa3a9d97ce5"},
    {"FaceAdjacency", "a64c844a-e282-4756-8b80-250cde04398c"},
    {"Guid", "a42790e0-7810-11cf-8f52-0040333594a3"},
    {"StringProperty", "7f0f21e0-bfe1-11d1-82c0-00a0c9697271"},
    {"PropertyBag", "7f0f21e1-bfe1-11d1-82c0-00a0c9697271"},
    {"ExternalVisual", "98116aa0-bdba-11d1-82c0-00a0c9697271"},
    {"RightHanded", "7f5d5ea0-d53a-11d1-82c0-00a0c9697271"},
    {"Patch", "a3eb5d44-fc22-429d-9afb-3221cb9719a6"},
    {"PatchMesh", "d02c95cc-edba-4305-9b5d-1820d7704bbf"},
    {"PatchMesh9", "b9ec94e1-b9a6-4251-ba18-94893f02c0ea"},
    {"CompressedAnimationSet", "7f9b00b3-f125-4890-876e-1c42bf697c4d"},
};

TEST(XStandardTemplates, CarryTheirPublishedGuids)
{
    const XTemplateSet& set = XTemplateSet::Standard();
    for (const StandardTemplate& s : kStandard) {
        const platform::XTemplate* t = set.FindByName(s.name);
        // Stops the test before the pointer is used; the direct lookups after the loop rely on
        // this, as their names are in the table.
        ASSERT_NE(t, nullptr) << s.name;
        EXPECT_EQ(t->guid, XGuid::FromString(s.guid)) << s.name;
        // Looking the GUID up must lead back to the same template object. If two templates shared
        // a GUID, at least one of them would fail here.
        EXPECT_EQ(set.FindByGuid(t->guid), t) << s.name;
    }
    // Code that picks objects by these constants, as the Assimp comparison does for Mesh, finds
    // nothing if they drift from the template set.
    EXPECT_EQ(set.FindByName("Mesh")->guid, platform::xguid::Mesh);
    EXPECT_EQ(set.FindByName("SkinWeights")->guid, platform::xguid::SkinWeights);
    EXPECT_EQ(set.FindByName("AnimationKey")->guid, platform::xguid::AnimationKey);
}

// Members are read by name but stored by position, so both the spelling and the order matter to
// loaders.
TEST(XStandardTemplates, DeclareTheMembersLoadersRead)
{
    const XTemplateSet& set = XTemplateSet::Standard();
    struct Layout {
        const char* name;
        std::vector<std::string> members;
        platform::XRestriction restriction;
    };
    // Open templates accept any child object, restricted ones only the listed templates, closed
    // ones none. Frame and AnimationSet have no members of their own; their content is all
    // children.
    const Layout layouts[] = {
        {"Mesh", {"nVertices", "vertices", "nFaces", "faces"}, platform::XRestriction::Open},
        {"MeshMaterialList", {"nMaterials", "nFaceIndexes", "faceIndexes"}, platform::XRestriction::Restricted},
        {"Material", {"faceColor", "power", "specularColor", "emissiveColor"}, platform::XRestriction::Open},
        {"SkinWeights",
         {"transformNodeName", "nWeights", "vertexIndices", "weights", "matrixOffset"},
         platform::XRestriction::Closed},
        {"XSkinMeshHeader",
         {"nMaxSkinWeightsPerVertex", "nMaxSkinWeightsPerFace", "nBones"},
         platform::XRestriction::Closed},
        {"AnimationKey", {"keyType", "nKeys", "keys"}, platform::XRestriction::Closed},
        {"FrameTransformMatrix", {"frameMatrix"}, platform::XRestriction::Closed},
        {"Frame", {}, platform::XRestriction::Open},
        {"AnimationSet", {}, platform::XRestriction::Restricted},
    };
    for (const Layout& l : layouts) {
        const platform::XTemplate* t = set.FindByName(l.name);
        ASSERT_NE(t, nullptr) << l.name;
        // Comparing the whole list catches a missing, extra or reordered member, where separate
        // lookups would notice only a missing one.
        std::vector<std::string> names;
        for (const auto& m : t->members)
            names.push_back(m.name);
        EXPECT_EQ(names, l.members) << l.name;
        EXPECT_EQ(t->restriction, l.restriction) << l.name;
    }
    // A vector is three floats and a matrix sixteen. A face has no fixed size, because its index
    // count varies, and -1 says so.
    EXPECT_EQ(set.FindByName("Vector")->FixedWords(), 3);
    EXPECT_EQ(set.FindByName("Matrix4x4")->FixedWords(), 16);
    EXPECT_EQ(set.FindByName("MeshFace")->FixedWords(), -1);
    // Every value in a face is an integer, which fits reading a mesh's faces as one flat run of
    // 32-bit numbers, counts and indices together.
    EXPECT_EQ(set.FindByName("MeshFace")->LeafKind(), platform::XLeafKind::Integer);
}

} // namespace
