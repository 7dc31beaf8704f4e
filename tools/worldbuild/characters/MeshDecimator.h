#pragma once

#include <functional>

#include "characters/SurfaceNets.h"

// Thins a polygonised skin: the grid gives flat thighs and backs as many triangles as fingers,
// and a software GL pays for every one, every frame. Edges collapse into one of their ends,
// cheapest first by the squared distance to the planes of the triangles merged into that end,
// until the next would move the surface by more than `tolerance`. Kept vertices keep their
// places, so the result stays on the polygonised surface; a collapse that would fold or flip a
// triangle, pinch the skin at a vertex or give a needle of a triangle is not made. A closed skin
// stays closed.
class MeshDecimator {
public:
    using Tolerance = std::function<float(const platform::Vec3&)>;
    static TriangleMesh Simplify(const TriangleMesh& mesh, float tolerance);
    // A tolerance that varies over the skin: tight on a face, loose on a back.
    static TriangleMesh Simplify(const TriangleMesh& mesh, const Tolerance& tolerance);
};
