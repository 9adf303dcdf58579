/*
 * When the component wakes with automatic set, the code boxes in the car's meshes and overwrites
 * distance and height with values scaled from that box. SetCameraSettings only copies the two
 * numbers, so a camera that asks before the component is awake gets the scene's values.
 */
#include "game/camera/CarCameraConfig.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CarCamera.h"

namespace lurno {

void CarCameraConfig::Awake() {
    if (automatic) {
        Measure();
    }
}

void CarCameraConfig::Measure() {
    // Measured unrotated, so a car parked at an angle frames like one parked straight.
    const glm::quat rotation = transform().rotation();
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Starts inside out, so the first point sets both ends; low.x stays above high.x only if no
    // mesh was measured.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    std::vector<MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (const MeshRenderer* renderer : renderers) {
        const MeshFilter* filter = renderer->gameObject().GetComponent<MeshFilter>();
        if (filter == nullptr || filter->sharedMesh() == nullptr) {
            continue;
        }
        const Bounds& local = filter->sharedMesh()->bounds();
        const Transform& at = renderer->transform();
        // The three bits of corner pick the signs: 5 gives (+, -, +). All eight are needed because
        // a turned child can put any corner outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 point = at.TransformPoint(local.center + local.extents * sign);
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    // Comes before the early return, so the car gets its heading back in either case.
    transform().SetRotation(rotation);
    if (low.x > high.x) {
        return;  // nothing drawn: keep the scene's values
    }
    const glm::vec3 extents = (high - low) * 0.5f;
    // Half extents of 0.9, 0.7 and 2.2 m give 2.2, hence a distance of 2.64 m and a height of 1.1
    // m.
    const float largest = std::max({extents.x, extents.y, extents.z});
    distance = largest * 1.2f;
    height = largest * 0.5f;
}

void CarCameraConfig::SetCameraSettings(CarCamera& camera) const {
    camera.TPSDistance = distance;
    camera.TPSHeight = height;
}

}  // namespace lurno
