/*
 * Feeds the X file reader damaged, truncated, mutated and oversized input and checks that it
 * reports an error instead of crashing, hanging or reading out of bounds. Small helpers build text
 * and binary files byte by byte, so the place named in an error can be worked out by hand. The
 * sweeps over whole files start from the sample fixtures, which must read correctly before they
 * are damaged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xfile/XFile.h"
#include "platform/xfile/XTreePrinter.h"
#include "xfile/XFixtures.h"

namespace {

using platform::XReader;
using platform::XReadOutcome;
using xfixtures::Form;

struct BadCase {
    const char* name;
    std::string file;
    const char* expected; // part of the error, after "bad.x: "
};

std::string Text(const std::string& body)
{
    return "xof 0303txt 0032\n" + body;
}

// Low byte first: 0x1234 becomes 34 12.
std::string Le16(std::uint16_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
// Low half first, which together with Le16 puts all four bytes in little-endian order.
std::string Le32(std::uint32_t v)
{
    return Le16(v & 0xFFFF) + Le16(static_cast<std::uint16_t>(v >> 16));
}
// A name is a token, a 32-bit length and the characters without a terminator. "Mesh" takes 2 + 4 +
// 4 = 10 bytes, so after the 16-byte header the next token is at byte 26.
std::string BinName(const std::string& s)
{
    return Le16(1) + Le32(static_cast<std::uint32_t>(s.size())) + s;
}

TEST(XBadInput, FailsWithThePlaceAndWhatWasExpected)
{
    // Every brace is closed, so the depth of 100 is the only thing wrong with this input.
    const std::string nested = [] {
        std::string s;
        for (int i = 0; i < 100; ++i)
            s += "Frame {\n";
        for (int i = 0; i < 100; ++i)
            s += "}\n";
        return s;
    }();
    // Binary offsets follow from the helpers. In the float list case the header takes 16 bytes and
    // the name "Header" 12, the next token sits at 28 and the list at 30, the byte the error must
    // name. In text, 4294967296 is 2^32, one more than a 32-bit integer can hold.
    const BadCase cases[] = {
        {"empty file", "", "byte 0: expected the header"},
        {"not an X file", "PK\x03\x04 this is something else", "byte 0: expected the header"},
        {"bad version", "xof 03a3txt 0032\n", "byte 4: expected a four-digit version"},
        {"unknown form", "xof 0303zip 0032\n", "byte 8: expected the form txt, bin, tzip or bzip"},
        {"bad float size", "xof 0303txt 0016\n", "byte 12: expected the float size 0032 or 0064"},
        {"unknown template", Text("Frame A {}\nRoomThing B { 1; }\n"), "line 3: unknown template 'RoomThing'"},
        {"missing brace", Text("Frame A\n  Frame B { }\n"), "line 3: expected '{' after the object's template"},
        {"unclosed object", Text("Frame A {\n Frame B {\n }\n"), "expected '}' to close Frame before the end"},
        {"string without an end", Text("TextureFilename { \"abc; }\n"), "line 2: string without an end"},
        {"integer where text belongs", Text("TextureFilename { 12; }\n"), "expected a string in double quotes"},
        {"fraction in an integer", Text("Mesh { 1.5; }\n"), "line 2: expected an integer, not a fraction"},
        {"integer too large", Text("Mesh { 4294967296; }\n"), "integer too large"},
        {"word in a number", Text("Mesh { 1; abc; }\n"), "line 2: expected a number"},
        {"array larger than the file", Text("Mesh {\n 4000000000;\n 0;0;0;;\n}\n"),
         "line 3: array vertices of Mesh has more elements (4000000000) than the file has bytes left"},
        {"too few values", Text("Mesh { 2; 0;0;0;, 1;1;1;; 1; 3;0,1; }\n"), "expected an integer"},
        {"too many values", Text("Header { 1; 2; 3; 4; }\n"), "more values than template Header has members"},
        {"nesting too deep", Text(nested), "objects nested deeper than 64"},
        {"bad guid", Text("Frame A { <123> }\n"), "expected a GUID of the form"},
        {"empty reference", Text("Frame A { { } }\n"), "expected a name or a GUID in a reference"},
        {"stray token at top level", Text("}\n"), "line 2: expected a template or a data object"},
        {"template member of unknown type", Text("template T { <6A1C0000-0000-4000-8000-000000000001> Nope x; }"),
         "unknown template 'Nope' in a member"},
        {"array sized by a later member",
         Text("template T { <6A1C0000-0000-4000-8000-000000000001> array DWORD a[n]; DWORD n; }"),
         "array size 'n' must name an earlier integer member"},
        {"array sized by a float",
         Text("template T { <6A1C0000-0000-4000-8000-000000000001> FLOAT n; array DWORD a[n]; }"),
         "must name an earlier integer member"},
        {"member without semicolon", Text("template T { <6A1C0000-0000-4000-8000-000000000001> DWORD n }"),
         "expected ';' after a member"},
        {"binary: list longer than the file",
         "xof 0303bin 0032" + BinName("Mesh") + Le16(10) + Le16(6) + Le32(0x40000000), "byte 28: expected an integer"},
        {"binary: name longer than the file", "xof 0303bin 0032" + Le16(1) + Le32(0xFFFFFFFF) + "Mesh",
         "byte 16: expected a template or a data object"},
        {"binary: unknown token", "xof 0303bin 0032" + Le16(0x99), "byte 16: expected a template or a data object"},
        {"binary: float where an integer belongs",
         "xof 0303bin 0032" + BinName("Header") + Le16(10) + Le16(7) + Le32(3) + std::string(12, '\0') + Le16(11),
         "byte 30: expected an integer, found a float list"},
        {"compressed: damaged block", "xof 0303tzip0032" + Le32(100) + Le16(50) + Le16(6) + "CK" + "\xff\xff\xff\xff",
         "compressed block is damaged"},
        {"compressed: block without its mark", "xof 0303bzip0032" + Le32(100) + Le16(50) + Le16(6) + "XY1234",
         "expected a compressed block (\"CK\")"},
    };
    // One reader serves all the cases, so a failed read must leave nothing behind that changes the
    // result of the next.
    XReader reader;
    for (const BadCase& c : cases) {
        XReadOutcome r = reader.ReadMemory(c.file, "bad.x");
        EXPECT_FALSE(r.Ok()) << c.name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The expected part may stand anywhere, because some cases leave out the line or
        // byte before it.
        EXPECT_EQ(r.Reason().rfind("bad.x: ", 0), 0u) << c.name << ": " << r.Reason();
        EXPECT_NE(r.Reason().find(c.expected), std::string::npos) << c.name << ": " << r.Reason();
    }
}

TEST(XBadInput, NamesTheFileThatCannotBeOpened)
{
    XReadOutcome r = XReader().ReadFile("/nonexistent/dir/Room.x");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Reason().rfind("/nonexistent/dir/Room.x: cannot open", 0), 0u) << r.Reason();
}

TEST(XBadInput, SurvivesTruncationAtEveryLength)
{
    XReader reader;
    for (Form form : {Form::Text, Form::Binary32, Form::Binary64, Form::TextZip, Form::BinaryZip}) {
        std::string file = xfixtures::SampleFile(form);
        // Without this check a fixture that never reads would make each cut fail and the test pass
        // for the wrong reason.
        ASSERT_TRUE(reader.ReadMemory(file).Ok()) << xfixtures::FormName(form);
        // Counted per form, since the share of cuts that must fail is checked against that form's
        // own file size: for 5000 bytes, more than 4500.
        std::size_t failures = 0;
        for (std::size_t n = 0; n < file.size(); ++n) {
            // A copy of exactly n bytes, so a read past the end is caught by the sanitizers.
            std::vector<char> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            XReadOutcome r = reader.ReadMemory(std::string_view(cut.data(), cut.size()));
            if (!r.Ok()) {
                ++failures;
                EXPECT_FALSE(r.Reason().empty());
            }
        }
        // Only cuts at the end of a top-level object (or in trailing space) can succeed.
        EXPECT_GT(failures, file.size() * 9 / 10) << xfixtures::FormName(form);
    }
}

// Overwrites the binary sample in place, first with token values and then with extreme counts.
// Single results are not checked, as a mutation may leave a readable file; what fails here is a
// crash, a hang or a sanitizer report.
TEST(XBadInput, SurvivesMutatedBinaryTokens)
{
    const std::string file = xfixtures::SampleFile(Form::Binary32);
    const std::uint16_t tokens[] = {0, 1, 2, 3, 5, 6, 7, 10, 11, 14, 15, 18, 19, 20, 31, 41, 43, 52, 0xFFFF};
    const std::uint32_t counts[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF};
    XReader reader;
    std::size_t ok = 0;
    // The copy has no terminator after its last byte, unlike a std::string, so reading even one
    // byte too far leaves the allocation.
    auto parse = [&](const std::string& mutated) {
        std::vector<char> copy(mutated.begin(), mutated.end());
        if (reader.ReadMemory(std::string_view(copy.data(), copy.size())).Ok()) ++ok;
    };
    // Starting at 16 keeps the header intact, so the mutations reach the token parser instead of
    // being refused at once. The replacement is as long as what it replaces, and the file keeps
    // its size.
    for (std::size_t at = 16; at + 2 <= file.size(); at += 2)
        for (std::uint16_t t : tokens)
            parse(file.substr(0, at) + Le16(t) + file.substr(at + 2));
    // Four bytes are replaced but the step stays two, so a count is also hit when it starts
    // halfway between multiples of four.
    for (std::size_t at = 16; at + 4 <= file.size(); at += 2)
        for (std::uint32_t c : counts)
            parse(file.substr(0, at) + Le32(c) + file.substr(at + 4));
    EXPECT_GT(ok, 0u); // some mutations only change values
}

// Each template holds one member of the template before it, so T79 nests 80 levels through its
// definition alone, without a single data object.
TEST(XBadInput, BoundsDepthOfNestedTemplates)
{
    std::string chain = "template T0 { <6A1C0000-0000-4000-8000-000000000000> DWORD v; }\n";
    // The previous template must already be declared when it is named as a member type. The number
    // fills the last two hex digits of the GUID, padded below 16: 10 gives 0A and 79 gives 4F, so
    // no two templates share one.
    for (int i = 1; i < 80; ++i) {
        chain += "template T" + std::to_string(i) + " { <6A1C0000-0000-4000-8000-0000000000" + (i < 16 ? "0" : "") +
                 [&] {
                     char b[8];
                     std::snprintf(b, sizeof b, "%X", i);
                     return std::string(b);
                 }() +
                 "> T" + std::to_string(i - 1) + " inner; }\n";
    }
    XReadOutcome r = XReader().ReadMemory(Text(chain), "deep.x");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.Reason().find("nests templates too deeply"), std::string::npos) << r.Reason();
}

// The trailing spaces have a purpose: an array may not claim more elements than the file has bytes
// left, and 1,100,000 spaces leave room for a count of 1,000,000.
TEST(XBadInput, ArraysOfRecordsWithoutValuesCostNothing)
{
    // A million elements of a record that holds nothing, a million times over: a reader that
    // stepped through them would never finish.
    std::string file = Text(
        "template Nothing { <6A1C0000-0000-4000-8000-000000000001> array DWORD none[0]; }\n"
        "template Many { <6A1C0000-0000-4000-8000-000000000002> array Nothing n[1000000]; }\n"
        "template Outer { <6A1C0000-0000-4000-8000-000000000003> DWORD count; array Many m[count]; }\n"
        "Outer { 1000000; }\n" +
        std::string(1100000, ' '));
    XReadOutcome r = XReader().ReadMemory(file, "empty.x");
    ASSERT_TRUE(r.Ok()) << r.Reason();
    // The count must be reported in full and the last index, 999999, must be reachable, although
    // no element has a value stored in the file.
    EXPECT_EQ(r.Value()->Objects()[0]->Member("m").Count(), 1000000u);
    EXPECT_TRUE(r.Value()->Objects()[0]->Member("m").Record(999999).Valid());
}

// The limit applies twice, to the bytes handed in and to the size after inflating, and each half
// of the test trips one of them.
TEST(XBadInput, RefusesFilesAndDecompressedDataBeyondTheLimit)
{
    XReader reader;
    platform::XReadLimits limits;
    limits.maxFileBytes = 4096;
    reader.SetLimits(limits);
    std::string big = Text("Frame A { }\n" + std::string(5000, ' '));
    XReadOutcome r = reader.ReadMemory(big, "big.x");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.Reason().find("larger than the limit"), std::string::npos) << r.Reason();
    // Small when compressed, far larger than the limit once inflated.
    std::string bomb = xfixtures::Compress(Text("Frame A { }\n" + std::string(200000, ' ')));
    // The packed file has to pass the check on its own size, or the refusal below would say
    // nothing about the inflated data.
    ASSERT_LT(bomb.size(), 4096u);
    r = reader.ReadMemory(bomb, "bomb.x");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.Reason().find("larger than the limit"), std::string::npos) << r.Reason();
}

} // namespace
