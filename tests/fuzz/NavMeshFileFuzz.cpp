// The baked navigation mesh file, which a map's load reads from the build folder. Whatever the
// bytes, a read either gives no mesh and says why, or gives a mesh that answers queries and
// takes obstacles. Each input is read as given, where the checksum turns away almost every
// change, and once more with its checksum made to match, as a forged file would have it, so
// that the checks of the tiles behind it are reached.
//
// The seed is a real bake of the small place below; after a change of the format, write a new
// one with `LURNO_NAVMESH_SEED=FILE fuzz/navmesh_file -runs=0`.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshGeometry.h"

namespace {

struct Place {
    lurno::NavMeshGeometry geometry;
    lurno::NavMeshBuildSettings settings;
    std::uint64_t hash = 0;
};

// A 30 m square of ground with a block and a ramp on it, in tiles of 12.8 m.
const Place& ThePlace() {
    static const Place place = [] {
        Place made;
        made.geometry.AddBox(glm::translate(glm::mat4(1.0f), {0.0f, -0.5f, 0.0f}),
                             {30.0f, 1.0f, 30.0f});
        made.geometry.AddBox(glm::translate(glm::mat4(1.0f), {4.0f, 1.5f, 2.0f}),
                             {4.0f, 3.0f, 6.0f}, false);
        made.geometry.AddBox(glm::rotate(glm::translate(glm::mat4(1.0f), {-6.0f, 0.5f, -5.0f}),
                                         0.3f, glm::vec3(1.0f, 0.0f, 0.0f)),
                             {3.0f, 0.2f, 8.0f});
        made.settings.tileSize = 32;
        made.settings.threads = 1;
        made.hash = lurno::NavMeshFile::InputHash(made.geometry, made.settings);
        return made;
    }();
    return place;
}

void Read(const std::vector<std::uint8_t>& bytes) {
    const Place& place = ThePlace();
    std::string problem;
    std::unique_ptr<lurno::NavMesh> mesh =
        lurno::NavMeshFile::Decode(bytes, place.geometry, place.settings, place.hash, problem);
    if (mesh == nullptr) {
        FUZZ_CHECK(!problem.empty(), "a refused file gave no reason");
        return;
    }
    FUZZ_CHECK(mesh->tileCount() > 0, "a mesh without tiles was read");
    const glm::vec3 points[] = {{-12, 0, -12}, {12, 0, 12}, {4, 3, 2}, {-6, 1, -5}, {0, 0, 9}};
    for (const glm::vec3& from : points) {
        glm::vec3 hit, moved;
        mesh->SamplePosition(from, 2.0f, hit);
        mesh->MoveAlongSurface(from, from + glm::vec3(5, 0, 5), moved);
        for (const glm::vec3& to : points) {
            lurno::NavMeshPath path;
            mesh->CalculatePath(from, to, path, 2.0f);
        }
    }
    // An obstacle makes tiles of the read mesh rebuild beside the ones read.
    const lurno::NavMeshObstacleId id = mesh->AddObstacle({0, 0, 0}, {1, 1, 1}, 30.0f);
    FUZZ_CHECK(mesh->Update(), "an obstacle on a read mesh was not cut");
    mesh->RemoveObstacle(id);
    mesh->Update();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lurno::Log::SetQuiet(true);
    if (const char* seed = std::getenv("LURNO_NAVMESH_SEED")) {
        const Place& place = ThePlace();
        const auto mesh = lurno::NavMesh::Build(place.geometry, place.settings);
        FUZZ_CHECK(mesh != nullptr, "the seed's place has no mesh");
        const std::vector<std::uint8_t> bytes = lurno::NavMeshFile::Encode(*mesh, place.hash);
        std::ofstream(seed, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    Read(bytes);
    lurno::NavMeshFile::Seal(bytes);
    Read(bytes);
    return 0;
}
