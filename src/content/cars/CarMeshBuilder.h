// The catalogue cars' meshes: a smooth body shell in the car's body style, its door, the lamps,
// bumpers, grille, mirrors and exhaust laid on it, and the wheels as tyre and rim.
//
// The body is a finely divided box bent into the car's shape (profile curves for the nose,
// bonnet, windscreen, roof and tail, a rounded plan, wheel arches). It is a real vertex array,
// so body damage dents it and the decal painter bakes into its texture: every vertex has a
// texture coordinate inside the unit square, each side of the car (top, bottom, left, right,
// front, rear) has its own area of it, and no two parts of the shell share texture space. The
// door shares the texture space of the body side it covers, so paint and decals run across it.
// The shell always lies inside the collider (BodyHull), which keeps the numbers of the
// catalogue: the looks change without touching how the car drives.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "content/cars/CarData.h"
#include "content/cars/CarLooks.h"
#include "engine/core/Mesh.h"

namespace lurno {

// The cabin's room inside the body, in the car root's space (origin on the ground under the
// middle of the wheelbase, +z forward), for the interior to fit in.
struct CarCabin {
    float front;      // z of the windscreen's foot
    float rear;       // z of the rear window's foot, or of the tailgate
    float floor;      // y
    float belt;       // y of the side windows' lower edge
    float roof;       // y under the roof
    float halfWidth;  // x of the cabin's side walls
};

// The parts laid on the body, each in the body's space and drawn with a material of its own.
struct CarBodyParts {
    MeshRef headLights;
    MeshRef tailLights;
    // black: bumper lips, air intakes, the grille's mesh, the door gaps, a rear wing
    MeshRef bumpers;
    MeshRef grille;   // bright: grille frames and bars, trim strips, chrome bumpers
    MeshRef mirrors;  // sub-mesh 0 the painted housings, 1 their black arms
    MeshRef exhaust;  // sub-mesh 0 the pipes, 1 their dark mouths
    MeshRef plates;   // the number plates, front and rear
};

class CarMeshBuilder {
public:
    // Neighbouring vertices are never farther apart than this, so that a dent of the default
    // damage radius (0.5 m) always moves several of them.
    static constexpr float kMaxVertexSpacing = 0.2f;
    // Sub-meshes of the body.
    static constexpr size_t kPaint = 0;
    static constexpr size_t kGlass = 1;

    // The body, origin at the middle of its underside: x right, y up, z forward. Its bounds
    // are the car's length, width and body height. Sub-mesh kPaint is the painted shell,
    // kGlass the windows.
    static MeshRef Body(const CarData& car);
    // The collider: a handful of corners that the body never pokes out of, cheap to build and
    // to collide.
    static MeshRef BodyHull(const CarData& car);
    // The driver's door, the body's left side from behind the front wheel arch to the belt line,
    // lifted a hair off the body; a gull-wing door reaches on up to the roof's edge and carries
    // the side window. Its origin is the hinge (DoorHinge), and it lies in the hinge's frame
    // (DoorHingeTurn): a positive turn about its y opens it. Sub-mesh 0 is its painted outside,
    // 1 its lining, and on a gull-wing door 2 its window.
    static MeshRef Door(const CarData& car);
    // Where the hinge is in the body's space: at the door's front edge, or on a gull-wing door
    // at its top edge under the roof's.
    static glm::vec3 DoorHinge(const CarData& car);
    // The hinge frame's turn in the body's space. None for a front hinge: the closed door runs
    // back along -z from it and opens about y. A roof hinge is turned so that its y runs back
    // along the roof's edge and its -z points down: the closed door hangs down its -z, and the
    // same positive turn about y lifts it out and up.
    static glm::quat DoorHingeTurn(const CarData& car);
    static bool HasGullWingDoor(const CarData& car);
    static CarBodyParts Parts(const CarData& car);
    static CarCabin Cabin(const CarData& car);
    // The cabin's lining: an inward-facing box filling Cabin(car), in the body's space, so the
    // tinted glass shows a dark room and not the road under the car.
    static MeshRef CabinLining(const CarData& car);
    // A point in the body's space just above the bonnet, a little ahead of the windscreen.
    static glm::vec3 HoodCameraPoint(const CarData& car);

    // A tyre of outer `radius` and `width` round the x axis, centred on the origin: a closed
    // ring with rounded shoulders, open in the middle for the rim.
    static MeshRef Tyre(float radius, float width);
    // The rim inside Tyre(radius, width), its face towards +x: lip, spokes in `style`, hub and
    // nuts as sub-mesh 0; the dark brake disc behind them, which closes the wheel's middle, as
    // sub-mesh 1; the calliper on the disc's edge as sub-mesh 2.
    static MeshRef Rim(float radius, float width, int spokes, RimStyle style = RimStyle::Spokes);
    // Radius of the rim inside a tyre of `radius`.
    static float RimRadius(float radius) { return 0.66f * radius; }
};

}  // namespace lurno
