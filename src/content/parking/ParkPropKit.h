// The prop kit of the parking courses: the 39 kinds of ParkPropKinds, each made as the real
// thing at its real size (cones, barrels, crates, sandbags, containers, walls, road blocks,
// ramps and ramp boxes, a wooden platform, a concrete oval, a water tank and three animated
// barriers), with its own mesh, material and collider. A prop's origin is the middle of its
// footprint on the ground, +z along its length.
//
// What the car drives over (ramps, ramp boxes, ramp roads, the platform) is plain ground to
// the mission; everything else is tagged "ParkDetect" and ends an attempt when touched.
#pragma once

#include <cstddef>

namespace lurno {

class GameObject;

class ParkPropKit {
public:
    // One prop of `kind` (an index of ParkPropKinds::kAll) as a child of `parent`.
    static GameObject& Make(GameObject& parent, size_t kind);
    // Whether touching a prop of `kind` ends an attempt.
    static bool IsObstacle(size_t kind);
};

}  // namespace lurno
