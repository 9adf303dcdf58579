// A navigation mesh baked into a file, so that a place's load reads its mesh instead of building
// it. The file holds the mesh's tiles and the hash of everything they were built from
// (InputHash: the geometry, the settings and the builder's version); a mesh is only taken from
// a file whose hash is the one of the geometry at hand, so a stale file is never used.
//
// The file is untrusted input: every count and size in it is checked before it is used, and
// each tile is checked against what the builder would have made at its place
// (NavMesh::FromTiles). Whatever is wrong with a file gives back no mesh and one reason, never
// a crash and never a wrong mesh.
//
// Layout, little-endian: "LNAV", the format version (u32), a checksum (u64) of everything after
// it, the input hash (u64), the tile count (u32), a zero (u32), then per tile its x and z (i32),
// its size (u32) and its navigation data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace lurno {

class NavMeshGeometry;

class NavMeshFile {
public:
    static constexpr std::uint32_t kFormatVersion = 1;
    // Where the checksum sits, and where what it covers starts.
    static constexpr size_t kChecksumOffset = 8;
    static constexpr size_t kChecksummedFrom = 16;
    // Larger files are refused unread: every map's mesh is far smaller.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{512} << 20;

    // Of everything a build of `geometry` with `settings` depends on.
    static std::uint64_t InputHash(const NavMeshGeometry& geometry,
                                   const NavMeshBuildSettings& settings);

    // The file's bytes for `mesh`, built from input that hashes to `inputHash`.
    static std::vector<std::uint8_t> Encode(const NavMesh& mesh, std::uint64_t inputHash);
    // Writes the checksum of `bytes` (a whole file, at least its header) into them.
    static void Seal(std::span<std::uint8_t> bytes);
    // The mesh from a file's bytes over `geometry` and `settings`, whose input hash is
    // `inputHash`; nullptr, with `problem` saying what is wrong ("is stale: ..."), when the
    // bytes are not a whole, intact file of that input.
    static std::unique_ptr<NavMesh> Decode(std::span<const std::uint8_t> bytes,
                                           const NavMeshGeometry& geometry,
                                           const NavMeshBuildSettings& settings,
                                           std::uint64_t inputHash, std::string& problem);

    // Replaces `file` atomically with the mesh; false, logged, when it cannot be written.
    [[nodiscard]] static bool Save(const std::filesystem::path& file, const NavMesh& mesh,
                                   std::uint64_t inputHash);
    // Reads and decodes `file`; nullptr with `problem` set when it is missing, unreadable or
    // fails Decode.
    static std::unique_ptr<NavMesh> Load(const std::filesystem::path& file,
                                         const NavMeshGeometry& geometry,
                                         const NavMeshBuildSettings& settings,
                                         std::uint64_t inputHash, std::string& problem);
};

}  // namespace lurno
