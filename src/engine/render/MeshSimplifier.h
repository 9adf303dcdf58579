// Coarser copies of a mesh for the far levels of detail. Every sub-mesh is thinned on its own,
// so each keeps its material; the copy shares the vertex arrays' layout (positions, normals,
// texture coordinates) but holds only the vertices its triangles use.
#pragma once

#include "engine/core/Mesh.h"

namespace lurno {

class MeshSimplifier {
public:
    // A copy of `mesh` with about `ratio` (0..1] of its triangles. Vertices at the same place
    // count as one, so the seams between a shell's texture islands thin like the rest. A
    // sub-mesh that would thin away to nothing keeps all its triangles.
    static MeshRef Simplify(const Mesh& mesh, float ratio);
};

}  // namespace lurno
