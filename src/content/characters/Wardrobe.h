// The avatar's body and clothes as skinned meshes on his skeleton: the bare body parts that
// clothes cover ("Body_1" the torso, "Body_Arm_1", "Body_Hands_1" the palms, "Body_Hands_2"
// the fingers, "Body_Legs_1" the hips and thighs, "Body_Legs_2" the shins, "Body_Feets_1"),
// the head ("Body_Head_1", which nothing covers), and three garments in each of the ten
// clothing categories plus a fourth, empty child that wears nothing.
//
// Built under the child "Male" of the avatar's root, which holds one child per category (its
// items named category + "_" + n) and "Body"; every item is a SkinnedMeshRenderer weighted to
// the bones Avatar::Build made, with a cloth texture of its own. The meshes and textures are
// made once and shared by every avatar.
#pragma once

#include <string_view>

namespace lurno {

class GameObject;

class Wardrobe {
public:
    static constexpr std::string_view kBodyHead = "Body_Head_1";
    // Items per category, the empty one included.
    static constexpr int kItemsPerCategory = 4;

    // Builds "Male" under `root`, whose bones stand at rest, and returns it.
    static GameObject& Build(GameObject& root);
    // Registers the merged avatar's material, "_matMale", unless it is registered already.
    static void RegisterMaterial();
};

}  // namespace lurno
