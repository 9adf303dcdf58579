/*
 * Checks the raw bytes of one Detour tile against what is expected at its place, and returns an
 * empty string or the first problem found. The order carries the weight: CheckHeader bounds the
 * counts and proves that the sections they imply fill the bytes exactly, and only then does Check
 * read vertices, polygons, detail meshes and bounding tree at the offsets LayOut gives. The later
 * checks lean on the earlier ones, as CheckDetail does on there being one detail mesh per polygon.
 */
#include "engine/nav/NavMeshTileCheck.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include <recastnavigation/DetourNavMesh.h>

namespace lurno {

namespace {

// Far more than a tile of 96 x 96 cells can hold; a larger count is a damaged one.
constexpr int kMaxCount = 1 << 20;

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
std::uint64_t Align4(std::uint64_t size) {
    return (size + 3) & ~std::uint64_t{3};
}

// The tolerance is relative above 1 and absolute below: a wanted 2 allows 0.0002 either way, a
// wanted 0.3 allows 0.0001.
bool Near(float value, float wanted) {
    return std::isfinite(value) && std::abs(value - wanted) <= 1e-4f * std::max(1.0f, wanted);
}

// The finite test is needed because both comparisons are false for NaN, which would otherwise
// count as inside.
bool Inside(const float* point, const NavMeshTileCheck::Expected& expected) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(point[axis]) || point[axis] < expected.low[axis] ||
            point[axis] > expected.high[axis]) {
            return false;
        }
    }
    return true;
}

// The sections of a tile, laid out as Detour lays them out after its header.
struct Layout {
    // Byte offsets from the start of the tile, each section beginning where the padded one before
    // it ends; `end` is the size of the whole tile.
    std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};

// Counts must already be known not to be negative, as the cast would make huge numbers of them.
// The sums are 64-bit, so counts up to kMaxCount cannot overflow them. Ten vertices, for example,
// take 120 bytes.
Layout LayOut(const dtMeshHeader& header) {
    const auto count = [](int n) { return static_cast<std::uint64_t>(n); };
    Layout layout;
    layout.verts = Align4(sizeof(dtMeshHeader));
    layout.polys = layout.verts + Align4(sizeof(float) * 3 * count(header.vertCount));
    layout.links = layout.polys + Align4(sizeof(dtPoly) * count(header.polyCount));
    layout.detailMeshes = layout.links + Align4(sizeof(dtLink) * count(header.maxLinkCount));
    layout.detailVerts =
        layout.detailMeshes + Align4(sizeof(dtPolyDetail) * count(header.detailMeshCount));
    layout.detailTris =
        layout.detailVerts + Align4(sizeof(float) * 3 * count(header.detailVertCount));
    layout.bvTree = layout.detailTris + Align4(4 * count(header.detailTriCount));
    layout.offMesh = layout.bvTree + Align4(sizeof(dtBVNode) * count(header.bvNodeCount));
    layout.end =
        layout.offMesh + Align4(sizeof(dtOffMeshConnection) * count(header.offMeshConCount));
    return layout;
}

// A copy of the section's entries: the bytes need not be aligned for the type.
template <typename T>
std::vector<T> Section(std::span<const std::uint8_t> bytes, std::uint64_t offset, int count) {
    // Trusts its arguments: the caller has to know that `count` entries from `offset` lie within
    // the bytes.
    std::vector<T> entries(static_cast<size_t>(count));
    // With no entries, data() may be null, which memcpy must not be given even for zero bytes.
    if (count > 0) {
        std::memcpy(entries.data(), bytes.data() + offset, sizeof(T) * entries.size());
    }
    return entries;
}

std::string CheckHeader(const dtMeshHeader& header, size_t size,
                        const NavMeshTileCheck::Expected& expected) {
    // Comes first, since no other field means anything in data of another kind or version.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
        return "not Detour tile data of this version";
    }
    // Detour calls the tile's second grid coordinate y; here it is the one along z.
    if (header.x != expected.x || header.y != expected.z || header.layer != 0) {
        return fmt::format("its header places it at ({}, {}, layer {})", header.x, header.y,
                           header.layer);
    }
    // This limit comes before any arithmetic on the counts. It keeps LayOut's sums small and lets
    // Check multiply a vertex count by 3 in an int.
    for (const int count : {header.polyCount, header.vertCount, header.maxLinkCount,
                            header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                            header.bvNodeCount, header.offMeshConCount}) {
        if (count < 0 || count > kMaxCount) {
            return fmt::format("a count of {}", count);
        }
    }
    if (header.polyCount == 0 || header.polyCount > expected.maxPolys) {
        return fmt::format("{} polygons", header.polyCount);
    }
    // The builder makes no off-mesh connections, one detail mesh per polygon, and links for
    // every polygon edge.
    if (header.offMeshConCount != 0 || header.offMeshBase != header.polyCount ||
        header.detailMeshCount != header.polyCount || header.maxLinkCount < 3) {
        return "its counts do not belong together";
    }
    // The last factor turns lengths into cells, so it is the inverse of the cell size: 0.25 gives
    // 4.
    if (!Near(header.walkableHeight, expected.agentHeight) ||
        !Near(header.walkableRadius, expected.agentRadius) ||
        !Near(header.walkableClimb, expected.agentMaxClimb) ||
        !Near(header.bvQuantFactor, 1.0f / expected.cellSize)) {
        return "it was built for another agent or cell size";
    }
    if (!Inside(header.bmin, expected) || !Inside(header.bmax, expected)) {
        return "its bounds lie outside its place";
    }
    // Equal, not merely large enough: bytes left over are refused as well as missing ones. From
    // here on, every section is known to lie within the tile.
    if (LayOut(header).end != size) {
        return fmt::format("{} bytes where its counts make {}", size, LayOut(header).end);
    }
    return {};
}

std::string CheckPolygons(const dtMeshHeader& header, const std::vector<dtPoly>& polys) {
    for (const dtPoly& poly : polys) {
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON ||
            poly.getType() != DT_POLYTYPE_GROUND) {
            return "a polygon of an unknown shape";
        }
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= header.vertCount) {
                return "a polygon corner past the vertices";
            }
            // For an inner edge this is the neighbour's index plus one, with 0 for no neighbour.
            // That is why a value equal to polyCount is still valid: with 5 polygons, 0 to 5 pass.
            const unsigned short neighbour = poly.neis[j];
            if ((neighbour & DT_EXT_LINK) != 0) {
                // An edge on the tile's border carries the flag and a side from 0 to 7; any other
                // bit is refused.
                if ((neighbour & ~(DT_EXT_LINK | 0x7)) != 0) {
                    return "a link to an unknown side";
                }
            } else if (neighbour > header.polyCount) {
                return "a neighbour past the polygons";
            }
        }
    }
    return {};
}

std::string CheckDetail(const dtMeshHeader& header, const std::vector<dtPoly>& polys,
                        const std::vector<dtPolyDetail>& details,
                        std::span<const std::uint8_t> tris) {
    for (size_t i = 0; i < details.size(); ++i) {
        const dtPolyDetail& detail = details[i];
        // Added in 64 bits, so that a base near the top of its 32-bit range cannot wrap round to a
        // small sum.
        if (std::uint64_t{detail.vertBase} + detail.vertCount >
                static_cast<std::uint64_t>(header.detailVertCount) ||
            std::uint64_t{detail.triBase} + detail.triCount >
                static_cast<std::uint64_t>(header.detailTriCount)) {
            return "a detail mesh past its vertices or triangles";
        }
        // Detour finds a point's height and the nearest edge from these triangles alone.
        if (detail.triCount == 0) {
            return "a polygon without detail triangles";
        }
        // Detail triangles number the polygon's own corners first and the extra detail vertices
        // after them: 5 corners and 2 extra vertices allow 0 to 6. Indexing polys by i relies on
        // the equal counts checked in the header.
        const int corners = polys[i].vertCount + detail.vertCount;
        bool boundary = false;
        for (unsigned t = 0; t < detail.triCount; ++t) {
            // Four bytes per triangle: three corners, then the flags of its edges. The range test
            // above keeps this inside `tris`.
            const std::uint8_t* tri = &tris[(std::uint64_t{detail.triBase} + t) * 4];
            if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners) {
                return "a detail triangle past its vertices";
            }
            for (int edge = 0; edge < 3; ++edge) {
                // One boundary edge on any triangle of the polygon is enough.
                boundary = boundary ||
                           (dtGetDetailTriEdgeFlags(tri[3], edge) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        // Nor does it find the nearest point on a polygon whose outline no triangle gives.
        if (!boundary) {
            return "a polygon whose detail triangles give no outline";
        }
    }
    return {};
}

std::string CheckBoundingTree(const dtMeshHeader& header, const std::vector<dtBVNode>& nodes) {
    for (const dtBVNode& node : nodes) {
        // A leaf names a polygon; any other node how far to skip past its children.
        if (node.i >= header.polyCount || node.i < -header.bvNodeCount) {
            return "a bounding volume past the polygons";
        }
    }
    return {};
}

}  // namespace

std::string NavMeshTileCheck::Check(std::span<const std::uint8_t> bytes, const Expected& expected) {
    // The header can only be copied out once there are enough bytes for it.
    if (bytes.size() < sizeof(dtMeshHeader)) {
        return fmt::format("{} bytes, shorter than a header", bytes.size());
    }
    dtMeshHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::string why = CheckHeader(header, bytes.size(), expected); !why.empty()) {
        return why;
    }
    const Layout layout = LayOut(header);
    const auto verts = Section<float>(bytes, layout.verts, 3 * header.vertCount);
    const auto detailVerts = Section<float>(bytes, layout.detailVerts, 3 * header.detailVertCount);
    // Both lists hold three floats per point, so the step of 3 always finds a whole one.
    for (const std::vector<float>* points : {&verts, &detailVerts}) {
        for (size_t i = 0; i < points->size(); i += 3) {
            if (!Inside(&(*points)[i], expected)) {
                return "a vertex outside its place";
            }
        }
    }
    const auto polys = Section<dtPoly>(bytes, layout.polys, header.polyCount);
    if (std::string why = CheckPolygons(header, polys); !why.empty()) {
        return why;
    }
    const auto details = Section<dtPolyDetail>(bytes, layout.detailMeshes, header.detailMeshCount);
    // Viewed in place rather than copied, as single bytes need no alignment.
    const auto tris =
        bytes.subspan(layout.detailTris, 4 * static_cast<size_t>(header.detailTriCount));
    if (std::string why = CheckDetail(header, polys, details, tris); !why.empty()) {
        return why;
    }
    return CheckBoundingTree(header, Section<dtBVNode>(bytes, layout.bvTree, header.bvNodeCount));
}

}  // namespace lurno
