/*
 * Checks the X-file writer by building output objects, having them written as text or binary, and
 * comparing the result with exact text or with what the reader makes of it. Values are appended to
 * an object in the order of its template's members, and whether they fit is decided when the file
 * is written, not when the object is added. A save game with two custom templates serves as the
 * example in several tests; its templates must be registered before they can be declared in the
 * output. The file test adds the disk: replacing an old file and reporting a path that cannot be
 * created.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/xfile/XFile.h"
#include "xfile/XFixtures.h"

namespace platform {

// Test-only: two output objects are equal when everything the writer would write is.
bool operator==(const XOutputObject& a, const XOutputObject& b)
{
    // Comparing children comes back to this operator for each element, so whole trees are
    // compared. It stands in the namespace of the type because the vector comparison finds it
    // there by argument-dependent lookup.
    return a.templateName == b.templateName && a.name == b.name && a.guid == b.guid && a.reference == b.reference &&
           a.values == b.values && a.children == b.children;
}

// GoogleTest looks this function up in the type's namespace when a comparison fails. Printing
// counts instead of values keeps messages about large objects short.
void PrintTo(const XOutputObject& o, std::ostream* os)
{
    *os << o.templateName << " " << o.name << " (" << o.values.size() << " values, " << o.children.size()
        << " children)";
}

} // namespace platform

namespace {

using platform::XOutputObject;
using platform::XWriter;

// The save-game templates as the game declares them in code.
constexpr const char* kSaveTemplates =
    "xof 0303txt 0032\n"
    "template D3DX_GAMEINFO {\n <3A1E8E8A-9120-4154-B10C-24EE6A06FEA3>\n STRING File;\n DWORD CameraID;\n"
    " DWORD XPOS;\n DWORD YPOS;\n [...]\n}\n"
    "template D3DX_SAVEFLAG{\n <91A620BC-38A3-401b-8041-56FE5649FBE0>\n DWORD Key;\n DWORD VALUE;\n}\n";

// Builds a fresh writer on each call, so tests can write the same save game several times without
// sharing state.
XWriter SaveWriter()
{
    XWriter writer;
    const core::Status added = writer.RegisterTemplates(kSaveTemplates);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns a writer.
    EXPECT_TRUE(added.Ok()) << added.Reason();
    EXPECT_TRUE(writer.DeclareTemplate("D3DX_GAMEINFO"));
    EXPECT_TRUE(writer.DeclareTemplate("D3DX_SAVEFLAG"));
    XOutputObject info("D3DX_GAMEINFO", "SaveGameData");
    info.String("Corridor.x").Dword(2).Dword(300).Dword(500);
    // AddChild returns the new child, so the Dword calls chained to it fill the flag and not the
    // surrounding info object.
    info.AddChild(XOutputObject("D3DX_SAVEFLAG", "SaveGameFlag")).Dword(5).Dword(1);
    // -1 is stored as its unsigned pattern and appears in the text as 4294967295; read back as
    // signed it is -1 again.
    info.AddChild(XOutputObject("D3DX_SAVEFLAG", "SaveGameFlag")).Dword(7).Dword(static_cast<std::uint32_t>(-1));
    writer.AddObject(std::move(info));
    return writer;
}

// Two writers built separately must give identical text, so nothing in the output may depend on
// addresses, time or earlier runs.
TEST(XWriter, WritesTheTextFormDeterministically)
{
    const core::Outcome<std::string> firstWritten = SaveWriter().WriteText();
    ASSERT_TRUE(firstWritten.Ok()) << firstWritten.Reason();
    const std::string& first = firstWritten.Value();
    const core::Outcome<std::string> secondWritten = SaveWriter().WriteText();
    ASSERT_TRUE(secondWritten.Ok()) << secondWritten.Reason();
    const std::string& second = secondWritten.Value();
    EXPECT_EQ(first, second);
    // Declarations are written in the writer's own layout, not copied from the registered text:
    // the GUID comes out in capitals and a space stands before the brace, although D3DX_SAVEFLAG
    // was registered without either.
    EXPECT_EQ(first,
              "xof 0303txt 0032\n"
              "template D3DX_GAMEINFO {\n <3A1E8E8A-9120-4154-B10C-24EE6A06FEA3>\n STRING File;\n DWORD CameraID;\n"
              " DWORD XPOS;\n DWORD YPOS;\n [...]\n}\n\n"
              "template D3DX_SAVEFLAG {\n <91A620BC-38A3-401B-8041-56FE5649FBE0>\n DWORD Key;\n DWORD VALUE;\n}\n\n"
              "D3DX_GAMEINFO SaveGameData {\n \"Corridor.x\";\n 2;\n 300;\n 500;\n"
              " D3DX_SAVEFLAG SaveGameFlag {\n  5;\n  1;\n }\n"
              " D3DX_SAVEFLAG SaveGameFlag {\n  7;\n  4294967295;\n }\n}\n");
}

TEST(XWriter, WrittenFileReadsBackMemberForMember)
{
    std::vector<XOutputObject> expected = xfixtures::SampleObjects();
    for (xfixtures::Form form : {xfixtures::Form::Text, xfixtures::Form::Binary32}) {
        platform::XReadOutcome r = xfixtures::Read(xfixtures::SampleFile(form));
        ASSERT_TRUE(r.Ok());
        // The loop uses one index for both lists, so their lengths have to agree first.
        ASSERT_EQ(r.Value()->Objects().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(XOutputObject::FromObject(*r.Value()->Objects()[i]), expected[i]) << xfixtures::FormName(form);
    }
    // A save game read back: the place, then the flags in order, a negative value unchanged.
    const core::Outcome<std::string> textWritten = SaveWriter().WriteText();
    ASSERT_TRUE(textWritten.Ok()) << textWritten.Reason();
    const std::string& text = textWritten.Value();
    platform::XReadOutcome save = xfixtures::Read(text);
    const platform::XDataObject* info =
        save.Value()->FirstOfTemplate(platform::XGuid::FromString("3A1E8E8A-9120-4154-B10C-24EE6A06FEA3"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Member("File").String(), "Corridor.x");
    EXPECT_EQ(info->Member("YPOS").Uint32(), 500u);
    ASSERT_EQ(info->Children().size(), 2u);
    EXPECT_EQ(info->Children()[1].object->Member("Key").Uint32(), 7u);
    EXPECT_EQ(info->Children()[1].object->Member("VALUE").Int32(), -1);
}

// The values include the smallest and largest magnitudes and numbers that need nine significant
// digits to be told from their neighbours. Writing fewer digits would bring back a nearby float
// instead of the same one.
TEST(XWriter, FloatsReadBackBitForBit)
{
    const float values[] = {0.1f,        1.0f / 3.0f, FLT_MIN,        std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,     -FLT_MAX,    -0.0f,          123456789.0f,
                            16777217.0f, 1e-30f,      6.02214076e23f, -2.5f};
    XWriter writer;
    XOutputObject key("FloatKeys");
    // The template starts with the length of its array, so the count, 12 here, goes in before the
    // values.
    key.Dword(static_cast<std::uint32_t>(std::size(values)));
    for (float v : values)
        key.Float(v);
    writer.AddObject(key);
    const core::Outcome<std::string> textWritten = writer.WriteText();
    ASSERT_TRUE(textWritten.Ok()) << textWritten.Reason();
    const std::string& text = textWritten.Value();
    platform::XReadOutcome r = xfixtures::Read(text);
    ASSERT_TRUE(r.Ok());
    std::span<const float> read = r.Value()->Objects()[0]->Member("values").Floats();
    ASSERT_EQ(read.size(), std::size(values));
    for (std::size_t i = 0; i < read.size(); ++i) {
        std::uint32_t a;
        std::uint32_t b;
        // Compares bit patterns because == treats -0.0 and 0.0 as equal and would miss a lost
        // sign. memcpy is the permitted way to look at a float's bits.
        std::memcpy(&a, &values[i], 4);
        std::memcpy(&b, &read[i], 4);
        EXPECT_EQ(a, b) << values[i];
    }
}

// expected is a part of the error message, not all of it, so the surrounding wording may change.
struct WriterError {
    const char* name;
    XOutputObject object;
    const char* expected;
};

// Each case breaks one rule. Header has three members: two values leave flags empty, while four
// are one too many. FloatKeys announces 5 array elements but supplies 1.
TEST(XWriter, RefusesObjectsThatDoNotFitTheirTemplate)
{
    const WriterError cases[] = {
        {"unknown template", XOutputObject("NoSuchTemplate").Dword(1), "unknown template 'NoSuchTemplate'"},
        {"too few values", XOutputObject("Header").Dword(1).Dword(2), "too few values for member flags"},
        {"too many values", XOutputObject("Header").Dword(1).Dword(2).Dword(3).Dword(4),
         "more values than template Header has members"},
        {"float for an integer", XOutputObject("Header").Dword(1).Float(2.5f).Dword(3), "does not fit member minor"},
        {"text for a number", XOutputObject("Coords2d").String("x").Float(1), "does not fit member u"},
        {"number for text", XOutputObject("TextureFilename").Dword(3), "does not fit member filename"},
        {"quote inside text", XOutputObject("TextureFilename").String("a\"b"), "cannot hold a double quote"},
        {"array larger than the values", XOutputObject("FloatKeys").Dword(5).Float(1), "array values is larger"},
        {"child of a closed template",
         [] {
             // AddChild returns the child, so a chained expression would put the wrong object into
             // the case. The lambda keeps the parent in a variable and returns that.
             XOutputObject o("TextureFilename");
             o.String("a.png").AddChild(XOutputObject("Frame"));
             return o;
         }(),
         "does not allow a child of template Frame"},
        {"child not in the restriction",
         [] {
             XOutputObject o("AnimationSet");
             o.AddChild(XOutputObject("Frame"));
             return o;
         }(),
         "template AnimationSet does not allow a child of template Frame"},
        {"reference in a closed template",
         [] {
             XOutputObject o("Header");
             o.Dword(1).Dword(2).Dword(3).AddReference("Root");
             return o;
         }(),
         "template Header does not allow children"},
    };
    for (const WriterError& c : cases) {
        // A new writer for each case, so an object refused earlier cannot be the cause of a later
        // failure.
        XWriter writer;
        // Adding accepts the bad object without complaint; the error appears from the write calls.
        writer.AddObject(c.object);
        const core::Outcome<std::string> text = writer.WriteText();
        EXPECT_FALSE(text.Ok()) << c.name;
        EXPECT_NE(text.Reason().find(c.expected), std::string::npos) << c.name << ": " << text.Reason();
        // The same object must be refused in binary form too, so the checks cannot live in the
        // text path alone.
        EXPECT_FALSE(writer.WriteBinary().Ok()) << c.name;
    }
    XWriter writer;
    EXPECT_FALSE(writer.DeclareTemplate("NoSuchTemplate"));
}

TEST(XWriter, ReplacesAnExistingFileWhole)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs that happen at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("xwriter_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "SAVEGAME01.X";
    {
        // The old content is longer than the new file, so a leftover tail would show up in the
        // comparison. The inner block closes the stream, which puts the old content on disk before
        // the writer starts.
        std::ofstream old(file);
        old << std::string(10000, 'x');
    }
    const core::Status saved = SaveWriter().WriteFile(file.string());
    ASSERT_TRUE(saved.Ok()) << saved.Reason();
    const core::Outcome<std::string> expectedWritten = SaveWriter().WriteText();
    ASSERT_TRUE(expectedWritten.Ok()) << expectedWritten.Reason();
    const std::string& expected = expectedWritten.Value();
    std::ifstream in(file, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), expected);
    // Exactly one entry may remain in the directory: any helper file used while saving has to be
    // gone again.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_TRUE(platform::XReader().ReadFile(file.string()).Ok());

    // The parent directory does not exist. The writer reports this and does not create it.
    const core::Status nowhere = SaveWriter().WriteFile((dir / "missing" / "SAVEGAME02.X").string());
    EXPECT_FALSE(nowhere.Ok());
    EXPECT_NE(nowhere.Reason().find("cannot create"), std::string::npos) << nowhere.Reason();
    fs::remove_all(dir);
}

} // namespace
