// Names and rest placement of the avatar's bones, shared by the builder and the clips.
// Paths are below the avatar's root object; the root's position is at the feet.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

namespace lurno {

struct AvatarBones {
    struct Side {
        std::string_view thigh;
        std::string_view shin;
        std::string_view foot;
        std::string_view upperArm;
        std::string_view forearm;
        std::string_view hand;
        float sign;  // -1 left (towards -x), +1 right
    };

    static constexpr std::string_view kHips = "Hips";
    static constexpr std::string_view kSpine = "Hips/Spine";
    static constexpr std::string_view kChest = "Hips/Spine/Chest";
    static constexpr std::string_view kNeck = "Hips/Spine/Chest/Neck";
    static constexpr std::string_view kHead = "Hips/Spine/Chest/Neck/Head";
    static constexpr Side kLeft{"Hips/UpperLeg.L",
                                "Hips/UpperLeg.L/LowerLeg.L",
                                "Hips/UpperLeg.L/LowerLeg.L/Foot.L",
                                "Hips/Spine/Chest/UpperArm.L",
                                "Hips/Spine/Chest/UpperArm.L/LowerArm.L",
                                "Hips/Spine/Chest/UpperArm.L/LowerArm.L/Hand.L",
                                -1.0f};
    static constexpr Side kRight{"Hips/UpperLeg.R",
                                 "Hips/UpperLeg.R/LowerLeg.R",
                                 "Hips/UpperLeg.R/LowerLeg.R/Foot.R",
                                 "Hips/Spine/Chest/UpperArm.R",
                                 "Hips/Spine/Chest/UpperArm.R/LowerArm.R",
                                 "Hips/Spine/Chest/UpperArm.R/LowerArm.R/Hand.R",
                                 1.0f};

    // Rest offsets of each bone from its parent, metres.
    static constexpr glm::vec3 kHipsRest{0.0f, 0.95f, 0.0f};
    // Seated, the hips are this far above the root (the seat anchor in a car).
    static constexpr float kSeatedHipsHeight = 0.3f;
    // The fingers and the thumb of each hand, one piece each, below the hand.
    static constexpr std::string_view kFingers = "Fingers";
    static constexpr std::string_view kThumb = "Thumb";
    static constexpr glm::vec3 kSpineRest{0.0f, 0.1f, 0.0f};
    static constexpr glm::vec3 kChestRest{0.0f, 0.23f, 0.0f};
    static constexpr glm::vec3 kNeckRest{0.0f, 0.19f, 0.0f};
    static constexpr glm::vec3 kHeadRest{0.0f, 0.088f, 0.0f};
    static constexpr float kShoulderX = 0.19f;
    static constexpr float kShoulderY = 0.17f;
    static constexpr float kHipX = 0.095f;
    static constexpr float kHipY = -0.04f;
    static constexpr float kUpperArm = 0.28f;
    static constexpr float kForearm = 0.25f;
    static constexpr float kThigh = 0.44f;
    static constexpr float kShin = 0.41f;
};

}  // namespace lurno
