// `lurno --bake-navmesh DIR`: builds every map's navigation mesh as the map's load would and
// writes it to DIR (MapWorld::NavigationFile), so that a load reads it instead of building it.
// The build runs it into its own folder once the game is built.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace lurno {

class NavMeshBake {
public:
    // 0 when every map's file was written; 1, with the maps that failed on `err`, otherwise.
    static int Run(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);
};

}  // namespace lurno
