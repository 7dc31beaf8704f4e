/*
 * Builds the X files that the tests read. Object trees are filled value by value, handed to a
 * writer that produces text or binary, and, for the zip forms, packed into compressed blocks
 * afterwards. Values carry no member names, so they must be appended in exactly the order in which
 * the template declares its members. The helpers use expectations that record a failure and carry
 * on, because they return values and cannot use the fatal assertions.
 */
#include "xfile/XFixtures.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using platform::XGuid;
using platform::XOutputObject;

namespace xfixtures {

// Changing a member here means changing the matching calls in SizedValues or SampleObjects, which
// follow this order. The sizes n, rows and cols stand before the arrays that use them, as the
// format requires.
const char* const kTemplates = R"(
template AllTypes {
 <6A1C0000-0000-4000-8000-000000000001>
 WORD w; DWORD dw; FLOAT f; DOUBLE d; CHAR c; UCHAR uc; BYTE b; SWORD sw; SDWORD sdw; STRING s;
}
template Sized {
 <6A1C0000-0000-4000-8000-000000000002>
 DWORD n; array FLOAT values[n]; DWORD rows; DWORD cols; array SDWORD grid[rows][cols];
 array STRING names[2]; array Coords2d uv[n];
}
template Holder {
 <6A1C0000-0000-4000-8000-000000000003>
 DWORD id; Sized inner; [...]
}
template Leaf { <6A1C0000-0000-4000-8000-000000000004> DWORD id; }
template OnlyLeaves {
 <6A1C0000-0000-4000-8000-000000000005>
 DWORD id; [Leaf <6A1C0000-0000-4000-8000-000000000004>]
}
)";

std::string FormName(Form form)
{
    switch (form) {
        case Form::Text: return "text";
        case Form::Binary32: return "binary32";
        case Form::Binary64: return "binary64";
        case Form::TextZip: return "textzip";
        case Form::BinaryZip: return "binaryzip";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

namespace {

// Fills one Sized record. For n = 3 that is 1 count, 3 floats, 2 dimensions, 6 grid cells, 2
// strings and 3 pairs of coordinates, 20 values in all. With n = 0 both arrays sized by n are
// empty, but the rest is still written.
XOutputObject SizedValues(std::uint32_t n)
{
    XOutputObject o("Sized");
    o.Dword(n);
    for (std::uint32_t i = 0; i < n; ++i)
        o.Float(0.25f * static_cast<float>(i) - 1.5f);
    o.Dword(2).Dword(3);
    // Six cells for the 2 x 3 dimensions just written, running from -2500 to 2500 so that both
    // signs occur.
    for (std::int32_t i = 0; i < 6; ++i)
        o.Sdword(i * 1000 - 2500);
    o.String("first name").String("");
    for (std::uint32_t i = 0; i < n; ++i)
        o.Float(static_cast<float>(i)).Float(0.5f);
    return o;
}

XOutputObject Frame(const std::string& name, float x)
{
    XOutputObject frame("Frame", name);
    XOutputObject matrix("FrameTransformMatrix");
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so this is the identity.
    for (int i = 0; i < 16; ++i)
        matrix.Float(i % 5 == 0 ? 1.0f : 0.0f);
    // Index 12 begins the fourth row, which holds the translation in this layout; x moves the
    // frame along the first axis.
    matrix.values[12] = x;
    frame.AddChild(std::move(matrix));
    return frame;
}

// The writer's objects in the uncompressed form of `form`.
std::string Written(const platform::XWriter& writer, Form form)
{
    // BinaryZip is packed from the 32-bit binary form; only Binary64 asks the writer for 64-bit
    // floats.
    const bool binary = form == Form::Binary32 || form == Form::Binary64 || form == Form::BinaryZip;
    const core::Outcome<std::string> out = binary ? writer.WriteBinary(form == Form::Binary64) : writer.WriteText();
    EXPECT_TRUE(out.Ok()) << out.Reason();
    return out.Ok() ? out.Value() : std::string();
}

} // namespace

std::vector<XOutputObject> SampleObjects()
{
    std::vector<XOutputObject> objects;
    XOutputObject all("AllTypes", "Everything");
    // Holder refers to this object by the same GUID further down, so the two strings must stay
    // equal.
    all.guid = XGuid::FromString("<01234567-89AB-CDEF-0123-456789ABCDEF>");
    // Integer members narrower than 32 bits also go through Dword and Sdword. The values sit at or
    // near the edges of their types: 65535 for the WORD, 4000000000 beyond the signed range, 255
    // for the BYTE.
    all.Dword(65535).Dword(4000000000u).Float(-2.75f).Double(0.5).Sdword(-7).Dword(200).Dword(255);
    all.Sdword(-32768).Sdword(-2147483647).String("text with spaces, commas; and semicolons");
    objects.push_back(std::move(all));

    XOutputObject holder("Holder", "Outer");
    holder.Dword(9);
    // A member of template type is part of its owner's data, not a child object, so its 20 values
    // are spliced in behind the id.
    XOutputObject inner = SizedValues(3);
    holder.values.insert(holder.values.end(), inner.values.begin(), inner.values.end());
    XOutputObject leaves("OnlyLeaves", "Leaves");
    leaves.Dword(1);
    // AddChild returns the child it stored, so the id lands in the new leaf and not in its parent.
    for (std::uint32_t id = 10; id < 13; ++id)
        leaves.AddChild(XOutputObject("Leaf")).Dword(id);
    holder.AddChild(std::move(leaves));
    holder.AddChild(SizedValues(0));
    // The first reference points forward to a frame written later, the second goes by GUID, and
    // "Nobody" names no object at all, yet the file must still read.
    holder.AddReference("Root");
    holder.AddReference("", XGuid::FromString("<01234567-89AB-CDEF-0123-456789ABCDEF>"));
    holder.AddReference("Nobody");
    objects.push_back(std::move(holder));

    // Frames are moved into their parents, so each is completed before it is added.
    XOutputObject root = Frame("Root", 0.0f);
    XOutputObject child = Frame("Child", 2.0f);
    child.AddChild(GridMesh(3, 2, 2));
    root.AddChild(std::move(child));
    root.AddChild(Frame("Sibling", -1.0f));
    objects.push_back(std::move(root));
    return objects;
}

platform::XWriter SampleWriter()
{
    platform::XWriter writer;
    // The templates must be known to the writer before they can be declared in the file or used by
    // its objects.
    const core::Status added = writer.RegisterTemplates(kTemplates);
    EXPECT_TRUE(added.Ok()) << added.Reason();
    for (const char* name : {"AllTypes", "Sized", "Holder", "Leaf", "OnlyLeaves"})
        EXPECT_TRUE(writer.DeclareTemplate(name));
    for (XOutputObject& o : SampleObjects())
        writer.AddObject(std::move(o));
    return writer;
}

std::string SampleFile(Form form)
{
    platform::XWriter writer = SampleWriter();
    std::string out = Written(writer, form);
    // Blocks of 64 bytes split even this small file into many, so the reader has to carry data
    // from one block to the next.
    if (form == Form::TextZip || form == Form::BinaryZip) out = Compress(out, 64);
    return out;
}

// Writes the 16-byte header with its form changed, the total size, and then for each block its
// plain size, its packed size, the mark "CK" and the packed data. blockBytes must be above zero,
// or the loop would not advance, and at most 65535, because the sizes are 16-bit.
std::string Compress(std::string_view file, std::size_t blockBytes)
{
    std::string out(file.substr(0, 16));
    out.replace(8, 4, file.substr(8, 4) == "txt " ? "tzip" : "bzip");
    std::string_view body = file.substr(16);
    // The total counts the uncompressed file including its header, not only the body that gets
    // packed.
    std::uint32_t total = static_cast<std::uint32_t>(file.size());
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((total >> (8 * i)) & 0xFF);
    for (std::size_t at = 0; at < body.size(); at += blockBytes) {
        std::size_t n = std::min(blockBytes, body.size() - at);
        z_stream z{};
        // Negative window bits select raw deflate, without the zlib header and checksum.
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        if (at > 0) {
            // Each block is a stream of its own but may refer back to the plain text before it, up
            // to 32768 bytes. With 64-byte blocks the third one gets 128 bytes of dictionary. A
            // reader must supply the same bytes to inflate it.
            std::size_t dict = std::min<std::size_t>(at, 32768);
            deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(body.data() + at - dict), static_cast<uInt>(dict));
        }
        // The bound depends on the stream's settings, so it is taken after initialisation. It
        // leaves room for a single call to finish the block.
        std::vector<unsigned char> packed(deflateBound(&z, n) + 16);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data() + at));
        z.avail_in = static_cast<uInt>(n);
        z.next_out = packed.data();
        z.avail_out = static_cast<uInt>(packed.size());
        deflate(&z, Z_FINISH);
        std::size_t packedSize = packed.size() - z.avail_out;
        deflateEnd(&z);
        auto word = [&](std::size_t v) {
            out += static_cast<char>(v & 0xFF);
            out += static_cast<char>((v >> 8) & 0xFF);
        };
        word(n);
        // The stored size includes the two bytes of the mark.
        word(packedSize + 2);
        out += "CK";
        out.append(reinterpret_cast<const char*>(packed.data()), packedSize);
    }
    return out;
}

// Needs at least one column and one row, since the cell counts subtract one from unsigned sizes.
XOutputObject GridMesh(std::size_t columns, std::size_t rows, std::size_t materials)
{
    XOutputObject mesh("Mesh", "Grid");
    mesh.Dword(static_cast<std::uint32_t>(columns * rows));
    // Three floats per vertex, eight numbers per cell for two triangles with their corner counts,
    // and the two totals: 18 + 16 + 2 = 36 for a 3x2 grid.
    mesh.values.reserve(columns * rows * 3 + (columns - 1) * (rows - 1) * 8 + 2);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            mesh.Float(static_cast<float>(c) * 0.5f).Float(static_cast<float>(r) * 0.25f);
            mesh.Float(static_cast<float>((c * 7 + r * 3) % 11) * 0.125f);
        }
    }
    std::size_t faces = (columns - 1) * (rows - 1) * 2;
    mesh.Dword(static_cast<std::uint32_t>(faces));
    for (std::size_t r = 0; r + 1 < rows; ++r) {
        for (std::size_t c = 0; c + 1 < columns; ++c) {
            auto at = [&](std::size_t cc, std::size_t rr) {
                return static_cast<std::uint32_t>(rr * columns + cc);
            };
            // Both triangles share the diagonal and run the same way round. The first cell of a
            // 3x2 grid gives 0,1,4 and 0,4,3.
            mesh.Dword(3).Dword(at(c, r)).Dword(at(c + 1, r)).Dword(at(c + 1, r + 1));
            mesh.Dword(3).Dword(at(c, r)).Dword(at(c + 1, r + 1)).Dword(at(c, r + 1));
        }
    }
    // Skipping the list for zero materials also keeps the remainder below from dividing by zero.
    if (materials > 0) {
        XOutputObject list("MeshMaterialList");
        list.Dword(static_cast<std::uint32_t>(materials)).Dword(static_cast<std::uint32_t>(faces));
        for (std::size_t f = 0; f < faces; ++f)
            list.Dword(static_cast<std::uint32_t>(f % materials));
        for (std::size_t m = 0; m < materials; ++m) {
            XOutputObject material("Material", "Material" + std::to_string(m));
            // Eleven floats in template order: four for the face colour, one for the power, three
            // each for the specular and emissive colours.
            material.Float(1.0f).Float(0.5f).Float(0.25f * static_cast<float>(m)).Float(1.0f);
            material.Float(8.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f);
            material.AddChild(XOutputObject("TextureFilename")).String("texture" + std::to_string(m) + ".png");
            list.AddChild(std::move(material));
        }
        mesh.AddChild(std::move(list));
    }
    return mesh;
}

std::string MeshFile(std::size_t columns, std::size_t rows, std::size_t materials, Form form)
{
    platform::XWriter writer;
    writer.AddObject(GridMesh(columns, rows, materials));
    std::string out = Written(writer, form);
    if (form == Form::TextZip || form == Form::BinaryZip) out = Compress(out);
    return out;
}

platform::XReadOutcome Read(std::string_view bytes, const platform::XReader& reader)
{
    platform::XReadOutcome result = reader.ReadMemory(bytes, "fixture");
    EXPECT_TRUE(result.Ok()) << result.Reason();
    return result;
}

} // namespace xfixtures
