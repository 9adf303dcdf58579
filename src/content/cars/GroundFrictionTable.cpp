#include "content/cars/GroundFrictionTable.h"

#include <array>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/car/GroundMaterials.h"

namespace lurno {

namespace {

struct Ground {
    std::string_view name;
    float stiffness;
    float damp;  // wheel damping: loose sand drags at the wheels
};

// Dry asphalt grips like a performance tyre (peak 1.25, sliding 0.94): the fastest cars need it
// to reach 100 km/h in 2.5 s, and a stop from 100 km/h still takes 34 m or more. The other
// grounds follow their sliding friction (wet asphalt about 0.5, gravel and dirt 0.35 to 0.6,
// grass 0.4 dry and 0.2 wet, packed snow 0.2 to 0.35, ice about 0.1).
constexpr std::array<Ground, 9> kGrounds{{
    {"DryAsphalt", 1.25f, 1.0f},
    {"WetAsphalt", 0.66f, 1.0f},
    {"Gravel", 0.6f, 2.0f},
    {"Dirt", 0.66f, 2.0f},
    {"Grass", 0.53f, 2.0f},
    {"WetGrass", 0.27f, 2.0f},
    {"Snow", 0.37f, 3.0f},
    {"Ice", 0.13f, 1.0f},
    {"Sand", 0.5f, 12.0f},
}};

constexpr std::array<std::string_view, kGrounds.size()> kNames = [] {
    std::array<std::string_view, kGrounds.size()> names{};
    for (size_t i = 0; i < kGrounds.size(); ++i) {
        names[i] = kGrounds[i].name;
    }
    return names;
}();

// One material per ground for the whole process: the wheels tell grounds apart by identity.
const std::array<PhysicMaterialRef, kGrounds.size()>& Materials() {
    static const std::array<PhysicMaterialRef, kGrounds.size()> materials = [] {
        std::array<PhysicMaterialRef, kGrounds.size()> made;
        for (size_t i = 0; i < kGrounds.size(); ++i) {
            made[i] =
                std::make_shared<PhysicMaterial>(PhysicMaterial{std::string(kGrounds[i].name)});
        }
        return made;
    }();
    return materials;
}

}  // namespace

void GroundFrictionTable::Register() {
    Resources::Register<GroundMaterials>(GroundMaterials::kResourcePath, [] {
        auto table = std::make_shared<GroundMaterials>();
        table->frictions.clear();
        for (size_t i = 0; i < kGrounds.size(); ++i) {
            GroundMaterialFrictions entry;
            entry.groundMaterial = Materials()[i];
            entry.forwardStiffness = kGrounds[i].stiffness;
            entry.sidewaysStiffness = kGrounds[i].stiffness;
            entry.damp = kGrounds[i].damp;
            table->frictions.push_back(entry);
        }
        return table;
    });
}

std::span<const std::string_view> GroundFrictionTable::Names() {
    return kNames;
}

PhysicMaterialRef GroundFrictionTable::Material(std::string_view name) {
    for (size_t i = 0; i < kGrounds.size(); ++i) {
        if (kGrounds[i].name == name) {
            return Materials()[i];
        }
    }
    Log::Error("GroundFrictionTable: no ground named \"{}\"", name);
    return nullptr;
}

}  // namespace lurno
