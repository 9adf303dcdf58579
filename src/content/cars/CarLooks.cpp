#include "content/cars/CarLooks.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"

namespace lurno {

namespace {

// clang-format off
const std::array<std::pair<std::string_view, CarLook>, 15> kLooks{{
    {"Aventador_withDoor",        {BodyLook::Wedge,     {0.95f, 0.42f, 0.03f}, 5, 12, true}},
    {"Sahin_withDoor",            {BodyLook::Saloon,    {0.86f, 0.82f, 0.68f}, 4, 4, false}},
    {"Passat_withDoor",           {BodyLook::Saloon,    {0.42f, 0.44f, 0.47f}, 5, 4, false}},
    {"Camaro_withDoor",           {BodyLook::Coupe,     {0.95f, 0.74f, 0.06f}, 5, 8, true}},
    {"M3-E46_withDoor",           {BodyLook::Saloon,    {0.62f, 0.64f, 0.66f}, 6, 6, false}},
    {"Land-Cruiser-200_withDoor", {BodyLook::OffRoader, {0.55f, 0.52f, 0.46f}, 6, 8, true}},
    {"Skyline_withDoor",          {BodyLook::Coupe,     {0.05f, 0.22f, 0.62f}, 6, 6, false}},
    {"Scirocco_withDoor",         {BodyLook::Coupe,     {0.22f, 0.52f, 0.18f}, 5, 4, false}},
    {"GranTurismo_withDoor",      {BodyLook::Coupe,     {0.45f, 0.03f, 0.04f}, 7, 8, true}},
    {"Veyron_withDoor",           {BodyLook::Wedge,     {0.05f, 0.09f, 0.28f}, 8, 16, true}},
    {"Mustang-GT_withDoor",       {BodyLook::Coupe,     {0.76f, 0.04f, 0.05f}, 5, 8, true}},
    {"S600_withDoor",             {BodyLook::Saloon,    {0.03f, 0.03f, 0.035f}, 7, 12, true}},
    {"Chiron_withDoor",           {BodyLook::Wedge,     {0.18f, 0.42f, 0.85f}, 8, 16, true}},
    {"Megane-RS_withDoor",        {BodyLook::Hatchback, {0.78f, 0.84f, 0.1f}, 5, 4, false}},
    {"i8_withDoor",               {BodyLook::Wedge,     {0.93f, 0.93f, 0.93f}, 5, 3, false}},
}};
// clang-format on

const CarLook kFallback{BodyLook::Saloon, {0.5f, 0.5f, 0.5f}, 5, 4, false};

}  // namespace

const CarLook& CarLooks::Of(const CarData& car) {
    for (const auto& [name, look] : kLooks) {
        if (name == car.name) {
            return look;
        }
    }
    Log::Warning("CarLooks: no look for \"{}\", it is drawn as a grey saloon", car.name);
    return kFallback;
}

}  // namespace lurno
