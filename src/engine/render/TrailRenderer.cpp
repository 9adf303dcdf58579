/*
 * Ages and extends a trail: each late update hands the game time to Record(), which drops expired
 * points before it looks at the object's position.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace lurno {

void TrailRenderer::Record(float now) {
    const size_t limit = static_cast<size_t>(std::max(maxPoints, 2));
    if (points_.capacity() < limit) {
        points_.reserve(limit);
    }
    // Runs before the emitting test, so a trail that has stopped emitting still fades away.
    std::erase_if(points_, [&](const TrailPoint& p) { return now - p.born >= time; });
    if (!emitting) {
        return;
    }
    const glm::vec3 here = transform().position();
    if (!points_.empty() && glm::distance(points_.back().position, here) < minVertexDistance) {
        // The head of the ribbon follows the object between recorded points.
        if (points_.size() >= 2) {
            points_.back().position = here;
        }
        return;
    }
    if (points_.size() >= limit) {
        // The oldest point gives way, which keeps the list in order of age.
        points_.erase(points_.begin());
    }
    points_.push_back({here, now});
}

void TrailRenderer::LateUpdate() {
    Record(Time::time());
}

}  // namespace lurno
