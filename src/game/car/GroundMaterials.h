// The ground friction table the wheels read: per physics material, the tyre stiffness, the
// slip at which dust shows, the wheel damping and the skid sound; and, for terrains, which
// entry each texture layer uses.
//
// Shared() loads the record once from "VexoAssets/GroundMaterials". Without that resource
// (or with an empty table) the wheels get one default entry: stiffness 1, damping 1. Entry 0 is
// the ground used wherever no entry matches.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

class GameObject;

struct GroundMaterialFrictions {
    PhysicMaterialRef groundMaterial;
    float forwardStiffness = 1.0f;
    float sidewaysStiffness = 1.0f;
    float slip = 0.25f;  // particles show above this slip
    float damp = 1.0f;   // wheel damping rate
    Handle<GameObject> groundParticles;
    ClipRef groundSound;
};

class GroundMaterials {
public:
    static constexpr const char* kResourcePath = "VexoAssets/Vexo_GroundMaterials";

    // The shared table, loaded on first use. Never null and never without entry 0.
    static std::shared_ptr<GroundMaterials> Shared();

    std::vector<GroundMaterialFrictions> frictions{GroundMaterialFrictions{}};
    bool useTerrainSplatMapForGroundFrictions = false;
    PhysicMaterialRef terrainPhysicMaterial;
    // One entry index of `frictions` per terrain texture layer; an index that names no entry
    // is logged once when the table loads and the layer is skipped.
    std::vector<int> terrainSplatMapIndex;

private:
    bool checked_ = false;
};

}  // namespace lurno
