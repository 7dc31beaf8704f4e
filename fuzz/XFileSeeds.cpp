// xfile_seeds DIR: writes small X files in every form into DIR/text and DIR/binary, the seed
// corpus of the fuzzer.
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/xfile/XFile.h"

namespace {

using platform::XOutputObject;

// The length of pairs comes from the n before it, so a Bag's values have to be appended in exactly
// this order, ending with the four floats of m.
constexpr const char* kTemplates =
    "template Pair { <6A1C0000-0000-4000-8000-0000000000F1> DWORD Key; STRING Value; }\n"
    "template Bag { <6A1C0000-0000-4000-8000-0000000000F2> WORD w; SWORD s; CHAR c; DOUBLE d; DWORD n; "
    "array Pair pairs[n]; array FLOAT m[2][2]; [Pair <6A1C0000-0000-4000-8000-0000000000F1>, Frame] }\n";

std::vector<XOutputObject> Objects()
{
    std::vector<XOutputObject> objects;
    XOutputObject frame("Frame", "Root");
    XOutputObject matrix("FrameTransformMatrix");
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so this writes the identity; the
    // same test is used for the matrices below.
    for (int i = 0; i < 16; ++i)
        matrix.Float(i % 5 == 0 ? 1.0f : 0.0f);
    frame.AddChild(matrix);
    XOutputObject mesh("Mesh", "M");
    // Four vertices follow, the corners of a unit square at z = 0, three floats each.
    mesh.Dword(4);
    for (float v : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 1.f, 0.f})
        mesh.Float(v);
    // Two faces, each led by its own index count: 3 with 0 1 2, then 4 with 0 1 2 3, so a triangle
    // and a quad are both covered.
    mesh.Dword(2).Dword(3).Dword(0).Dword(1).Dword(2).Dword(4).Dword(0).Dword(1).Dword(2).Dword(3);
    XOutputObject list("MeshMaterialList");
    // One material and two face entries, both using material 0; the 2 has to match the mesh's face
    // count.
    list.Dword(1).Dword(2).Dword(0).Dword(0);
    XOutputObject material("Material", "Mat");
    for (int i = 0; i < 11; ++i)
        material.Float(0.5f);
    material.AddChild(XOutputObject("TextureFilename")).String("skin.png");
    list.AddChild(material);
    mesh.AddChild(list);
    XOutputObject weights("SkinWeights");
    // Bone name, the count 2, vertices 0 and 1, then their weights 0.25 and 0.75; the 16 floats
    // after them are the offset matrix.
    weights.String("Root").Dword(2).Dword(0).Dword(1).Float(0.25f).Float(0.75f);
    for (int i = 0; i < 16; ++i)
        weights.Float(i % 5 == 0 ? 1.0f : 0.0f);
    mesh.AddChild(weights);
    frame.AddChild(mesh);
    objects.push_back(frame);
    XOutputObject set("AnimationSet", "Walk");
    XOutputObject animation("Animation");
    animation.AddReference("Root");
    XOutputObject key("AnimationKey");
    // Type 4 means matrix keys, and two of them follow: each is a time (0, then 100), the value
    // count 16 and 16 floats.
    key.Dword(4).Dword(2);
    for (int k = 0; k < 2; ++k) {
        key.Dword(static_cast<std::uint32_t>(k * 100)).Dword(16);
        for (int i = 0; i < 16; ++i)
            key.Float(i % 5 == 0 ? 1.0f : 0.0f);
    }
    animation.AddChild(key);
    set.AddChild(animation);
    objects.push_back(set);
    XOutputObject bag("Bag", "B");
    bag.guid = platform::XGuid::FromString("6A1C0000-0000-4000-8000-0000000000FF");
    // In template order: w = 7, s = -3, c = -1, d = 0.125, n = 2, then the pairs (1, "one") and
    // (2, "two"). Changing n means changing the number of pairs with it.
    bag.Dword(7).Sdword(-3).Sdword(-1).Double(0.125).Dword(2).Dword(1).String("one").Dword(2).String("two");
    for (int i = 0; i < 4; ++i)
        bag.Float(static_cast<float>(i));
    bag.AddChild(XOutputObject("Pair")).Dword(3).String("three");
    // The reference carries the bag's own guid, so the seed has a child that points back at its
    // parent.
    bag.AddReference("", bag.guid);
    objects.push_back(bag);
    return objects;
}

// Turns an uncompressed text or binary file into its compressed form: the 16-byte header with
// another format tag, the total size, then a single deflate block. Both block sizes are stored in
// 16 bits, so the body and the packed data plus its two-byte mark must each stay below 65,536
// bytes.
std::string Compress(const std::string& file)
{
    std::string out = file.substr(0, 16);
    out.replace(8, 4, file.substr(8, 4) == "txt " ? "tzip" : "bzip");
    std::string body = file.substr(16);
    // Low byte first, and counting the header as well: a 300-byte file gives 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((file.size() >> (8 * i)) & 0xFF);
    uLongf packedSize = compressBound(body.size()) + 64;
    std::vector<unsigned char> packed(packedSize);
    z_stream z{};
    // Negative window bits produce raw deflate data, without the zlib header and checksum that do
    // not belong in such a block.
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(body.data());
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    std::size_t n = packed.size() - z.avail_out;
    deflateEnd(&z);
    // The packed size includes the two bytes of "CK", hence n + 2.
    for (std::size_t v : {body.size(), n + 2}) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    }
    out += "CK";
    out.append(reinterpret_cast<const char*>(packed.data()), n);
    return out;
}

bool Save(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps the newline bytes unchanged on Windows, where text mode would expand them
    // and damage binary seeds.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: xfile_seeds DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    fs::path dir = argv[1];
    fs::create_directories(dir / "text");
    fs::create_directories(dir / "binary");
    bool ok = true;
    std::vector<XOutputObject> objects = Objects();
    // Each object gets a fresh writer and five files. For object 0 these are seed0.x and seed0z.x
    // under text, and seed0.x, seed0d.x and seed0z.x under binary.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        platform::XWriter writer;
        if (!writer.RegisterTemplates(kTemplates)) return 1;
        writer.DeclareTemplate("Pair");
        writer.DeclareTemplate("Bag");
        writer.AddObject(objects[i]);
        const core::Outcome<std::string> text = writer.WriteText();
        const core::Outcome<std::string> binary = writer.WriteBinary();
        const core::Outcome<std::string> doubles = writer.WriteBinary(true);
        if (!text || !binary || !doubles) return 1;
        std::string n = std::to_string(i);
        // Once a save fails, ok stays false and the remaining saves are skipped, so the exit code
        // becomes 1.
        ok = ok && Save(dir / "text" / ("seed" + n + ".x"), text.Value()) &&
             Save(dir / "text" / ("seed" + n + "z.x"), Compress(text.Value())) &&
             Save(dir / "binary" / ("seed" + n + ".x"), binary.Value()) &&
             Save(dir / "binary" / ("seed" + n + "d.x"), doubles.Value()) &&
             Save(dir / "binary" / ("seed" + n + "z.x"), Compress(binary.Value()));
    }
    return ok ? 0 : 1;
}
