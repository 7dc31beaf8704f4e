/*
 * Builds a wavy height-field mesh and writes it by hand as DirectX .x data, once as text and once
 * as binary tokens. Both writers make the same Grid from the column and row counts and emit the
 * frame, mesh, normals, texture coordinates and material list in the same order. The text path
 * appends through Number, Vectors and Faces, while the binary path collects raw bytes in a Tokens
 * object. Nesting is balanced by hand, so an object that is opened must be closed at the matching
 * place.
 */
#include "MeshFiles.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Vertices are stored row by row in the same order in all three float arrays, so one index serves
// position, normal and uv. Needs at least two columns and two rows, since u and v divide by the
// count minus one.
struct Grid {
    std::size_t columns;
    std::size_t rows;
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    std::vector<std::uint32_t> triangles;

    Grid(std::size_t c, std::size_t r)
        : columns(c),
          rows(r)
    {
        for (std::size_t y = 0; y < rows; ++y) {
            for (std::size_t x = 0; x < columns; ++x) {
                float u = static_cast<float>(x) / static_cast<float>(columns - 1);
                float v = static_cast<float>(y) / static_cast<float>(rows - 1);
                float h = 0.25f * std::sin(u * 12.0f) * std::cos(v * 9.0f);
                // x runs from -50 to 50 and z from -40 to 40; h stays within 0.25 either way, so
                // the height stays within 2.5.
                positions.insert(positions.end(), {u * 100.0f - 50.0f, h * 10.0f, v * 80.0f - 40.0f});
                normals.insert(normals.end(), {-h * 0.3f, 0.9539392f, h * 0.2f});
                uvs.insert(uvs.end(), {u, 1.0f - v});
            }
        }
        for (std::size_t y = 0; y + 1 < rows; ++y) {
            for (std::size_t x = 0; x + 1 < columns; ++x) {
                auto at = [&](std::size_t cx, std::size_t cy) {
                    return static_cast<std::uint32_t>(cy * columns + cx);
                };
                // Each cell is split along its diagonal into two triangles of the same winding.
                // With three columns the first cell gives 0,1,4 and 0,4,3.
                triangles.insert(triangles.end(), {at(x, y), at(x + 1, y), at(x + 1, y + 1)});
                triangles.insert(triangles.end(), {at(x, y), at(x + 1, y + 1), at(x, y + 1)});
            }
        }
    }
    std::size_t Vertices() const { return positions.size() / 3; }
    std::size_t Faces() const { return triangles.size() / 3; }
};

void Number(std::string& out, float v)
{
    // to_chars writes the shortest digits that read back as the same float, ignores the locale and
    // adds no terminator, hence the append by range. 32 characters hold any float in this form.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

void Number(std::string& out, std::size_t v)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

void Vectors(std::string& out, const std::vector<float>& values, std::size_t width)
{
    std::size_t n = values.size() / width;
    for (std::size_t i = 0; i < n; ++i) {
        out += "  ";
        for (std::size_t k = 0; k < width; ++k) {
            Number(out, values[i * width + k]);
            out += ';';
        }
        // Each component already ended with a semicolon; a comma then separates vectors and a
        // second semicolon ends the array. Two uv pairs come out as "0;1;," and "0.5;1;;".
        out += i + 1 < n ? ",\n" : ";\n";
    }
}

void Faces(std::string& out, const std::vector<std::uint32_t>& triangles)
{
    std::size_t n = triangles.size() / 3;
    for (std::size_t i = 0; i < n; ++i) {
        out += "  3;";
        for (int k = 0; k < 3; ++k) {
            Number(out, static_cast<std::size_t>(triangles[i * 3 + k]));
            out += k < 2 ? ',' : ';';
        }
        out += i + 1 < n ? ",\n" : ";\n";
    }
}

// Appends binary .x tokens after the 16-byte header. Numbers are copied in the machine's own byte
// order, which must be little-endian to match the format.
class Tokens {
public:
    std::string out = "xof 0303bin 0032";
    void Token(std::uint16_t code) { out.append(reinterpret_cast<const char*>(&code), 2); }
    void Dword(std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
    void Name(const std::string& s)
    {
        Token(1);
        Dword(static_cast<std::uint32_t>(s.size()));
        out += s;
    }
    void Open(const std::string& templateName, const std::string& name = "")
    {
        Name(templateName);
        // An unnamed object gets no name token at all, not one of length zero.
        if (!name.empty()) Name(name);
        Token(10);
    }
    void Close() { Token(11); }
    void Integers(const std::vector<std::uint32_t>& v)
    {
        Token(6);
        Dword(static_cast<std::uint32_t>(v.size()));
        out.append(reinterpret_cast<const char*>(v.data()), v.size() * 4);
    }
    void Floats(const std::vector<float>& v)
    {
        Token(7);
        Dword(static_cast<std::uint32_t>(v.size()));
        out.append(reinterpret_cast<const char*>(v.data()), v.size() * 4);
    }
    void String(const std::string& s)
    {
        Token(2);
        Dword(static_cast<std::uint32_t>(s.size()));
        out += s;
        // A string token has to be followed by a separator; 20 is the semicolon.
        Token(20);
    }
};

// Flattens the triangles to the count, then a 3 and three indices for each face. The triangles
// 0,1,4 and 0,4,3 become 2,3,0,1,4,3,0,4,3: nine values, as reserved.
std::vector<std::uint32_t> FaceList(std::size_t count, const std::vector<std::uint32_t>& triangles)
{
    std::vector<std::uint32_t> v{static_cast<std::uint32_t>(count)};
    v.reserve(1 + triangles.size() / 3 * 4);
    for (std::size_t i = 0; i < triangles.size(); i += 3)
        v.insert(v.end(), {3, triangles[i], triangles[i + 1], triangles[i + 2]});
    return v;
}

} // namespace

std::string LargeMeshText(std::size_t columns, std::size_t rows)
{
    Grid g(columns, rows);
    std::string out =
        "xof 0303txt 0032\n\nFrame Root {\n FrameTransformMatrix {\n"
        "  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n }\n Mesh Body {\n  ";
    out.reserve(g.Vertices() * 90 + g.Faces() * 40);
    Number(out, g.Vertices());
    out += ";\n";
    Vectors(out, g.positions, 3);
    out += "  ";
    Number(out, g.Faces());
    out += ";\n";
    Faces(out, g.triangles);
    out += "  MeshNormals {\n  ";
    Number(out, g.Vertices());
    out += ";\n";
    Vectors(out, g.normals, 3);
    out += "  ";
    Number(out, g.Faces());
    out += ";\n";
    // Normals run parallel to the vertices, so their face list repeats the mesh's.
    Faces(out, g.triangles);
    out += "  }\n  MeshTextureCoords {\n  ";
    Number(out, g.Vertices());
    out += ";\n";
    Vectors(out, g.uvs, 2);
    out += "  }\n  MeshMaterialList {\n  1;\n  ";
    Number(out, g.Faces());
    out += ";\n  ";
    for (std::size_t i = 0; i < g.Faces(); ++i)
        out += i + 1 < g.Faces() ? "0," : "0;\n";
    out +=
        "  Material Skin {\n   1.0;1.0;1.0;1.0;;\n   0.0;\n   0.0;0.0;0.0;;\n   0.0;0.0;0.0;;\n"
        "   TextureFilename {\n    \"skin.png\";\n   }\n  }\n  }\n }\n}\n";
    return out;
}

std::string LargeMeshBinary(std::size_t columns, std::size_t rows)
{
    Grid g(columns, rows);
    Tokens t;
    t.out.reserve(g.Vertices() * 40 + g.Faces() * 40);
    t.Open("Frame", "Root");
    t.Open("FrameTransformMatrix");
    t.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    t.Close();
    t.Open("Mesh", "Body");
    t.Integers({static_cast<std::uint32_t>(g.Vertices())});
    t.Floats(g.positions);
    t.Integers(FaceList(g.Faces(), g.triangles));
    t.Open("MeshNormals");
    t.Integers({static_cast<std::uint32_t>(g.Vertices())});
    t.Floats(g.normals);
    t.Integers(FaceList(g.Faces(), g.triangles));
    t.Close();
    t.Open("MeshTextureCoords");
    t.Integers({static_cast<std::uint32_t>(g.Vertices())});
    t.Floats(g.uvs);
    t.Close();
    t.Open("MeshMaterialList");
    // One material, the face count, then a zero index per face: two faces give 1,2,0,0.
    std::vector<std::uint32_t> materials{1, static_cast<std::uint32_t>(g.Faces())};
    materials.resize(2 + g.Faces(), 0);
    t.Integers(materials);
    t.Open("Material", "Skin");
    // Eleven floats in the order of the text form: four of face colour, one power, three specular,
    // three emissive.
    t.Floats({1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    t.Open("TextureFilename");
    t.String("skin.png");
    // The five closes end TextureFilename, Material, MeshMaterialList, Mesh and Frame, innermost
    // first.
    t.Close();
    t.Close();
    t.Close();
    t.Close();
    t.Close();
    return t.out;
}
