// The grounds the wheels know: one physics material per kind of surface and its entry in the
// wheels' friction table. Stiffness scales the tyre curves, whose peak is 1 and whose sliding
// value is 0.75, so a stiffness s gives a peak grip of s and a sliding grip of 0.75 s.
//
// Register() makes this the table every car reads (GroundMaterials::Shared()); call it
// before the first car is made. Scenes put Material(name) on their ground colliders.
#pragma once

#include <span>
#include <string_view>

#include "engine/physics/PhysicMaterial.h"

namespace lurno {

class GroundFrictionTable {
public:
    // The default ground, entry 0 of the table: where no entry matches, wheels grip like this.
    static constexpr std::string_view kDefaultGround = "DryAsphalt";

    static void Register();
    // Ground names in table order, the default first.
    static std::span<const std::string_view> Names();
    // The shared material of that ground; null, after a log line naming it, when there is none.
    static PhysicMaterialRef Material(std::string_view name);
};

}  // namespace lurno
