// The kinds of prop a parking course is built from. Each kind has a group in the prop pool,
// found by the group's object name, and a list of poses in every course, found by the list
// name (the name course files use). The two names differ for some kinds ("box 1" holds the
// poses listed as box1) and are kept as the scenes and files write them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lurno {

struct ParkPropKind {
    std::string_view group;  // object name of the pool group
    std::string_view list;   // name of the course's pose list
};

class ParkPropKinds {
public:
    static constexpr size_t kCount = 39;
    static constexpr std::array<ParkPropKind, kCount> kAll{{
        {"RoadCone_A", "RoadCone_A"},
        {"RoadCone_B", "RoadCone_B"},
        {"RoadCone_D", "RoadCone_D"},
        {"RoadCone_E", "RoadCone_E"},
        {"Ramp10", "Ramp"},
        {"box 1", "box1"},
        {"box 2", "box2"},
        {"bag_3", "bag_3"},
        {"bag_4", "bag_4"},
        {"AnimProp1", "AnimProp1"},
        {"AnimProp2", "AnimProp2"},
        {"AnimProp3", "AnimProp3"},
        {"barrel 1", "barrel1"},
        {"barrel 4", "barrel4"},
        {"containe 2", "containe2"},
        {"container 1", "container1"},
        {"wall_1", "wall_1"},
        {"wall_2", "wall_2"},
        {"wall_3", "wall_3"},
        {"wall_4", "wall_4"},
        {"wall_5", "wall_5"},
        {"wall_6", "wall_6"},
        {"wooden_platform_2", "wooden_platform_2"},
        {"RoadBlock_A", "RoadBlock_A"},
        {"RoadBlock_B", "RoadBlock_B"},
        {"RoadBlock_C", "RoadBlock_C"},
        {"RoadBlock_D", "RoadBlock_D"},
        {"RampBox.004", "RampBox004"},
        {"RampBox.005", "RampBox005"},
        {"RampBox.006", "RampBox006"},
        {"RampBox.007", "RampBox007"},
        {"RampBox_CloseLong", "RampBox_CloseLong"},
        {"RampBox_CloseSmall", "RampBox_CloseSmall"},
        {"RampBox_OpenLong", "RampBox_OpenLong"},
        {"RampBox_OpenSmall", "RampBox_OpenSmall"},
        {"RampRoad_Thick", "RampRoad_Thick"},
        {"RampRoad_Thin", "RampRoad_Thin"},
        {"WaterTank", "WaterTank"},
        {"concrete_oval", "Concrete_Oval"},
    }};

    // The index of the kind whose pool group has that object name; nothing for other names.
    static constexpr std::optional<size_t> ByGroup(std::string_view group) {
        for (size_t i = 0; i < kCount; ++i) {
            if (kAll[i].group == group) {
                return i;
            }
        }
        return std::nullopt;
    }
    static constexpr std::optional<size_t> ByList(std::string_view list) {
        for (size_t i = 0; i < kCount; ++i) {
            if (kAll[i].list == list) {
                return i;
            }
        }
        return std::nullopt;
    }
};

}  // namespace lurno
