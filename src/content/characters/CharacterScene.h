// The character scene ("Characters"): the man on a lit turntable in a dark studio, turned by a
// finger, with one button per clothing category down the left (each puts on the category's
// next item), the arrows "ItemLeft" / "ItemRight" under the model for the chosen category, the
// confirm button "BuyButton" ("Free" the first time, "350" gold after) with its "YesNoPanel"
// ("Yes", "No"), and "Back" to the garage when the garage menu sent the player here.
#pragma once

namespace lurno {

class SceneBuilder;

class CharacterScene {
public:
    static void Build(SceneBuilder& builder);
};

}  // namespace lurno
