/*
 * Checks the X-file reader through its public results: a test hands over a whole file, either the
 * shared sample in one of its forms or a short text spelled out in place, and inspects the
 * document that comes back. Objects are found by name, template or position; their members are
 * then read through typed views and their children followed as nested objects or references.
 * Templates have to be known before an object that uses them is read, so tests with their own
 * templates register them on the reader first or declare them in the file. Each read outcome stays
 * in a local variable while the pointers and spans taken from it are in use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/xfile/XFile.h"
#include "platform/xfile/XTreePrinter.h"
#include "xfile/XFixtures.h"

namespace {

using platform::XChild;
using platform::XDataObject;
using platform::XDocument;
using platform::XGuid;
using platform::XMember;
using platform::XReader;
using xfixtures::Form;

// Joins template and object name with a colon, so an unnamed object still shows as "Leaf:". One
// comparison of the resulting lists then checks order, template and name together, and a failure
// prints both lists in full.
std::vector<std::string> Names(const std::vector<const XDataObject*>& objects)
{
    std::vector<std::string> out;
    for (const XDataObject* o : objects)
        out.push_back(o->TemplateName() + ":" + o->Name());
    return out;
}

// The parameter is the storage form under test. Text itself is among the values, so the baseline
// is also compared with a second, separate read of the same form.
class XReaderForms : public ::testing::TestWithParam<Form> {};

TEST_P(XReaderForms, ReadTheSameContentAsTheTextForm)
{
    platform::XReadOutcome text = xfixtures::Read(xfixtures::SampleFile(Form::Text));
    platform::XReadOutcome other = xfixtures::Read(xfixtures::SampleFile(GetParam()));
    // Stops the test before Value() is used on a failed read; an EXPECT here would carry on into
    // the dereferences below.
    ASSERT_TRUE(text.Ok() && other.Ok());
    // Comparing printed trees covers the whole content at once. The printout has to be independent
    // of the storage form for this to hold, which is why the format fields are checked separately.
    EXPECT_EQ(platform::XTreePrinter::Tree(*other.Value()), platform::XTreePrinter::Tree(*text.Value()));
    const platform::XFileFormat& f = other.Value()->Format();
    Form form = GetParam();
    // Binary and compressed are independent properties: BinaryZip sets both, TextZip only the
    // second.
    EXPECT_EQ(f.binary, form == Form::Binary32 || form == Form::Binary64 || form == Form::BinaryZip);
    EXPECT_EQ(f.compressed, form == Form::TextZip || form == Form::BinaryZip);
    // Binary64 alone reports 64; the text forms and both zip forms count as 32.
    EXPECT_EQ(f.floatBits, form == Form::Binary64 ? 64 : 32);
}

// The lambda turns each form into the suffix of its test name. GoogleTest needs these suffixes to
// be unique and made of letters, digits or underscores, so a form added here needs such a name
// from FormName too.
INSTANTIATE_TEST_SUITE_P(AllForms, XReaderForms,
                         ::testing::Values(Form::Text, Form::Binary32, Form::Binary64, Form::TextZip, Form::BinaryZip),
                         [](const auto& info) { return xfixtures::FormName(info.param); });

// Most values sit at or near an edge of their type, so reading a member with the wrong width or
// sign changes the result instead of passing by luck.
TEST(XReader, GivesEveryBasicTypeItsValue)
{
    platform::XReadOutcome r = xfixtures::Read(xfixtures::SampleFile(Form::Text));
    const XDataObject* o = r.Value()->FindByName("Everything");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Guid(), XGuid::FromString("01234567-89AB-CDEF-0123-456789ABCDEF"));
    EXPECT_EQ(o->Member("w").Uint32(), 65535u);
    // Lies above 2147483647, the largest signed 32-bit number, so a signed conversion on the way
    // would show.
    EXPECT_EQ(o->Member("dw").Uint32(), 4000000000u);
    EXPECT_EQ(o->Member("f").Float(), -2.75f);
    EXPECT_EQ(o->Member("d").Double(), 0.5);
    EXPECT_EQ(o->Member("c").Int32(), -7);
    EXPECT_EQ(o->Member("uc").Uint32(), 200u);
    EXPECT_EQ(o->Member("b").Uint32(), 255u);
    EXPECT_EQ(o->Member("sw").Int32(), -32768);
    EXPECT_EQ(o->Member("sdw").Int32(), -2147483647);
    // Commas and semicolons separate values in the text form, but inside quotes they belong to the
    // string and must not split it.
    EXPECT_EQ(o->Member("s").String(), "text with spaces, commas; and semicolons");
    // The same members by index, in declaration order.
    EXPECT_EQ(o->Member(1).Uint32(), 4000000000u);
    // Indexes count from zero, so 9 is the tenth member; the name check below proves that both
    // ways of access reach the same one.
    EXPECT_EQ(o->Member(9).String(), "text with spaces, commas; and semicolons");
    EXPECT_EQ(o->Member(9).Name(), "s");
}

// A number too large for its member is not refused: the low bits that fit are kept and then read
// as signed or unsigned, according to the member's type.
TEST(XReader, KeepsIntegersWithinTheWidthOfTheirType)
{
    XReader reader;
    ASSERT_TRUE(reader.RegisterTemplates(xfixtures::kTemplates).Ok());
    // The file declares no templates, so AllTypes comes from the reader prepared above. The ten
    // values fill the members in the order w, dw, f, d, c, uc, b, sw, sdw, s.
    platform::XReadOutcome r = xfixtures::Read(
        "xof 0303txt 0032\nAllTypes { 70000; 4294967295; 1; 1; 200; 300; -1; 40000; -5; \"\"; }\n", reader);
    ASSERT_TRUE(r.Ok());
    const XDataObject* o = r.Value()->Objects().at(0);
    // 70000 - 65536 leaves 4464 in 16 bits.
    EXPECT_EQ(o->Member("w").Uint32(), 70000u & 0xFFFF);
    EXPECT_EQ(o->Member("dw").Uint32(), 4294967295u);
    // 200 does not fit a signed byte, so it becomes 200 - 256 = -56.
    EXPECT_EQ(o->Member("c").Int32(), -56);
    // 300 - 256 leaves 44 in the unsigned byte.
    EXPECT_EQ(o->Member("uc").Uint32(), 300u & 0xFF);
    // -1 has all bits set, which an unsigned byte shows as 255.
    EXPECT_EQ(o->Member("b").Uint32(), 255u);
    EXPECT_EQ(o->Member("sw").Int32(), 40000 - 65536);
    EXPECT_EQ(o->Member("sdw").Int32(), -5);
    // The same stored member asked for as unsigned: -5 turns into 2^32 - 5. The view chooses the
    // reading and the stored bits stay as they are.
    EXPECT_EQ(o->Member("sdw").Uint32(), 0xFFFFFFFBu);
    // The file has a plain 1 without a decimal point here; a float member accepts it.
    EXPECT_EQ(o->Member("f").Float(), 1.0f);
}

// Follows one record whose array lengths depend on a member read before them. A wrong length would
// shift everything after it, so the later members are also proof that the earlier ones were sized
// correctly.
TEST(XReader, SizesArraysFromEarlierMembersAndReadsNestedRecords)
{
    platform::XReadOutcome r = xfixtures::Read(xfixtures::SampleFile(Form::Binary32));
    const XDataObject* outer = r.Value()->FindByName("Outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->Member("id").Uint32(), 9u);
    // The member holds a record, not a number, so Record() steps into it before its own members
    // can be asked for.
    platform::XRecord inner = outer->Member("inner").Record();
    ASSERT_TRUE(inner.Valid());
    EXPECT_EQ(inner.Template()->name, "Sized");
    EXPECT_EQ(inner.Member("n").Uint32(), 3u);
    XMember values = inner.Member("values");
    EXPECT_EQ(values.Count(), 3u);
    // std::span has no equality operator, hence the copy into a vector.
    EXPECT_EQ(std::vector<float>(values.Floats().begin(), values.Floats().end()),
              (std::vector<float>{-1.5f, -1.25f, -1.0f}));
    XMember grid = inner.Member("grid");
    EXPECT_EQ(grid.Count(), 6u);
    // Count() gives the total number of elements, and one running index reaches them all. The
    // expected values run from -2500 to 2500 in steps of 1000, so both signs are covered.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(grid.Int32(i), i * 1000 - 2500);
    EXPECT_EQ(inner.Member("names").String(0), "first name");
    EXPECT_EQ(inner.Member("names").String(1), "");
    XMember uv = inner.Member("uv");
    EXPECT_EQ(uv.Count(), 3u);
    // For an array of records Count() gives the records, while Floats() gives the numbers inside
    // them laid end to end: 3 records of u and v make 6 floats.
    EXPECT_EQ(uv.Floats().size(), 6u);
    EXPECT_EQ(uv.Record(2).Member("u").Float(), 2.0f);
    EXPECT_EQ(uv.Record(2).Member("v").Float(), 0.5f);
}

// Objects() holds the top level only, whereas AllObjects() walks depth first: an object, then its
// complete subtree, then its next sibling.
TEST(XReader, KeepsChildrenInFileOrderAndParentsBeforeChildren)
{
    platform::XReadOutcome r = xfixtures::Read(xfixtures::SampleFile(Form::Text));
    const XDocument& d = *r.Value();
    EXPECT_EQ(Names(d.Objects()), (std::vector<std::string>{"AllTypes:Everything", "Holder:Outer", "Frame:Root"}));
    // The three Leaf entries stand before Sized because they belong to Leaves, the first child of
    // Outer. The references inside Outer add no entries, since they merely point at objects listed
    // elsewhere.
    EXPECT_EQ(Names(d.AllObjects()),
              (std::vector<std::string>{"AllTypes:Everything", "Holder:Outer", "OnlyLeaves:Leaves", "Leaf:", "Leaf:",
                                        "Leaf:", "Sized:", "Frame:Root", "FrameTransformMatrix:", "Frame:Child",
                                        "FrameTransformMatrix:", "Mesh:Grid", "MeshMaterialList:", "Material:Material0",
                                        "TextureFilename:", "Material:Material1", "TextureFilename:", "Frame:Sibling",
                                        "FrameTransformMatrix:"}));
    const XDataObject* leaves = d.FindByName("Leaves");
    std::vector<std::uint32_t> ids;
    for (const XChild& c : leaves->Children()) {
        ASSERT_FALSE(c.reference);
        EXPECT_EQ(c.object->Parent(), leaves);
        ids.push_back(c.object->Member("id").Uint32());
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{10, 11, 12}));
    const XDataObject* child = d.FindByName("Child");
    EXPECT_EQ(child->Parent(), d.FindByName("Root"));
    // frameMatrix is a record that wraps the array, so the path goes through Record(). Index 12 is
    // the first number of the fourth row of a 4 x 4 matrix, where Direct3D keeps the x
    // translation.
    EXPECT_EQ(child->Children().at(0).object->Member("frameMatrix").Record().Member("matrix").Float(12), 2.0f);
}

// Runs on a text and a binary form because the two store references differently, yet both must
// give the same children: two nested objects, then three references in file order.
TEST(XReader, ResolvesReferencesByNameAndByGuid)
{
    for (Form form : {Form::Text, Form::Binary32}) {
        platform::XReadOutcome r = xfixtures::Read(xfixtures::SampleFile(form));
        const std::vector<XChild>& children = r.Value()->FindByName("Outer")->Children();
        ASSERT_EQ(children.size(), 5u);
        EXPECT_FALSE(children[0].reference);
        EXPECT_FALSE(children[1].reference);
        EXPECT_TRUE(children[2].reference);
        EXPECT_EQ(children[2].referenceName, "Root");
        EXPECT_EQ(children[2].Resolve(), r.Value()->FindByName("Root"));
        EXPECT_EQ(children[3].Resolve(), r.Value()->FindByName("Everything"));
        // A reference to a name that no object has does not fail the read. It keeps the name it
        // was written with and resolves to null, so callers must check the result of Resolve().
        EXPECT_EQ(children[4].referenceName, "Nobody");
        EXPECT_EQ(children[4].Resolve(), nullptr);
    }
}

// Walk refers to Hip before Hip has been read, and Hip lies inside Body rather than at the top
// level. Resolving therefore needs the finished document and a search through nested objects as
// well.
TEST(XReader, ReferencesMayPointForwardAndIntoNestedObjects)
{
    // In the animation key, 4 is keyType and 1 is the number of keys; the single key has time 0,
    // then 16 as the length of its own array, then the 16 matrix values.
    platform::XReadOutcome r = xfixtures::Read(
        "xof 0303txt 0032\n"
        "AnimationSet Walk { Animation { { Hip } AnimationKey { 4; 1; 0; 16; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;;; } } }\n"
        "Frame Body { Frame Hip { } }\n");
    ASSERT_TRUE(r.Ok());
    const XDataObject* animation = r.Value()->Objects()[0]->Children()[0].object;
    EXPECT_EQ(animation->Children()[0].Resolve(), r.Value()->FindByName("Hip"));
    const XDataObject* key = animation->Children()[1].object;
    EXPECT_EQ(key->Member("keyType").Uint32(), 4u);
    platform::XRecord first = key->Member("keys").Record(0);
    EXPECT_EQ(first.Member("tfkeys").Record().Member("nValues").Uint32(), 16u);
    EXPECT_EQ(first.Member("tfkeys").Record().Member("values").Floats().size(), 16u);
}

// Views onto mesh data are flat runs of numbers even when the member is an array of records. The
// compressed binary form is used, so the data has passed through decompression first.
TEST(XReader, GivesMeshArraysAsContiguousViews)
{
    platform::XReadOutcome r = xfixtures::Read(xfixtures::SampleFile(Form::BinaryZip));
    const XDataObject* mesh = r.Value()->FindByName("Grid");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->TemplateGuid(), platform::xguid::Mesh);
    std::span<const float> vertices = mesh->Member("vertices").Floats();
    // 6 vertices of 3 floats each. Index 3 below is thus the x of the second vertex.
    ASSERT_EQ(vertices.size(), 18u);
    EXPECT_EQ(vertices[3], 0.5f);
    std::span<const std::uint32_t> faces = mesh->Member("faces").Uint32s();
    // Each of the 4 faces is stored as its index count followed by 3 indices, so a face takes 4
    // numbers. Code that walks this view has to step over the counts.
    EXPECT_EQ(faces.size(), 4u * 4u);
    EXPECT_EQ(std::vector<std::uint32_t>(faces.begin(), faces.begin() + 8),
              (std::vector<std::uint32_t>{3, 0, 1, 4, 3, 0, 4, 3}));
    // The second face is 3, 0, 4, 3 in the flat view; the leading 3 is its count, so the indices
    // are 0, 4, 3 and the last one is 3.
    EXPECT_EQ(mesh->Member("faces").Records().at(1).Member("faceVertexIndices").Uint32(2), 3u);
    const XDataObject* list = mesh->Children().at(0).object;
    EXPECT_EQ(list->TemplateGuid(), platform::xguid::MeshMaterialList);
    EXPECT_EQ(list->Member("faceIndexes").Uint32s().size(), 4u);
    // Goes from the material list to its second material, and from there to the first object
    // nested in that material.
    const XDataObject* texture = list->Children().at(1).object->Children().at(0).object;
    EXPECT_EQ(texture->Member("filename").String(), "texture1.png");
}

// One file body and whether it should be accepted. The header line is added in front when the case
// runs.
struct RestrictionCase {
    const char* name;
    const char* objects;
    bool ok;
};

// A template may allow any children, only listed ones, or none at all. A reference counts as a
// child here, so a closed template refuses it just like a nested object.
TEST(XReader, EnforcesOpenClosedAndRestrictedTemplates)
{
    const RestrictionCase cases[] = {
        {"listed child", "OnlyLeaves { 1; Leaf { 2; } Leaf { 3; } }", true},
        {"child not listed", "OnlyLeaves { 1; Frame { } }", false},
        {"child of a closed template", "Leaf { 1; Leaf { 2; } }", false},
        {"reference in a closed template", "Frame A { } Leaf { 1; { A } }", false},
        {"any child of an open template", "Holder { 1; 0; 0; 0; \"a\"; \"b\"; Frame { } Leaf { 4; } { A } }", true},
        {"restriction by name only", "ByName { Leaf { 1; } }", true},
        {"other child of a name restriction", "ByName { Frame { } }", false},
    };
    XReader reader;
    ASSERT_TRUE(reader.RegisterTemplates(xfixtures::kTemplates).Ok());
    // The restriction names Leaf without a GUID, so children can be matched by name only. Leaf
    // comes from the first call, which shows that later registrations add to earlier ones.
    ASSERT_TRUE(reader.RegisterTemplates("template ByName { <6A1C0000-0000-4000-8000-0000000000AA> [Leaf] }").Ok());
    for (const RestrictionCase& c : cases) {
        platform::XReadOutcome r = reader.ReadMemory(std::string("xof 0303txt 0032\n") + c.objects + "\n");
        EXPECT_EQ(r.Ok(), c.ok) << c.name << ": " << r.Reason();
        // For refused cases the reason has to speak of what the template allows. Without this, an
        // unrelated parse error would let the case pass.
        EXPECT_TRUE(c.ok || r.Reason().find("allow") != std::string::npos) << c.name << ": " << r.Reason();
    }
}

// Templates can come from code instead of the file: the same text fails on a plain reader and
// succeeds once they are registered.
TEST(XReader, UsesTemplatesRegisteredInCode)
{
    const std::string file = "xof 0303txt 0032\nLeaf L { 7; }\n";
    XReader plain;
    platform::XReadOutcome unknown = plain.ReadMemory(file, "room.x");
    EXPECT_FALSE(unknown.Ok());
    EXPECT_EQ(unknown.Reason(), "room.x: line 2: unknown template 'Leaf'");

    XReader reader;
    // Template text may carry a file header, as here, or start straight with the first template,
    // as in the failing registration below.
    const core::Status added = reader.RegisterTemplates(std::string("xof 0303txt 0032\n") + xfixtures::kTemplates);
    ASSERT_TRUE(added.Ok()) << added.Reason();
    platform::XReadOutcome r = xfixtures::Read(file, reader);
    ASSERT_TRUE(r.Ok());
    const XDataObject* leaf = r.Value()->FirstOfTemplate(XGuid::FromString("6A1C0000-0000-4000-8000-000000000004"));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Member("id").Uint32(), 7u);

    const core::Status broken =
        reader.RegisterTemplates("template Broken { <6A1C0000-0000-4000-8000-000000000009> NoSuchType x; }");
    EXPECT_FALSE(broken.Ok());
    EXPECT_NE(broken.Reason().find("unknown template 'NoSuchType'"), std::string::npos) << broken.Reason();
    // A failed registration leaves no half-built template behind, and the templates registered
    // before it go on working.
    EXPECT_EQ(reader.Templates().FindByName("Broken"), nullptr);
    EXPECT_TRUE(reader.ReadMemory(file).Ok());
}

// Exporters write standard template names in their own case. A name is matched exactly first;
// only a file whose templates differ in nothing but case stays exact.
TEST(XReader, MatchesTemplateNamesExactlyThenWithoutCase)
{
    // The two templates differ in GUID and in number of members, so choosing the wrong one is
    // noticed. Spelled "twin", the name matches neither exactly and both without case; that is
    // ambiguous and refused as unknown.
    const std::string declared =
        "template Twin { <6A1C0000-0000-4000-8000-0000000000B1> DWORD a; }\n"
        "template TWIN { <6A1C0000-0000-4000-8000-0000000000B2> DWORD a; DWORD b; }\n";
    const struct {
        const char* name;
        std::string body;
        const char* guid; // the template the first object gets, or null when refused
    } cases[] = {
        {"standard name in another case", "MATERIAL { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; textureFileName { \"a.jpg\"; } }",
         "3D82AB4D-62DA-11CF-AB39-0020AF71E433"},
        {"exact name of two that differ in case", declared + "Twin { 5; }", "6A1C0000-0000-4000-8000-0000000000B1"},
        {"the other exact name", declared + "TWIN { 5; 6; }", "6A1C0000-0000-4000-8000-0000000000B2"},
        {"neither exact when two differ in case", declared + "twin { 5; }", nullptr},
        {"no such name in any case", "Materiel { }", nullptr},
    };
    for (const auto& c : cases) {
        // The reader is a temporary that is gone after this statement, while the document is used
        // further down. An outcome must therefore not depend on the reader that made it.
        platform::XReadOutcome r = XReader().ReadMemory("xof 0303txt 0032\n" + c.body + "\n", "other.x");
        if (c.guid == nullptr) {
            EXPECT_FALSE(r.Ok()) << c.name;
            EXPECT_NE(r.Reason().find("unknown template"), std::string::npos) << c.name << ": " << r.Reason();
            continue;
        }
        ASSERT_TRUE(r.Ok()) << c.name << ": " << r.Reason();
        const XDataObject* first = r.Value()->Objects().at(0);
        EXPECT_EQ(first->TemplateGuid(), XGuid::FromString(c.guid)) << c.name;
        // The loop has work only in the Material case, where the nested name also differs in case
        // from the standard one. The other bodies have no children.
        for (const XChild& child : first->Children())
            EXPECT_EQ(child.object->TemplateGuid(), platform::xguid::TextureFilename) << c.name;
    }
}

// Separators are deliberately irregular: values end with spaces, commas, semicolons or several of
// these in a row, and member boundaries follow from the template rather than from punctuation. The
// file also declares Mesh itself, under the standard GUID.
TEST(XReader, AcceptsTheTextLayoutsWritersDisagreeOn)
{
    platform::XReadOutcome r = xfixtures::Read(
        "xof 0302txt 0064\n"
        "# a comment\n"
        "// another comment\n"
        "template Mesh { <3D82AB44-62DA-11CF-AB39-0020AF71E433> DWORD nVertices; array Vector vertices[nVertices];\n"
        " DWORD nFaces; array MeshFace faces[nFaces]; [...] }\n"
        "Mesh {\n"
        " 3\n"
        " +1.5e1 .5 -0;,  2;2;2;;; 1 , 1 , 1 ;\n"
        " 1; 3; 0, 1, 2;;;\n"
        "}\n");
    ASSERT_TRUE(r.Ok());
    const XDataObject* mesh = r.Value()->Objects().at(0);
    // begin and end come from two separate calls, which works only because both views look at the
    // same stored array.
    EXPECT_EQ(std::vector<float>(mesh->Member("vertices").Floats().begin(), mesh->Member("vertices").Floats().end()),
              (std::vector<float>{15.0f, 0.5f, -0.0f, 2, 2, 2, 1, 1, 1}));
    // One face: its count 3 and the indices 0, 1, 2.
    EXPECT_EQ(mesh->Member("faces").Uint32s().size(), 4u);
    EXPECT_EQ(r.Value()->Format().minorVersion, 2);
}

// 1/3 has no exact binary value, and its nearest float differs from its nearest double, so any
// detour through 32 bits changes it. The text form has to write enough digits for the same reason.
TEST(XReader, KeepsDoublePrecisionInSixtyFourBitFiles)
{
    platform::XWriter writer;
    ASSERT_TRUE(
        writer.RegisterTemplates("template D { <6A1C0000-0000-4000-8000-0000000000DD> DOUBLE d; FLOAT f; }").Ok());
    // Puts the declaration of D into the written file, so the file itself explains its objects to
    // a reader.
    ASSERT_TRUE(writer.DeclareTemplate("D"));
    writer.AddObject(platform::XOutputObject("D").Double(1.0 / 3.0).Float(0.1f));
    const core::Outcome<std::string> textWritten = writer.WriteText();
    ASSERT_TRUE(textWritten.Ok()) << textWritten.Reason();
    const std::string& text = textWritten.Value();
    const core::Outcome<std::string> binaryWritten = writer.WriteBinary(true);
    ASSERT_TRUE(binaryWritten.Ok()) << binaryWritten.Reason();
    const std::string& binary = binaryWritten.Value();
    for (const std::string& file : {text, binary}) {
        platform::XReadOutcome r = xfixtures::Read(file);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Value()->Objects()[0]->Member("d").Double(), 1.0 / 3.0);
        // A float stored with 64 bits must return unchanged: widening to double is exact, and so
        // is narrowing that value again.
        EXPECT_EQ(r.Value()->Objects()[0]->Member("f").Float(), 0.1f);
    }
}

// Asking for a missing member, an index past the end or an unsuitable type gives zero, an empty
// value or an invalid view. Callers that must tell absent from zero need Valid().
TEST(XReader, ViewsAnswerHarmlesslyWhenAskedForWhatIsNotThere)
{
    platform::XReadOutcome r = xfixtures::Read(xfixtures::SampleFile(Form::Text));
    const XDataObject* o = r.Value()->FindByName("Everything");
    EXPECT_FALSE(o->Member("nope").Valid());
    EXPECT_FALSE(o->Member(99).Valid());
    EXPECT_EQ(o->Member("nope").Uint32(), 0u);
    EXPECT_EQ(o->Member("nope").String(), "");
    EXPECT_EQ(o->Member("dw").Uint32(5), 0u);
    EXPECT_EQ(o->Member("dw").String(), "");
    EXPECT_FALSE(o->Member("dw").Record().Valid());
    EXPECT_TRUE(o->Member("dw").Floats().empty());
    // A single number acts as an array of one, so array code also works on plain members.
    EXPECT_EQ(o->Member("dw").Uint32s().size(), 1u);
    // Conversion drops the fraction towards zero, -2.75 to -2, and the result then wraps to
    // 4294967294 as unsigned.
    EXPECT_EQ(o->Member("f").Uint32(), static_cast<std::uint32_t>(-2));
    EXPECT_EQ(o->Member("s").Float(), 0.0f);
    const XDataObject* outer = r.Value()->FindByName("Outer");
    EXPECT_TRUE(outer->Member("inner").Floats().empty()); // mixed record
    EXPECT_FALSE(outer->Member("inner").Record(1).Valid());
    EXPECT_EQ(r.Value()->FindByName(""), nullptr);
    EXPECT_EQ(r.Value()->FindByGuid(XGuid{}), nullptr);
}

} // namespace
