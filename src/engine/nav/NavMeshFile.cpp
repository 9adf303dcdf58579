/*
 * Turns a built mesh into a byte image and back, refusing one that is damaged or was built from
 * other input. Encode() lays out a fixed header, then each tile as a small header and its bytes,
 * and Seal() writes the checksum last. Decode() tests the header in steps, from magic to input
 * hash, before it walks the tile list and hands the tiles to NavMesh::FromTiles(). Save() and
 * Load() add the disk access. The caller gives the input hash on both sides, and a mesh loads only
 * when the two are equal.
 */
#include "engine/nav/NavMeshFile.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/nav/NavMeshGeometry.h"
#include "engine/store/AtomicFile.h"

namespace lurno {

namespace {

constexpr std::uint8_t kMagic[4] = {'L', 'N', 'A', 'V'};
// Magic, version, checksum, input hash, tile count and four zero bytes: 4 + 4 + 8 + 8 + 4 + 4.
constexpr size_t kHeaderSize = 32;
// Tile x, z and byte count, four bytes each.
constexpr size_t kTileHeaderSize = 12;

static_assert(std::endian::native == std::endian::little, "the file is written as it lies");

// A fast 64-bit hash of words: it tells a damaged or other file from the one expected, and is
// no defence against a file made to collide.
class Hasher {
public:
    // The rotation between the multiplications makes the result depend on the order of the words.
    void Word(std::uint64_t word) {
        state_ ^= word * 0xbf58476d1ce4e5b9ull;
        state_ = std::rotl(state_, 31) * 0x94d049bb133111ebull;
        ++words_;
    }
    // Takes whole words of eight bytes, then always one closing word: up to seven leftover bytes,
    // with the low byte of the size above them. Eleven bytes give one full word, then three bytes
    // with 11 in the top byte. The size keeps {1} and {1, 0} from feeding the same word.
    void Bytes(std::span<const std::uint8_t> bytes) {
        size_t i = 0;
        for (; i + 8 <= bytes.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            Word(word);
        }
        std::uint64_t tail = 0;
        if (i < bytes.size()) {
            std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
        }
        Word(tail ^ (std::uint64_t{bytes.size()} << 56));
    }
    // Reads the objects as raw memory, so T must have no padding, whose bytes are unspecified.
    template <typename T>
    void Values(std::span<const T> values) {
        Bytes({reinterpret_cast<const std::uint8_t*>(values.data()), values.size_bytes()});
    }
    void Float(float value) { Word(std::bit_cast<std::uint32_t>(value)); }
    std::uint64_t Finish() const {
        std::uint64_t h = state_ ^ words_;
        h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdull;
        h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 33);
    }

private:
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
    std::uint64_t words_ = 0;
};

template <typename T>
void Put(std::vector<std::uint8_t>& bytes, T value) {
    const size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Copies instead of casting, as a tile's length can leave the next field unaligned. The caller
// must have checked that the bytes are there.
template <typename T>
T Get(std::span<const std::uint8_t> bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Needs at least kChecksummedFrom bytes, hence the header size tests in Seal() and Decode() before
// the call.
std::uint64_t ChecksumOf(std::span<const std::uint8_t> bytes) {
    Hasher hasher;
    hasher.Bytes(bytes.subspan(NavMeshFile::kChecksummedFrom));
    return hasher.Finish();
}

}  // namespace

std::uint64_t NavMeshFile::InputHash(const NavMeshGeometry& geometry,
                                     const NavMeshBuildSettings& settings) {
    Hasher hasher;
    hasher.Word(NavMesh::kBuilderVersion);
    hasher.Word(static_cast<std::uint64_t>(DT_NAVMESH_VERSION));
    // The settings that shape the mesh; the obstacle room and the threads do not.
    for (const float value :
         {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb,
          settings.agentMaxSlopeDegrees, settings.cellSize, settings.cellHeight,
          settings.bounds.center.x, settings.bounds.center.y, settings.bounds.center.z,
          settings.bounds.extents.x, settings.bounds.extents.y, settings.bounds.extents.z}) {
        hasher.Float(value);
    }
    hasher.Word(static_cast<std::uint64_t>(settings.tileSize));
    hasher.Values(std::span(geometry.vertices()));
    hasher.Values(std::span(geometry.triangles()));
    // A vector<bool> has no plain array to hash, so the flags are packed 64 to a word. For 70
    // flags one full word goes in, then a word holding six, then the count 70, which tells
    // trailing false flags from absent ones.
    std::uint64_t word = 0;
    const std::vector<bool>& walkable = geometry.walkable();
    for (size_t i = 0; i < walkable.size(); ++i) {
        word |= std::uint64_t{walkable[i]} << (i % 64);
        if (i % 64 == 63) {
            hasher.Word(word);
            word = 0;
        }
    }
    hasher.Word(word);
    hasher.Word(walkable.size());
    return hasher.Finish();
}

std::vector<std::uint8_t> NavMeshFile::Encode(const NavMesh& mesh, std::uint64_t inputHash) {
    const std::vector<NavMeshTileData> tiles = mesh.TileData();
    size_t size = kHeaderSize;
    for (const NavMeshTileData& tile : tiles) {
        size += kTileHeaderSize + tile.bytes.size();
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    // The order of these writes fixes the offsets Decode() reads: version at 4, input hash at 16,
    // tile count at 24.
    for (const std::uint8_t letter : kMagic) {
        Put(bytes, letter);
    }
    Put(bytes, kFormatVersion);
    // Room for the checksum, which Seal() fills once the rest is in place.
    Put(bytes, std::uint64_t{0});
    Put(bytes, inputHash);
    Put(bytes, static_cast<std::uint32_t>(tiles.size()));
    Put(bytes, std::uint32_t{0});
    for (const NavMeshTileData& tile : tiles) {
        Put(bytes, static_cast<std::int32_t>(tile.x));
        Put(bytes, static_cast<std::int32_t>(tile.z));
        Put(bytes, static_cast<std::uint32_t>(tile.bytes.size()));
        bytes.insert(bytes.end(), tile.bytes.begin(), tile.bytes.end());
    }
    Seal(bytes);
    return bytes;
}

// Overwrites the checksum in place, so it has to run again after a later change to the bytes it
// covers. Anything shorter than a header is left untouched.
void NavMeshFile::Seal(std::span<std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize) {
        return;
    }
    const std::uint64_t checksum = ChecksumOf(bytes);
    std::memcpy(bytes.data() + kChecksumOffset, &checksum, sizeof checksum);
}

std::unique_ptr<NavMesh> NavMeshFile::Decode(std::span<const std::uint8_t> bytes,
                                             const NavMeshGeometry& geometry,
                                             const NavMeshBuildSettings& settings,
                                             std::uint64_t inputHash, std::string& problem) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        problem = "is not a navigation mesh file";
        return nullptr;
    }
    if (bytes.size() < kHeaderSize) {
        problem = fmt::format("is truncated ({} bytes)", bytes.size());
        return nullptr;
    }
    // Asked before the checksum, so that a file of another format is reported as that and not as
    // damage.
    if (const auto version = Get<std::uint32_t>(bytes, 4); version != kFormatVersion) {
        problem = fmt::format("has format version {}, not {}", version, kFormatVersion);
        return nullptr;
    }
    if (Get<std::uint64_t>(bytes, kChecksumOffset) != ChecksumOf(bytes)) {
        problem = "is damaged or truncated (its checksum does not match)";
        return nullptr;
    }
    if (Get<std::uint64_t>(bytes, 16) != inputHash) {
        problem = "is stale (built from other geometry or settings)";
        return nullptr;
    }
    const auto count = Get<std::uint32_t>(bytes, 24);
    // Limits the allocation below to what the bytes could hold: 100 bytes leave 68 after the
    // header, room for at most five tiles.
    if (count > (bytes.size() - kHeaderSize) / kTileHeaderSize) {
        problem = fmt::format("claims {} tiles in {} bytes", count, bytes.size());
        return nullptr;
    }
    std::vector<NavMeshTileData> tiles(count);
    size_t offset = kHeaderSize;
    for (NavMeshTileData& tile : tiles) {
        if (bytes.size() - offset < kTileHeaderSize) {
            problem = "is truncated in its tile list";
            return nullptr;
        }
        tile.x = Get<std::int32_t>(bytes, offset);
        tile.z = Get<std::int32_t>(bytes, offset + 4);
        const auto size = Get<std::uint32_t>(bytes, offset + 8);
        offset += kTileHeaderSize;
        // Compared with what is left instead of adding to offset, which stays within bytes.size(),
        // so the subtraction cannot wrap.
        if (size > bytes.size() - offset) {
            problem = fmt::format("is truncated in the tile at ({}, {})", tile.x, tile.z);
            return nullptr;
        }
        tile.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                          bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
        offset += size;
    }
    if (offset != bytes.size()) {
        problem = fmt::format("has {} bytes past its last tile", bytes.size() - offset);
        return nullptr;
    }
    return NavMesh::FromTiles(geometry, settings, tiles, problem);
}

bool NavMeshFile::Save(const std::filesystem::path& file, const NavMesh& mesh,
                       std::uint64_t inputHash) {
    const std::vector<std::uint8_t> bytes = Encode(mesh, inputHash);
    return AtomicFile::Write(file, std::as_bytes(std::span(bytes)));
}

std::unique_ptr<NavMesh> NavMeshFile::Load(const std::filesystem::path& file,
                                           const NavMeshGeometry& geometry,
                                           const NavMeshBuildSettings& settings,
                                           std::uint64_t inputHash, std::string& problem) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        // The size can also be unobtainable for something that exists, such as a directory, so the
        // two cases are told apart.
        problem = std::filesystem::exists(file, error) ? "cannot be read" : "is missing";
        return nullptr;
    }
    // Tested before the buffer is allocated, since the size comes straight from the disk.
    if (size > kMaxFileBytes) {
        problem = fmt::format("is too large ({} bytes)", size);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // The read fails if the file shrank since its size was taken, and peek() finds a byte if it
    // grew.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)) ||
        in.peek() != std::ifstream::traits_type::eof()) {
        problem = "cannot be read whole";
        return nullptr;
    }
    return Decode(bytes, geometry, settings, inputHash, problem);
}

}  // namespace lurno
