#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

namespace lurno {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

// The point of the box nearest to the segment a-b and the segment's point nearest to it, both
// in the box's frame (centre at the origin, `half` its half size). A few alternations settle
// for a convex box.
void NearestOnBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& half,
                  glm::vec3& onSegment, glm::vec3& onBox) {
    const glm::vec3 axis = b - a;
    const float length2 = glm::dot(axis, axis);
    float t = 0.5f;
    for (int i = 0; i < 4; ++i) {
        onSegment = a + axis * t;
        onBox = glm::clamp(onSegment, -half, half);
        t = length2 > kTiny ? std::clamp(glm::dot(onBox - a, axis) / length2, 0.0f, 1.0f) : 0.0f;
    }
    onSegment = a + axis * t;
    onBox = glm::clamp(onSegment, -half, half);
}

}  // namespace

float CharacterController::SegmentHalf() const {
    return std::max(0.0f, height * 0.5f - radius);
}

glm::vec3 CharacterController::Bottom(const glm::vec3& foot) const {
    return foot + center - kUp * SegmentHalf();
}

glm::vec3 CharacterController::Top(const glm::vec3& foot) const {
    return foot + center + kUp * SegmentHalf();
}

bool CharacterController::Walkable(const glm::vec3& normal) const {
    // A hair of tolerance so a slope of exactly the limit still counts as walkable.
    return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

CharacterController::Hit CharacterController::Sweep(const glm::vec3& foot,
                                                    const glm::vec3& direction, float distance,
                                                    bool wholeCapsule) const {
    Hit best;
    if (!(distance > 0.0f) || !(radius > 0.0f)) {
        return best;
    }
    const Rigidbody* ownBody = gameObject().GetComponent<Rigidbody>();
    const auto cast = [&](const glm::vec3& origin) {
        RaycastHit hit;
        if (Physics::SphereCast(origin, radius, direction, hit, distance, collisionMask,
                                QueryTriggerInteraction::Ignore, ownBody) &&
            (!best.found || hit.distance < best.distance)) {
            best = Hit{true, hit.distance, hit.normal, hit.point};
        }
    };
    if (!wholeCapsule) {
        // Moving along its own axis, only the leading end sphere can touch first.
        cast(direction.y > 0.0f ? Top(foot) : Bottom(foot));
        return best;
    }
    // Spheres no more than a radius apart cover the capsule's sides to within a few
    // centimetres, which the skin absorbs.
    const float segment = SegmentHalf() * 2.0f;
    const int spheres = std::max(1, static_cast<int>(std::ceil(segment / radius))) + 1;
    for (int i = 0; i < spheres; ++i) {
        const float along = spheres > 1 ? segment * static_cast<float>(i) / (spheres - 1) : 0.0f;
        cast(Bottom(foot) + kUp * along);
    }
    return best;
}

float CharacterController::MoveVertical(glm::vec3& foot, float amount, Hit* hit) const {
    const float length = std::abs(amount);
    if (length < kTiny) {
        return 0.0f;
    }
    const glm::vec3 direction = amount > 0.0f ? kUp : -kUp;
    const Hit found = Sweep(foot, direction, length + skinWidth, false);
    const float travel =
        found.found ? std::clamp(found.distance - skinWidth, 0.0f, length) : length;
    foot += direction * travel;
    if (hit != nullptr) {
        *hit = found;
    }
    return travel;
}

void CharacterController::Slide(glm::vec3& foot, glm::vec3 motion, unsigned& flags) const {
    const glm::vec3 wanted = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(motion);
        if (length < kTiny) {
            return;
        }
        const glm::vec3 direction = motion / length;
        const Hit hit = Sweep(foot, direction, length + skinWidth, true);
        if (!hit.found) {
            foot += motion;
            return;
        }
        const float travel = std::clamp(hit.distance - skinWidth, 0.0f, length);
        foot += direction * travel;
        const bool walkable = Walkable(hit.normal);
        flags |= walkable ? Below : Sides;
        // Walls push back only across the ground, so leaning on a steep face never lifts.
        glm::vec3 push = hit.normal;
        if (!walkable) {
            push.y = 0.0f;
            push = glm::length(push) > kTiny ? glm::normalize(push) : hit.normal;
        }
        const float gap = (hit.distance - travel) * std::max(0.0f, -glm::dot(direction, push));
        if (gap < skinWidth) {
            foot += push * (skinWidth - gap);
        }
        motion = direction * (length - travel);
        motion -= push * glm::dot(motion, push);
        if (glm::dot(motion, wanted) <= 0.0f) {
            return;
        }
    }
}

glm::vec3 CharacterController::SurfaceNormal(const Hit& hit, const glm::vec3& foot) const {
    if (Walkable(hit.normal)) {
        return hit.normal;
    }
    // The sphere meets an edge at a slant: look straight down just past the edge to tell a
    // step's top (level) from a steep face.
    glm::vec3 outward = hit.point - Bottom(foot);
    outward.y = 0.0f;
    if (glm::length(outward) > kTiny) {
        outward = glm::normalize(outward);
    }
    RaycastHit below;
    const glm::vec3 origin = hit.point + outward * 0.01f + kUp * 0.05f;
    if (Physics::Raycast(origin, -kUp, below, 0.1f, collisionMask, QueryTriggerInteraction::Ignore,
                         gameObject().GetComponent<Rigidbody>())) {
        return below.normal;
    }
    return hit.normal;
}

CharacterController::Landing CharacterController::Descend(glm::vec3& foot, float amount,
                                                          float snap) const {
    const float reach = amount + snap;
    if (reach < kTiny) {
        return {};
    }
    const Hit hit = Sweep(foot, -kUp, reach + skinWidth, false);
    if (!hit.found) {
        foot -= kUp * amount;
        return {};
    }
    const float travel = std::clamp(hit.distance - skinWidth, 0.0f, reach);
    glm::vec3 landed = foot - kUp * travel;
    const glm::vec3 normal = SurfaceNormal(hit, landed);
    if (travel > amount && !Walkable(normal)) {
        // Only walkable ground is worth snapping down to.
        foot -= kUp * amount;
        return {};
    }
    foot = landed;
    return Landing{true, Walkable(normal), normal};
}

glm::vec3 CharacterController::OutOf(const BoxCollider& box, const glm::vec3& foot) const {
    const Transform& frame = box.transform();
    const glm::vec3 a = frame.InverseTransformPoint(Bottom(foot)) - box.center;
    const glm::vec3 b = frame.InverseTransformPoint(Top(foot)) - box.center;
    const glm::vec3 half = glm::abs(box.size) * 0.5f;
    glm::vec3 onSegment;
    glm::vec3 onBox;
    NearestOnBox(a, b, half, onSegment, onBox);
    const glm::vec3 worldSegment = frame.TransformPoint(onSegment + box.center);
    const glm::vec3 worldBox = frame.TransformPoint(onBox + box.center);
    const glm::vec3 apart = worldSegment - worldBox;
    const float distance = glm::length(apart);
    const float wanted = radius + skinWidth * 0.5f;
    if (distance > 1e-4f) {
        return distance < wanted ? apart / distance * (wanted - distance) : glm::vec3(0.0f);
    }
    // The axis runs through the box: leave by its nearest face, in the box's frame.
    glm::vec3 best(0.0f);
    float shortest = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            // The capsule's extreme point along this face normal, in local units.
            const float reach =
                side > 0.0f ? std::min(a[axis], b[axis]) : std::max(a[axis], b[axis]);
            const float depth = half[axis] - side * reach;
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            const glm::vec3 worldNormal = frame.TransformDirection(normal);
            const float scale =
                glm::length(frame.TransformPoint(normal) - frame.TransformPoint(glm::vec3(0.0f)));
            const float move = depth * scale + wanted;
            if (move < shortest) {
                shortest = move;
                best = worldNormal * move;
            }
        }
    }
    return best;
}

void CharacterController::Depenetrate(glm::vec3& foot) {
    // Slightly thinner than the capsule, so resting on the ground does not count.
    const float probe = std::max(0.01f, radius - skinWidth * 0.5f);
    for (int pass = 0; pass < 3; ++pass) {
        Physics::OverlapCapsule(Bottom(foot), Top(foot), probe, overlaps_, collisionMask,
                                QueryTriggerInteraction::Ignore,
                                gameObject().GetComponent<Rigidbody>());
        glm::vec3 push(0.0f);
        for (Collider* collider : overlaps_) {
            if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
                const glm::vec3 out = OutOf(*box, foot);
                if (glm::length(out) > glm::length(push)) {
                    push = out;
                }
            }
        }
        if (glm::length(push) < kTiny) {
            return;
        }
        foot += push;
    }
}

unsigned CharacterController::Move(const glm::vec3& delta) {
    if (!IsFinite(delta)) {
        Log::Warning("CharacterController: '{}' was asked to move by ({}, {}, {}); ignored",
                     gameObject().name(), delta.x, delta.y, delta.z);
        return flags_;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("CharacterController: '{}' is switched off; it does not move",
                     gameObject().name());
        return flags_;
    }
    glm::vec3 start = transform().position();
    // Placed into a wall or a floor by game code (a teleport, a spawn): step out of it first,
    // since sweeps that start inside a shape do not see it.
    Depenetrate(start);
    const glm::vec3 across(delta.x, 0.0f, delta.z);
    const bool moving = glm::length(across) > kTiny;
    const bool wasGrounded = grounded_;
    const float fall = std::max(0.0f, -delta.y);
    const float snap = wasGrounded && delta.y <= 0.0f ? stepOffset : 0.0f;

    const auto attempt = [&](bool step, glm::vec3& foot, unsigned& flags) {
        foot = start;
        flags = None;
        const float lift = step ? MoveVertical(foot, stepOffset, nullptr) : 0.0f;
        if (delta.y > 0.0f) {
            Hit ceiling;
            if (MoveVertical(foot, delta.y, &ceiling) < delta.y - 1e-4f && ceiling.found) {
                flags |= Above;
            }
        }
        Slide(foot, across, flags);
        return Descend(foot, lift + fall, snap);
    };

    glm::vec3 foot;
    unsigned flags = None;
    const bool step = moving && wasGrounded && stepOffset > 0.0f;
    Landing landing = attempt(step, foot, flags);
    if (step && landing.hit && !landing.walkable && foot.y > start.y + 1e-4f) {
        // The step lifted us onto a face too steep to stand on: that was a slope, not a step.
        landing = attempt(false, foot, flags);
    }
    if (landing.hit) {
        flags |= Below;
    }
    grounded_ = landing.hit && landing.walkable;
    groundNormal_ = grounded_ ? landing.normal : kUp;
    flags_ = flags;
    const float seconds = Time::deltaTime();
    velocity_ = seconds > 0.0f ? (foot - start) / seconds : glm::vec3(0.0f);
    transform().SetPosition(foot);
    UpdateTriggers();
    return flags_;
}

void CharacterController::UpdateTriggers() {
    const glm::vec3 foot = transform().position();
    Physics::OverlapCapsule(Bottom(foot), Top(foot), radius, overlaps_, Physics::kAllLayers,
                            QueryTriggerInteraction::Collide,
                            gameObject().GetComponent<Rigidbody>());
    std::erase_if(overlaps_, [this](Collider* collider) {
        return !collider->isTrigger || IsWithin(collider->gameObject(), gameObject());
    });
    std::vector<Handle<Collider>> exited;
    std::erase_if(triggers_, [&](const Handle<Collider>& held) {
        Collider* collider = held.Get();
        if (collider == nullptr) {
            return true;
        }
        if (std::find(overlaps_.begin(), overlaps_.end(), collider) == overlaps_.end()) {
            exited.push_back(held);
            return true;
        }
        return false;
    });
    std::vector<Handle<Collider>> entered;
    for (Collider* collider : overlaps_) {
        if (std::find(triggers_.begin(), triggers_.end(), Handle<Collider>(collider)) ==
            triggers_.end()) {
            triggers_.emplace_back(collider);
            entered.emplace_back(collider);
        }
    }
    // Handlers may destroy things or move us again: send from copies through handles.
    GameObject& self = gameObject();
    for (const Handle<Collider>& held : exited) {
        if (Collider* collider = held.Get()) {
            PhysicsWorld::Impl::SendTrigger(self, ContactEvent::Exit, *collider);
        }
    }
    for (const Handle<Collider>& held : entered) {
        if (Collider* collider = held.Get()) {
            PhysicsWorld::Impl::SendTrigger(self, ContactEvent::Enter, *collider);
        }
    }
}

bool CharacterController::IsInTrigger(const Collider& trigger) const {
    return std::any_of(triggers_.begin(), triggers_.end(),
                       [&trigger](const Handle<Collider>& held) { return held.Get() == &trigger; });
}

void CharacterController::OnEnable() {
    // A clone of a live controller starts afresh, not inside the original's triggers.
    triggers_.clear();
    grounded_ = false;
}

void CharacterController::OnDisable() {
    // Re-enabled, the controller starts afresh: triggers it is still inside enter again.
    triggers_.clear();
    grounded_ = false;
}

}  // namespace lurno
