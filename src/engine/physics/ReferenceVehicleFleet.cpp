/*
 * Builds a self-contained Bullet world with a tiled ground mesh and a row of identical
 * raycast-vehicle cars, then advances it one step per call. The constructor does all the building:
 * mesh, ground shape and body, then for each car a chassis body and a four-wheeled vehicle
 * registered as a world action. SetInput just stores the clamped input; Step copies it to the
 * wheels before simulating, so a change takes effect from the next step. The getters read the
 * bodies and vehicles, indexed in creation order.
 */
#include "engine/physics/ReferenceVehicleFleet.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BulletConvert.h"

namespace lurno {

namespace {

constexpr float kCarMass = 1500.0f;
constexpr float kWheelRadius = 0.35f;
constexpr float kRestLength = 0.3f;
constexpr float kMaxEngineForce = 6000.0f;
constexpr float kMaxSteer = 0.5f;  // rad
constexpr float kSpacing = 5.0f;
// The ground is built like the benchmark's test ground under our own cars: a static mesh of
// square tiles, so both kinds of car pay for the same ray and contact queries.
constexpr float kTile = 100.0f;
constexpr float kGroundLength = 20000.0f;
constexpr float kGroundMargin = 100.0f;

// Tiles `across` by `along`, two triangles each, top at y = 0, centred on (centreX, 0, 0).
void BuildTiles(btTriangleMesh& mesh, int across, int along, float centreX) {
    auto corner = [&](int i, int j) {
        return btVector3(
            centreX + (static_cast<float>(i) - 0.5f * static_cast<float>(across)) * kTile, 0.0f,
            (static_cast<float>(j) - 0.5f * static_cast<float>(along)) * kTile);
    };
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < along; ++j) {
            // Both triangles are wound so that their normals point up (+Y); keep the corner order
            // the same in the two calls.
            mesh.addTriangle(corner(i, j), corner(i, j + 1), corner(i + 1, j + 1));
            mesh.addTriangle(corner(i, j), corner(i + 1, j + 1), corner(i + 1, j));
        }
    }
}

}  // namespace

// Bullet keeps raw pointers, so member order matters: members die in reverse, vehicles before the
// raycaster and bodies they use, and bodies before their shapes.
struct ReferenceVehicleFleet::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btTriangleMesh groundMesh;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    // The library's vehicle raycaster only sees rigid bodies, so the ground is a fixed one.
    std::unique_ptr<btRigidBody> ground;
    // Half extents: the chassis box is 1.8 m wide, 0.5 m high and 4.2 m long.
    btBoxShape chassisShape{btVector3(0.9f, 0.25f, 2.1f)};
    btCompoundShape chassisCompound;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    float throttle = 1.0f;
    float steer = 0.0f;

    // The world outlives the bodies during member destruction and would still point at them, so
    // everything is unregistered here first.
    ~Impl() {
        for (auto& vehicle : vehicles) {
            world.removeAction(vehicle.get());
        }
        for (auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
        world.removeRigidBody(ground.get());
    }
};

ReferenceVehicleFleet::ReferenceVehicleFleet(int carCount) : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.world.setGravity(btVector3(0, -9.81f, 0));
    const float width = kSpacing * static_cast<float>(carCount) + kGroundMargin;
    // Ten cars need 5 * 10 + 100 = 150 m, rounded up to two tiles, centred on the row's middle at
    // x = 22.5. The two max calls keep one tile centred on x = 0 when there are no cars.
    BuildTiles(impl.groundMesh, std::max(1, static_cast<int>(std::ceil(width / kTile))),
               static_cast<int>(std::ceil(kGroundLength / kTile)),
               0.5f * kSpacing * static_cast<float>(std::max(carCount - 1, 0)));
    // The shape builds its bounding volume tree from the mesh here, so all tiles must already be
    // in it.
    impl.groundShape = std::make_unique<btBvhTriangleMeshShape>(&impl.groundMesh, true);
    impl.ground = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, impl.groundShape.get()));
    impl.world.addRigidBody(impl.ground.get());
    impl.chassisCompound.addChildShape(btTransform::getIdentity(), &impl.chassisShape);
    impl.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&impl.world);
    // The library's stiffness and damping are per unit of chassis mass.
    impl.tuning.m_suspensionStiffness = 25.0f;
    impl.tuning.m_suspensionCompression = 4.0f;
    impl.tuning.m_suspensionDamping = 5.0f;
    // In centimetres, so 0.3 m becomes 30. With stiffness 25, four wheels carry the car at about
    // 9.81 / (4 * 25) = 0.098 m of compression.
    impl.tuning.m_maxSuspensionTravelCm = kRestLength * 100.0f;
    impl.tuning.m_frictionSlip = 1.2f;
    impl.tuning.m_maxSuspensionForce = 20000.0f;

    btVector3 inertia;
    impl.chassisCompound.calculateLocalInertia(kCarMass, inertia);
    for (int i = 0; i < carCount; ++i) {
        const btTransform start(btQuaternion::getIdentity(),
                                btVector3(static_cast<float>(i) * kSpacing, 0.8f, 0));
        btRigidBody::btRigidBodyConstructionInfo info(kCarMass, nullptr, &impl.chassisCompound,
                                                      inertia);
        // With no motion state, the body takes its start pose from here. At height 0.8 the
        // extended wheels end 0.8 - 0.1 - 0.3 - 0.35 = 0.05 m above the ground, so the car first
        // drops a little.
        info.m_startWorldTransform = start;
        auto body = std::make_unique<btRigidBody>(info);
        // A sleeping body would stop being simulated; this keeps every car active even when it
        // stands still.
        body->setActivationState(DISABLE_DEACTIVATION);
        // Out of the wheel rays' filter: they start inside the chassis, and our own wheels
        // skip their body too, so neither side pays for testing it. Cars never touch here.
        impl.world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::DefaultFilter);
        auto vehicle =
            std::make_unique<btRaycastVehicle>(impl.tuning, body.get(), impl.raycaster.get());
        // Axis indices for right, up and forward: X, Y and Z.
        vehicle->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0);
        const btVector3 axle(-1, 0, 0);
        // Wheels 0 and 1 are the front pair, 2 and 3 the rear; Step relies on this numbering.
        for (int w = 0; w < 4; ++w) {
            const bool front = w < 2;
            const float x = (w % 2 == 0) ? -0.8f : 0.8f;
            const btVector3 point(x, -0.1f, front ? 1.4f : -1.4f);
            // The reference points into the vehicle's wheel array, which the next addWheel may
            // reallocate, so don't keep it.
            btWheelInfo& wheel =
                vehicle->addWheel(point, down, axle, kRestLength, kWheelRadius, impl.tuning, front);
            wheel.m_rollInfluence = 0.1f;
        }
        impl.world.addAction(vehicle.get());
        impl.bodies.push_back(std::move(body));
        impl.vehicles.push_back(std::move(vehicle));
    }
}

ReferenceVehicleFleet::~ReferenceVehicleFleet() = default;

void ReferenceVehicleFleet::SetInput(float throttle, float steer) {
    impl_->throttle = std::clamp(throttle, -1.0f, 1.0f);
    impl_->steer = std::clamp(steer, -1.0f, 1.0f);
}

void ReferenceVehicleFleet::Step(float seconds) {
    Impl& impl = *impl_;
    for (auto& vehicle : impl.vehicles) {
        for (int w = 0; w < 4; ++w) {
            const bool front = w < 2;
            // Rear-wheel drive: the total force is split over two wheels, so throttle 0.5 gives
            // 1500 N each.
            vehicle->applyEngineForce(front ? 0.0f : impl.throttle * kMaxEngineForce * 0.5f, w);
            vehicle->setSteeringValue(front ? impl.steer * kMaxSteer : 0.0f, w);
        }
    }
    // Zero substeps makes Bullet take a single step of exactly this length, with no leftover time
    // carried over or poses interpolated.
    impl.world.stepSimulation(seconds, 0, seconds);
}

int ReferenceVehicleFleet::carCount() const {
    return static_cast<int>(impl_->vehicles.size());
}

glm::vec3 ReferenceVehicleFleet::CarPosition(int index) const {
    // An index out of range, negative ones included, throws std::out_of_range.
    return ToGlm(impl_->bodies.at(index)->getWorldTransform().getOrigin());
}

float ReferenceVehicleFleet::CarForwardSpeed(int index) const {
    // Bullet's figure is the length of the whole velocity, negative when it points against the
    // forward axis, and is refreshed during a step. For example, 36 km/h returns 10.
    return impl_->vehicles.at(index)->getCurrentSpeedKmHour() / 3.6f;
}

}  // namespace lurno
