/*
 * Keeps one Box2D body per collider that joined and turns new overlaps into OnTriggerEnter2D
 * calls. A frame first drops bodies whose collider is gone, then copies object positions onto the
 * remaining bodies and steps Box2D. During the step the contact listener only queues pairs;
 * receivers hear of them once the step has returned. Colliders are held through handles, so an
 * entry or a queued pair can be checked for a vanished collider before use.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"

namespace lurno {

struct PhysicsWorld2D::World : public b2ContactListener {
    struct Entry {
        Handle<Collider2D> collider;
        b2Body* body = nullptr;
    };

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<Entry> entries;
    // Pairs queued by BeginContact during a step and emptied by LateUpdate right after it.
    std::vector<std::pair<Handle<Collider2D>, Handle<Collider2D>>> began;

    World() { world.SetContactListener(this); }

    static Collider2D* Owner(b2Fixture* fixture) {
        return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    }

    // Box2D is locked while it steps, so bodies can't be created or destroyed in here; queueing
    // the pair lets receivers do both later.
    void BeginContact(b2Contact* contact) override {
        began.emplace_back(Owner(contact->GetFixtureA()), Owner(contact->GetFixtureB()));
    }
};

PhysicsWorld2D::PhysicsWorld2D() : world_(std::make_unique<World>()) {}

// A copy is a new, empty world: bodies belong to the colliders that join it.
PhysicsWorld2D::PhysicsWorld2D(const PhysicsWorld2D& other)
    : Component(other), world_(std::make_unique<World>()) {}

PhysicsWorld2D::~PhysicsWorld2D() = default;

// Shape, size and the moving flag are read only here, so a change made while the collider is
// enabled shows up after it is added again.
void PhysicsWorld2D::Add(Collider2D& collider) {
    // Dropping an earlier body first keeps one entry per collider, even when it is added twice.
    Remove(collider);
    b2BodyDef definition;
    // Box2D only tests pairs where one body is dynamic; nothing here feels a force.
    definition.type = collider.moving ? b2_dynamicBody : b2_staticBody;
    const glm::vec3 position = collider.transform().position();
    definition.position.Set(position.x, position.y);
    definition.gravityScale = 0.0f;
    b2Body* body = world_->world.CreateBody(&definition);
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fixture;
    if (collider.shape == Collider2D::Shape::Circle) {
        // The floor keeps a zero or negative radius from giving Box2D a degenerate shape.
        circle.m_radius = std::max(collider.radius, b2_linearSlop);
        fixture.shape = &circle;
    } else {
        // SetAsBox takes half extents: a size of 1 by 1 passes 0.5 and 0.5.
        box.SetAsBox(std::max(collider.size.x * 0.5f, b2_linearSlop),
                     std::max(collider.size.y * 0.5f, b2_linearSlop));
        fixture.shape = &box;
    }
    fixture.isSensor = true;
    fixture.density = 1.0f;
    // Owner casts this raw pointer back. LateUpdate destroys the bodies of vanished colliders
    // before it steps, so new contacts come from bodies whose collider was still there.
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    body->CreateFixture(&fixture);
    world_->entries.push_back({&collider, body});
}

void PhysicsWorld2D::Remove(Collider2D& collider) {
    auto& entries = world_->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->collider.Get() == &collider) {
            world_->world.DestroyBody(it->body);
            entries.erase(it);
            return;
        }
    }
}

// Includes the body of a destroyed collider until the next LateUpdate sweeps it out.
int PhysicsWorld2D::bodyCount() const {
    return world_->world.GetBodyCount();
}

void PhysicsWorld2D::LateUpdate() {
    auto& entries = world_->entries;
    // A collider destroyed without being disabled first leaves its body behind.
    std::erase_if(entries, [this](const World::Entry& entry) {
        if (!entry.collider) {
            world_->world.DestroyBody(entry.body);
            return true;
        }
        return false;
    });
    for (const World::Entry& entry : entries) {
        const glm::vec3 position = entry.collider->transform().position();
        entry.body->SetTransform(b2Vec2(position.x, position.y), 0.0f);
        // SetTransform doesn't wake a sleeping body, and Box2D skips contacts in which no dynamic
        // body is awake, so overlaps would be missed without this.
        entry.body->SetAwake(true);
    }
    const float step = std::max(Time::deltaTime(), 1e-4f);
    world_->world.Step(step, 1, 1);
    // Taking the list out leaves the member empty for the next step, so a pair is reported once
    // per begun contact.
    auto began = std::move(world_->began);
    world_->began.clear();
    for (auto& [a, b] : began) {
        for (int side = 0; side < 2; ++side) {
            // Handles are resolved anew for each side, because a receiver called for the first
            // side may have destroyed or disabled either collider.
            Collider2D* self = side == 0 ? a.Get() : b.Get();
            Collider2D* other = side == 0 ? b.Get() : a.Get();
            if (self == nullptr || other == nullptr || !self->isActiveAndEnabled() ||
                !other->isActiveAndEnabled()) {
                continue;
            }
            std::vector<TriggerReceiver2D*> receivers;
            for (const auto& component : self->gameObject().components()) {
                if (auto* receiver = dynamic_cast<TriggerReceiver2D*>(component.get())) {
                    receivers.push_back(receiver);
                }
            }
            for (TriggerReceiver2D* receiver : receivers) {
                receiver->OnTriggerEnter2D(*other);
            }
        }
    }
}

void PhysicsWorld2D::OnDestroy() {
    for (const World::Entry& entry : world_->entries) {
        world_->world.DestroyBody(entry.body);
    }
    // With the entries gone, a later Remove finds nothing and can't destroy a body twice.
    world_->entries.clear();
}

}  // namespace lurno
