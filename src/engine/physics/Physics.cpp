#include "engine/physics/Physics.h"

namespace lurno {

bool Physics::Raycast(const glm::vec3&, const glm::vec3&, RaycastHit&, float, uint32_t,
                      QueryTriggerInteraction, const Rigidbody*) {
    return false;
}
int Physics::RaycastAll(const glm::vec3&, const glm::vec3&, std::vector<RaycastHit>& hits, float,
                        uint32_t, QueryTriggerInteraction, const Rigidbody*) {
    hits.clear();
    return 0;
}
bool Physics::SphereCast(const glm::vec3&, float, const glm::vec3&, RaycastHit&, float, uint32_t,
                         QueryTriggerInteraction, const Rigidbody*) {
    return false;
}
int Physics::OverlapSphere(const glm::vec3&, float, std::vector<Collider*>& out, uint32_t,
                           QueryTriggerInteraction, const Rigidbody*) {
    out.clear();
    return 0;
}
int Physics::OverlapBox(const glm::vec3&, const glm::vec3&, const glm::quat&,
                        std::vector<Collider*>& out, uint32_t, QueryTriggerInteraction,
                        const Rigidbody*) {
    out.clear();
    return 0;
}
int Physics::OverlapCapsule(const glm::vec3&, const glm::vec3&, float, std::vector<Collider*>& out,
                            uint32_t, QueryTriggerInteraction, const Rigidbody*) {
    out.clear();
    return 0;
}
glm::vec3 Physics::gravity() {
    return glm::vec3(0.0f);
}
void Physics::SetGravity(const glm::vec3&) {}
void Physics::IgnoreLayerCollision(int, int, bool) {}
bool Physics::GetIgnoreLayerCollision(int, int) {
    return false;
}

}  // namespace lurno
