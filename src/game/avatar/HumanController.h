// The garage avatar's eye for cars. Walking into a car's cloth cover (or the body of an
// uncovered car) offers the look button and makes that car the garage's current car, which the
// garage menu, the shop and the paint shop read from the class-wide fields below. When the
// avatar first wakes in a garage it uncovers the car last taken out of that garage and restores
// its painted body from the data folder.
//
// The car-name list is the garage spawner's car list: the children of `carSpawn`, in order.
// Missing covers, locks or bodies log one line and are skipped; a missing body texture file
// keeps the body's current look.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace lurno {

class GameObject;

class HumanController : public Component {
    LURNO_COMPONENT(HumanController)
public:
    static constexpr std::string_view kCarSuffix = "_withDoor";
    // A car's cover is named after the car's stem followed by kClothSuffix and tagged
    // kClothTag; the car's body, under the car, is named kBodyName.
    static constexpr std::string_view kClothSuffix = "Cloth";
    static constexpr std::string_view kClothTag = "CarCloth";
    static constexpr std::string_view kBodyName = "Body";
    static constexpr int kBodyTextureSize = 1024;

    Handle<GameObject> SelectCar_Button;
    Handle<GameObject> Paint_Button;
    Handle<GameObject> mapList;
    Handle<GameObject> SelectBike_Button;
    Handle<GameObject> LookCar_Button;
    Handle<GameObject> CloseCar_Button;
    Handle<GameObject> BuyCar_Button;
    Handle<GameObject> carValue;
    Handle<GameObject> carSpawn;

    // Filled when first enabled.
    std::vector<std::string> carNames;

    // Index into carNames of the car last looked at.
    static inline int32_t SelectedCar = 0;
    static inline Handle<GameObject> LookingCloth;
    static inline MaterialRef bodyMaterial;
    static inline Handle<GameObject> carBody;
    static inline Handle<GameObject> lastEnteredCloth;
    static inline Handle<GameObject> lastEnteredLock;

    // Clears the class-wide fields; every garage avatar does it when it wakes, and every scene
    // load (GameClassState), so nothing of an earlier garage visit leaks into the next.
    static void ResetClassState();

    // The name without "_withDoor" ("Skyline_withDoor" -> "Skyline"); names without the suffix
    // come back unchanged.
    static std::string BaseName(std::string_view carName);

    // Loads car + "_Texture.png" from the data folder into the body's material unless the
    // material already has a texture; the metal and gloss come from the car's profile floats.
    static void RestoreBodyTexture(GameObject& body);

    // Button handler for the motorbike choice.
    void SelectBike();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void UncoverLastCar();
    // SelectedCar = the index of `carName`; unknown names leave it as it is.
    void SelectCarNamed(std::string_view carName);

    bool started_ = false;
};

}  // namespace lurno
