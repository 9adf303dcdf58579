#include "game/modes/WaterSurface.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Time.h"

namespace lurno {

void WaterSurface::Start() {
    auto* filter = gameObject().GetComponent<MeshFilter>();
    Mesh* mesh = filter != nullptr ? filter->EditableMesh() : nullptr;
    if (mesh == nullptr) {
        return;
    }
    filter_ = filter;
    rest_ = mesh->vertices;
    mesh->isDynamic = true;
    if (mesh->normals.size() != mesh->vertices.size()) {
        mesh->normals.assign(mesh->vertices.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    }
}

void WaterSurface::Update() {
    MeshFilter* filter = filter_.Get();
    Mesh* mesh = filter != nullptr ? filter->EditableMesh() : nullptr;
    if (mesh == nullptr || mesh->vertices.size() != rest_.size() || wavelength <= 0.0f) {
        return;
    }
    const float k = 2.0f * std::numbers::pi_v<float> / wavelength;
    const float phase = k * waveSpeed * Time::time();
    // Two trains of waves at an angle, the second shorter and weaker: no pattern repeats soon.
    const glm::vec2 a = glm::normalize(glm::vec2(1.0f, 0.3f)) * k;
    const glm::vec2 b = glm::normalize(glm::vec2(-0.4f, 1.0f)) * (k * 1.7f);
    for (size_t i = 0; i < rest_.size(); ++i) {
        const glm::vec2 p{rest_[i].x, rest_[i].z};
        const float sa = glm::dot(a, p) - phase;
        const float sb = glm::dot(b, p) - 1.3f * phase;
        const float hb = 0.45f * amplitude;
        // Crests rise from the flat surface, never below it: shallow water over level land
        // would otherwise dip under the land it lies on.
        mesh->vertices[i].y = rest_[i].y + amplitude * (0.5f + 0.5f * std::sin(sa)) +
                              hb * (0.5f + 0.5f * std::sin(sb));
        const glm::vec2 slope =
            a * (0.5f * amplitude * std::cos(sa)) + b * (0.5f * hb * std::cos(sb));
        mesh->normals[i] = glm::normalize(glm::vec3(-slope.x, 1.0f, -slope.y));
    }
    mesh->MarkChanged();
}

}  // namespace lurno
