// Places the player's vehicles when a map starts: the car chosen in the garage last driven from
// ("Garage" + "UsingGarage" + "SelectedCar" indexes Cars) and, unless surf or portal mode is on,
// one of the first three motorbikes 4 m to the side. The car goes to the vehicle camera
// ("VexoCamera").
//
// The car is tagged "PlayerCar" and stands with its engine off, not controllable, until the
// avatar gets in (AICharacterControl); the camera is switched off for the avatar's own camera
// to take over.
//
// A stored index outside Cars logs and places Cars[0]; an empty Cars logs and places nothing;
// a missing camera logs and the car is placed all the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class CarCamera;

class CarSpawn : public Component {
    LURNO_COMPONENT(CarSpawn)
public:
    static constexpr const char* kPlayerCarTag = "PlayerCar";
    static constexpr const char* kPlayerBikeTag = "PlayerBike";
    // Metres to the car's right: along world x the bike stood in the path of a car spawned
    // facing x, which pushed it away on the first press of the gas.
    static constexpr float kBikeOffset = 4.0f;
    static constexpr int kBikeChoices = 3;

    std::vector<Handle<GameObject>> Cars;   // templates, in the garage order
    std::vector<Handle<GameObject>> Bikes;  // templates

    // The profile key naming the selected car of the garage in use, e.g. "Garage2SelectedCar".
    static std::string SelectedCarKey();
    // Where the motorbike is placed: beside the car, to its right.
    glm::vec3 BikePosition() const;

    GameObject* spawnedCar() const { return spawnedCar_.Get(); }
    GameObject* spawnedBike() const { return spawnedBike_.Get(); }

protected:
    void Start() override;

private:
    // `playerPaint`: the copy wears the paint the player saved for that car.
    GameObject& Place(const GameObject& original, const glm::vec3& position, std::string_view tag,
                      bool playerPaint = false);
    void SpawnBike();

    Handle<GameObject> spawnedCar_;
    Handle<GameObject> spawnedBike_;
};

}  // namespace lurno
