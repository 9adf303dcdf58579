// The game states a script can read by a stable name (expect-state NAME VALUE, print-state
// NAME), one row each: what the player could tell by looking, written as a short word. Later
// parts of the game add their rows to the table in ScriptStates.cpp.
//
//   in-vehicle     true while the avatar sits in a car or on a bike, else false
//   vehicle        car, bike, or none when on foot
//   button-usable  true unless an entry or exit is playing (what the game modes read)
//   outfit         the stored outfit, "Beards=1,Bottoms=2,..." in the categories' order
//   shown-items    the items and body parts the scene's dressed model shows (once merged: those
//                  merged), sorted, joined by commas; "none" without a model
//   avatar-meshes  how many meshes that model draws: 1 once merged
//   bike           the motorbike standing in the map (Bike1, Bike2, Bike3), none without one
//   bike-travel    whole metres that motorbike is from where it was placed, along the ground
//   ragdoll        true while the rider is thrown off his bike
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace lurno {

struct ScriptState {
    std::string_view name;
    std::string_view values;  // the values it takes, for messages: "true|false"
    std::function<std::string()> read;
};

class ScriptStates {
public:
    static std::span<const ScriptState> All();
    // The row of that name, or null.
    static const ScriptState* Find(std::string_view name);
};

}  // namespace lurno
