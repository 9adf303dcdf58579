// The navigation meshes the build bakes: a baked City mesh gives the paths a fresh build gives;
// a file that is missing, stale, truncated, damaged or forged is one log line and the mesh is
// built as without it; and every map's load, as the game loads it, reads the file the build
// made for it.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <glm/geometric.hpp>

#include "content/GameScenes.h"
#include "content/cars/GroundFrictionTable.h"
#include "content/maps/MapWorld.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "game/GameClassState.h"

namespace lurno {
namespace {

// Bakes the City's mesh once for a whole suite and holds it against meshes built from the same
// geometry, by the bytes of their tiles and by the paths they give. The scene, the surface, the
// gathered geometry, the baked file and the fresh tiles are shared statics, so a test that builds
// through the surface first names the file it wants read. Unfit files go through the surface,
// which falls back to building; forged tiles go straight to the decoder, sealed again so that the
// checksum does not refuse them first. The last test shares none of this: it makes its own runtime
// and loads each map through the game's registered scenes.
constexpr float kFrame = 1.0f / 60.0f;

// Pairs of points in the City: along streets, across blocks between buildings, through the car
// park and from the spawn street to the far corner.
const std::vector<std::pair<glm::vec3, glm::vec3>>& Journeys() {
    static const std::vector<std::pair<glm::vec3, glm::vec3>> journeys{
        {{-590.0f, 0.2f, -590.0f}, {590.0f, 0.2f, 590.0f}},
        {{-9.0f, 0.2f, -580.0f}, {-9.0f, 0.2f, 580.0f}},
        {{-445.0f, 0.2f, -300.0f}, {445.0f, 0.2f, -160.0f}},
        {{20.0f, 0.2f, -580.0f}, {130.0f, 0.2f, -470.0f}},
        {{-300.0f, 0.2f, 9.0f}, {300.0f, 0.2f, -9.0f}},
        {{-155.0f, 0.2f, -50.0f}, {-5.0f, 0.2f, 90.0f}},
    };
    return journeys;
}

// Asks both meshes for each journey and compares the answer, the status and every corner. The
// corner counts are asserted before the loop because it indexes both lists by the first one's
// size.
void ExpectSamePaths(const NavMesh& fresh, const NavMesh& other) {
    int complete = 0;
    for (const auto& [from, to] : Journeys()) {
        NavMeshPath a, b;
        const bool found = fresh.CalculatePath(from, to, a, 3.0f);
        EXPECT_EQ(found, other.CalculatePath(from, to, b, 3.0f));
        EXPECT_EQ(a.status, b.status);
        ASSERT_EQ(a.corners.size(), b.corners.size());
        for (size_t i = 0; i < a.corners.size(); ++i) {
            EXPECT_LT(glm::distance(a.corners[i], b.corners[i]), 1e-4f);
        }
        // Counted on the fresh mesh alone, since the statuses were compared above. Without the
        // count, two meshes that both found nothing would pass as equal; four of the six journeys
        // must be complete.
        complete += a.status == NavMeshPathStatus::Complete ? 1 : 0;
    }
    // The journeys are real ones: most of them reach their ends.
    EXPECT_GE(complete, 4);
}

// The City's place alone, built once: gathering and building its mesh takes a second or two.
class MapNavigationBakeTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so what the tests share is static and
    // is made here. The order matters: the runtime and the physics world exist before the scene
    // loads, and loading it sets surface_, which everything after depends on.
    static void SetUpTestSuite() {
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        GroundFrictionTable::Register();
        Time::SetFixedDeltaTime(kFrame);
        runtime_ = new Runtime();
        world_ = new PhysicsWorld(*runtime_);
        SceneManager::Register("CityNavigationBakeTest", [](SceneBuilder& builder) {
            builder.Step(
                [](Scene& scene) { surface_ = MapWorld::Build(scene, "City").navigation; });
        });
        ASSERT_TRUE(SceneManager::LoadScene("CityNavigationBakeTest"));
        runtime_->Step(kFrame);
        ASSERT_NE(surface_, nullptr);
        folder_ = new test::TempFolder();
        baked_ = folder_->Path() / "City.navmesh";
        ASSERT_TRUE(surface_->BakeTo(baked_));
        // The reference tiles must come from a real build. Had the surface read a file here, the
        // later comparisons would only hold one file against another.
        ASSERT_FALSE(surface_->fromBakedFile());
        // Kept as a list of its own, so it still holds the first build's tiles after tests have
        // made the surface build again.
        fresh_ = surface_->navMesh()->TileData();
        // Gathered with the surface's own bounds and layers, so that its hash matches the one
        // stored by the bake. It keeps the place as it was at set-up, whatever a test switches off
        // later.
        geometry_ = new NavMeshGeometry(NavMeshGeometry::FromColliders(
            *SceneManager::ActiveScene(), surface_->settings.bounds, surface_->solidLayers));
    }
    // The scene is shut down while the physics world and the runtime still exist, and the world
    // goes before the runtime it was made with. surface_ is not deleted here, as it came with the
    // scene.
    static void TearDownTestSuite() {
        delete geometry_;
        delete folder_;
        SceneManager::Shutdown();
        delete world_;
        delete runtime_;
        Resources::Clear();
        Log::SetQuiet(false);
    }

    // Reads the file anew on each call, so a case can spoil its bytes without touching the good
    // file or the next case.
    static std::vector<std::uint8_t> BakedBytes() {
        const std::string text = test::ReadFile(baked_);
        return {text.begin(), text.end()};
    }
    static std::uint64_t Hash() { return NavMeshFile::InputHash(*geometry_, surface_->settings); }
    // Gives null for a refused file and puts the reason in `problem`. Geometry, settings and hash
    // are the right ones, so a refusal comes from the bytes alone.
    static std::unique_ptr<NavMesh> Decode(const std::vector<std::uint8_t>& bytes,
                                           std::string& problem) {
        return NavMeshFile::Decode(bytes, *geometry_, surface_->settings, Hash(), problem);
    }
    // Where the file's first tile's navigation data starts.
    static constexpr size_t kFirstTile = 32 + 12;

    static Runtime* runtime_;
    static PhysicsWorld* world_;
    static NavMeshSurface* surface_;
    static test::TempFolder* folder_;
    static std::filesystem::path baked_;
    static std::vector<NavMeshTileData> fresh_;
    static NavMeshGeometry* geometry_;
};

Runtime* MapNavigationBakeTest::runtime_ = nullptr;
PhysicsWorld* MapNavigationBakeTest::world_ = nullptr;
NavMeshSurface* MapNavigationBakeTest::surface_ = nullptr;
test::TempFolder* MapNavigationBakeTest::folder_ = nullptr;
std::filesystem::path MapNavigationBakeTest::baked_;
std::vector<NavMeshTileData> MapNavigationBakeTest::fresh_;
NavMeshGeometry* MapNavigationBakeTest::geometry_ = nullptr;

// Strict equality: the same tiles in the same order, byte for byte. The sizes are compared first
// because the loop indexes both lists.
bool SameTiles(const std::vector<NavMeshTileData>& a, const std::vector<NavMeshTileData>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].z != b[i].z || a[i].bytes != b[i].bytes) {
            return false;
        }
    }
    return true;
}

TEST_F(MapNavigationBakeTest, ABakedCityGivesTheFreshBuildsPaths) {
    std::unique_ptr<NavMesh> fresh = NavMesh::Build(*geometry_, surface_->settings);
    ASSERT_NE(fresh, nullptr);
    std::string problem;
    std::unique_ptr<NavMesh> baked =
        NavMeshFile::Load(baked_, *geometry_, surface_->settings, Hash(), problem);
    ASSERT_NE(baked, nullptr) << problem;
    EXPECT_EQ(baked->tileCount(), fresh->tileCount());
    // The mesh beside it was built from geometry_, while fresh_ came from the surface's own build,
    // so this also ties the baked file to the surface's way of building.
    EXPECT_TRUE(SameTiles(baked->TileData(), fresh_));
    ExpectSamePaths(*fresh, *baked);

    // The surface reads it too, and a baked mesh still takes obstacles.
    surface_->bakedFile = baked_;
    ASSERT_TRUE(surface_->Build());
    EXPECT_TRUE(surface_->fromBakedFile());
    ExpectSamePaths(*fresh, *surface_->navMesh());
    const glm::vec3 street{-9.0f, 0.2f, 0.0f};
    const NavMeshObstacleId block = surface_->navMesh()->AddObstacle(street, {8, 1, 2}, 0.0f);
    ASSERT_NE(block, 0u);
    // The change is followed by Update before the mesh is sampled, here and again after the
    // removal. The obstacle stands on the sampled point, so a search of 0.5 around it must find
    // nothing until the obstacle is gone.
    surface_->navMesh()->Update();
    glm::vec3 hit;
    EXPECT_FALSE(surface_->navMesh()->SamplePosition(street, 0.5f, hit));
    surface_->navMesh()->RemoveObstacle(block);
    surface_->navMesh()->Update();
    EXPECT_TRUE(surface_->navMesh()->SamplePosition(street, 0.5f, hit));
}

// Each way a file can be unfit, written beside the good one; the surface says why in one line
// and builds the same mesh as without a file.
struct UnfitFile {
    // Serves both as the trace label and as the file's name, so it must be unique and fit for a
    // file name.
    const char* name;
    const char* reason;  // in the log line
    // Empty means that no file is written at all, which is the missing case.
    std::function<void(std::vector<std::uint8_t>&)> spoil;
};

TEST_F(MapNavigationBakeTest, AnUnfitFileIsOneLogLineAndTheMeshIsBuilt) {
    // The reasons also pin the order of the checks. Halving the file leaves its 32-byte header
    // whole, so the checksum is what fails, while 20 bytes cannot hold a header and count as
    // truncated. The cases that change byte 0 or byte 4 are not sealed again, yet must be reported
    // as a wrong kind or version, so those checks come before the checksum.
    const std::vector<UnfitFile> cases{
        {"missing", "is missing", nullptr},
        {"truncated", "checksum", [](auto& bytes) { bytes.resize(bytes.size() / 2); }},
        {"shorter than its header", "truncated", [](auto& bytes) { bytes.resize(20); }},
        {"a flipped byte", "checksum", [](auto& bytes) { bytes[bytes.size() / 3] ^= 0x20; }},
        {"another format version", "format version", [](auto& bytes) { bytes[4] = 9; }},
        {"not a mesh file", "not a navigation mesh", [](auto& bytes) { bytes[0] = 'X'; }},
        {"stale", "stale",
         [](auto& bytes) {
             bytes[16] ^= 1;
             // Sealing after the change makes the checksum match again; otherwise the file would
             // be refused for its checksum and never reach the check for staleness.
             NavMeshFile::Seal(bytes);
         }},
    };
    for (const UnfitFile& unfit : cases) {
        SCOPED_TRACE(unfit.name);
        const std::filesystem::path file = folder_->Path() / (std::string(unfit.name) + ".navmesh");
        if (unfit.spoil) {
            std::vector<std::uint8_t> bytes = BakedBytes();
            unfit.spoil(bytes);
            test::WriteFile(file, std::string(bytes.begin(), bytes.end()));
        }
        surface_->bakedFile = file;
        // Cleared for each case, so that the count below covers this build's lines only.
        Log::ClearHistory();
        ASSERT_TRUE(surface_->Build());
        EXPECT_FALSE(surface_->fromBakedFile());
        EXPECT_TRUE(SameTiles(surface_->navMesh()->TileData(), fresh_));
        int lines = 0;
        for (const std::string& line : Log::History()) {
            if (line.find("baked navigation mesh") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.find(file.string()), std::string::npos) << line;
                EXPECT_NE(line.find(unfit.reason), std::string::npos) << line;
            }
        }
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(MapNavigationBakeTest, AFileOfOtherGeometryIsStale) {
    // A building gone since the bake: the file no longer describes the place.
    GameObject* buildings = nullptr;
    // The walk goes on after a match, so the null test is what keeps the first object found.
    SceneManager::ActiveScene()->roots().front()->ForEachDescendant([&](GameObject& object) {
        if (buildings == nullptr && object.name().starts_with("Buildings")) {
            buildings = &object;
        }
    });
    ASSERT_NE(buildings, nullptr);
    buildings->SetActive(false);
    surface_->bakedFile = baked_;
    Log::ClearHistory();
    // The result is held back and the buildings are switched on again before anything is asserted.
    // A failed ASSERT leaves the test at once and would leave the shared scene without them for
    // the tests that follow.
    const bool built = surface_->Build();
    buildings->SetActive(true);
    ASSERT_TRUE(built);
    EXPECT_FALSE(surface_->fromBakedFile());
    EXPECT_TRUE(Log::Contains("is stale"));
    // The tiles must differ from the first build's, which shows that the mesh was made from the
    // place as it stood without the buildings.
    EXPECT_FALSE(SameTiles(surface_->navMesh()->TileData(), fresh_));
}

// Files whose checksum was made to match after their tiles were spoiled: only the checks of
// the tiles themselves stand between them and Detour.
struct ForgedTile {
    const char* name;
    const char* reason;  // in the problem Decode gives
    std::function<void(std::vector<std::uint8_t>&)> forge;
};

TEST_F(MapNavigationBakeTest, AForgedTileIsRefusedBeforeDetourSeesIt) {
    // Overwrites one field of the first tile's header, `field` being its byte offset. The number
    // of bytes written is the size of the value's type, so the argument must have the field's own
    // type: 1e30f writes four bytes, where 1e30 would write eight and spill past the field.
    const auto header = [](std::vector<std::uint8_t>& bytes, auto field, auto value) {
        std::memcpy(bytes.data() + kFirstTile + field, &value, sizeof value);
    };
    const std::vector<ForgedTile> cases{
        {"a huge polygon count", "a count of",
         [&](auto& bytes) { header(bytes, offsetof(dtMeshHeader, polyCount), INT_MAX); }},
        {"a negative vertex count", "a count of -5",
         [&](auto& bytes) { header(bytes, offsetof(dtMeshHeader, vertCount), -5); }},
        {"no links", "do not belong together",
         [&](auto& bytes) { header(bytes, offsetof(dtMeshHeader, maxLinkCount), 0); }},
        {"off-mesh connections", "do not belong together",
         [&](auto& bytes) { header(bytes, offsetof(dtMeshHeader, offMeshConCount), 1); }},
        {"another place in its header", "its header places it",
         [&](auto& bytes) { header(bytes, offsetof(dtMeshHeader, x), 7); }},
        {"a huge bounding quantisation", "another agent or cell size",
         [&](auto& bytes) { header(bytes, offsetof(dtMeshHeader, bvQuantFactor), 1e30f); }},
        {"a polygon corner past the vertices", "corner past the vertices",
         [&](auto& bytes) {
             dtMeshHeader h;
             std::memcpy(&h, bytes.data() + kFirstTile, sizeof h);
             // The polygons follow the header and the vertices, each vertex being three floats or
             // 12 bytes, with both blocks rounded up to a multiple of four. The vertex count is
             // read from the tile because it depends on the bake. With 10 vertices and a header of
             // 100 bytes they start at 44 + 100 + 120 = 264.
             const size_t polys = kFirstTile + ((sizeof(dtMeshHeader) + 3) & ~size_t{3}) +
                                  ((12 * static_cast<size_t>(h.vertCount) + 3) & ~size_t{3});
             // As an index this is 65520. It replaces the first corner of the first polygon and
             // leaves the header's counts as they were.
             const unsigned short corner = 0xfff0;
             std::memcpy(bytes.data() + polys + offsetof(dtPoly, verts), &corner, 2);
         }},
        {"a polygon without detail triangles", "without detail triangles",
         [&](auto& bytes) {
             dtMeshHeader h;
             std::memcpy(&h, bytes.data() + kFirstTile, sizeof h);
             // Rounds up to a multiple of four: 13 gives 16, and 16 stays 16.
             const auto align = [](size_t size) { return (size + 3) & ~size_t{3}; };
             // The detail entries come after the header, vertices, polygons and links, so all
             // three counts are needed to find them. A wrong offset would spoil some other block
             // and the refusal would give another reason.
             const size_t details = kFirstTile + align(sizeof(dtMeshHeader)) +
                                    align(12 * static_cast<size_t>(h.vertCount)) +
                                    align(sizeof(dtPoly) * static_cast<size_t>(h.polyCount)) +
                                    align(sizeof(dtLink) * static_cast<size_t>(h.maxLinkCount));
             // triCount is a single byte, so a plain assignment sets the whole field.
             bytes[details + offsetof(dtPolyDetail, triCount)] = 0;
         }},
        {"a tile outside the grid", "outside the 34 x 34 grid",
         [&](auto& bytes) {
             // Written both in the file's own record of the tile, at byte 32, and in the tile's
             // header. If only one changed, the two would disagree and the tile would be refused
             // for that, as in the case above that changes the header alone, before its place in
             // the grid was judged.
             const std::int32_t x = 4000;
             std::memcpy(bytes.data() + 32, &x, 4);
             header(bytes, offsetof(dtMeshHeader, x), x);
         }},
        {"bytes past the last tile", "past its last tile", [](auto& bytes) { bytes.push_back(0); }},
    };
    for (const ForgedTile& forged : cases) {
        SCOPED_TRACE(forged.name);
        std::vector<std::uint8_t> bytes = BakedBytes();
        forged.forge(bytes);
        // Sealed after the forging, so that the checksum covers the bytes as they now stand, the
        // appended one included.
        NavMeshFile::Seal(bytes);
        std::string problem;
        EXPECT_EQ(Decode(bytes, problem), nullptr);
        EXPECT_FALSE(problem.empty());
        EXPECT_NE(problem.find(forged.reason), std::string::npos) << problem;
    }
    // The good file, sealed again, still reads: the forgeries were refused for what they held.
    std::vector<std::uint8_t> bytes = BakedBytes();
    NavMeshFile::Seal(bytes);
    std::string problem;
    EXPECT_NE(Decode(bytes, problem), nullptr) << problem;
}

// Every map as the game loads it reads the mesh the build baked for it: the bake gathers the
// same geometry as the load.
class MapLoadsBakedNavigationTest : public test::TempProfileTest {};

TEST_F(MapLoadsBakedNavigationTest, EveryMapReadsTheMeshTheBuildBaked) {
    GameClassState::Register();
    ClassState::ResetAll();
    Log::SetQuiet(true);
    Time::SetFixedDeltaTime(kFrame);
    PrefsStore::SetInt("UsingGarage", 1);
    PrefsStore::SetInt("Garage1SelectedCar", 0);
    {
        // The inner block ends the physics world, the input and the runtime, in that order, before
        // the resources are cleared. The scenes are shut down inside it, while all three still
        // exist.
        Runtime runtime;
        InputSystem input(runtime);
        PhysicsWorld world(runtime);
        GameScenes::Register();
        for (const std::string_view map : MapWorld::kMaps) {
            SCOPED_TRACE(std::string(map));
            // Asserted before the load, so that a mesh the build never made is told apart from one
            // that is there but was refused.
            ASSERT_TRUE(std::filesystem::exists(
                MapWorld::NavigationFile(MapWorld::BakedNavigationFolder(), map)))
                << "the build bakes every map's mesh";
            ASSERT_TRUE(SceneManager::LoadScene(map));
            runtime.Step(kFrame);
            runtime.Step(kFrame);
            const NavMeshSurface* surface = NavMeshSurface::ForScene(SceneManager::ActiveScene());
            ASSERT_NE(surface, nullptr);
            ASSERT_NE(surface->navMesh(), nullptr);
            // This is the real check: a surface that refused its file would have built a mesh
            // instead, and the assertions above would still hold.
            EXPECT_TRUE(surface->fromBakedFile());
        }
        SceneManager::Shutdown();
    }
    Resources::Clear();
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace lurno
