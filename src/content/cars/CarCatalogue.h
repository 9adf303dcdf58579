// The fifteen catalogue cars, in the order of the game's car-name list (the garages' and maps'
// car lists index them in this order).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "content/cars/CarData.h"

namespace lurno {

class CarCatalogue {
public:
    static std::span<const CarData> All();
    // The car of that object name, or nullptr when there is none.
    static const CarData* Find(std::string_view name);
    // "Aventador_withDoor, Sahin_withDoor, ...": for messages that list the choices.
    static std::string NameList();
};

}  // namespace lurno
