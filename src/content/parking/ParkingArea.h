// The parking missions of a map, built at its parking site: the deck and its decoration
// ("parkingArea", "parkingMovingObjects", "parkingGrass"), the prop pool "parkObjects" with the
// start and finish markers, the fixed camera poses "parkCameras", one LevelCreator per course
// of the ladder (ParkCourses.xml, placed on the site), the zone "ParkingZone" on the road, and
// on the map's canvas the offer panel, the crash menu, the restart-reward panel, the mission's
// refresh and exit buttons and the ParkingSystem that runs it all.
//
// A course file that cannot be read is logged (naming the file and the entry) and the map gets
// no parking missions.
#pragma once

#include <vector>

#include "content/maps/MapWorld.h"
#include "game/modes/ParkCourseFile.h"

namespace lurno {

class GameObject;
class Scene;

class ParkingArea {
public:
    // Object names of the interface, for scripts.
    static constexpr std::string_view kStartButton = "ParkStart";
    static constexpr std::string_view kRestartButton = "ParkRestart";
    static constexpr std::string_view kSkipButton = "ParkSkip";
    static constexpr std::string_view kExitButton = "ParkExit";
    static constexpr std::string_view kRefreshButton = "ParkRefresh";
    static constexpr std::string_view kLeaveButton = "ParkLeave";

    // The ladder read from the built-in course file (read once); empty when it is malformed.
    static const std::vector<ParkCourse>& Courses();
    // A pose or route point given on `site`, in the world.
    static ParkPose ToWorld(const ParkingSite& site, const ParkPose& pose);
    static ParkRoutePoint ToWorld(const ParkingSite& site, const ParkRoutePoint& point);

    // Builds the missions into `scene`; the canvases and the camera rig are the map's.
    static void Add(Scene& scene, GameObject& canvas, GameObject& drivingCanvas,
                    GameObject& cameraRig, const ParkingSite& site);
};

}  // namespace lurno
