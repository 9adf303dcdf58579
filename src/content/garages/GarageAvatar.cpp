#include "content/garages/GarageAvatar.h"

#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace lurno {
namespace {

// Moves the stand-in across the floor with the movement axes while it is the player.
class StandInWalker : public Component {
    LURNO_COMPONENT(StandInWalker)
protected:
    void FixedUpdate() override {
        if (!gameObject().CompareTag("Player")) {
            return;
        }
        const glm::vec3 move{Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical")};
        if (move == glm::vec3(0.0f)) {
            return;
        }
        Rigidbody* body = gameObject().GetComponent<Rigidbody>();
        const glm::vec3 step = move * GarageAvatar::kWalkSpeed * Time::fixedDeltaTime();
        if (body != nullptr) {
            body->MovePosition(body->position() + step);
        }
    }
};

void AddPart(GameObject& parent, const char* name, MeshRef mesh, glm::vec3 position,
             glm::vec4 colour) {
    GameObject& part = parent.CreateChild(name);
    part.transform().SetLocalPosition(position);
    part.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    part.AddComponent<MeshRenderer>().materials = {MakeMaterial(colour, 0.0f, 0.3f)};
}

}  // namespace

GarageAvatar::Parts GarageAvatar::Add(Scene& scene, GameObject& canvas, glm::vec3 position,
                                      float yawDegrees) {
    GameObject& avatar = scene.CreateObject("MainMale_Free");
    avatar.SetTag("");
    avatar.transform().SetPosition(position);
    avatar.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
    Rigidbody& body = avatar.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    CapsuleCollider& capsule = avatar.AddComponent<CapsuleCollider>();
    capsule.radius = kCapsuleRadius;
    capsule.height = kCapsuleHeight;
    capsule.center = {0.0f, kCapsuleHeight * 0.5f, 0.0f};
    avatar.AddComponent<StandInWalker>();
    const glm::vec4 jacket{0.16f, 0.3f, 0.55f, 1.0f};
    AddPart(avatar, "Legs", Shapes::Box({0.34f, 0.85f, 0.22f}), {0.0f, 0.43f, 0.0f},
            {0.15f, 0.15f, 0.18f, 1.0f});
    AddPart(avatar, "Torso", Shapes::Box({0.46f, 0.62f, 0.26f}), {0.0f, 1.17f, 0.0f}, jacket);
    AddPart(avatar, "Head", Shapes::Sphere(0.13f), {0.0f, 1.64f, 0.0f},
            {0.86f, 0.68f, 0.55f, 1.0f});

    GameObject& controls = canvas.CreateChild("HumanControllers");
    UiBuilder::Fill(controls);
    Image& stick =
        UiBuilder::Icon(controls, "Joystick", "Disc", {1.0f, 1.0f, 1.0f, 0.18f}, {180.0f, 180.0f});
    UiBuilder::Place(stick.gameObject(), {0.0f, 0.0f}, {150.0f, 150.0f}, {180.0f, 180.0f});
    Image& knob = UiBuilder::Icon(stick.gameObject(), "Knob", "Disc", {1.0f, 1.0f, 1.0f, 0.5f},
                                  {70.0f, 70.0f});
    UiBuilder::Place(knob.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f});
    const glm::vec2 jumpSize{120.0f, 120.0f};
    // The stand-in stays on the floor; the garage menu counts the jump.
    Button& jump = UiBuilder::MakeButton(
        controls, "Jump", "Jump", [] {}, jumpSize);
    UiBuilder::Place(jump.gameObject(), {1.0f, 0.0f}, {-130.0f, 130.0f}, jumpSize);
    return {avatar, controls};
}

}  // namespace lurno
