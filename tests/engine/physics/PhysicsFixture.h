// Shared fixture of the physics tests: a Runtime stepping at 50 Hz (one fixed step per frame),
// a PhysicsWorld, an empty loaded scene, and builders for the small scenes the tests need.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineClassState.h"
#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace lurno::test {

// Records the physics hooks of its object.
class ContactRecorder : public Component {
    LURNO_COMPONENT(ContactRecorder)
public:
    // Holds copies of the name and the contact points, so an entry can still be read after the
    // other object is gone.
    struct Entry {
        std::string event;
        std::string other;
        std::vector<ContactPoint> contacts;
        glm::vec3 relativeVelocity{0.0f};
    };
    std::vector<Entry> entries;
    // Optional hook that runs after the entry is stored. It may destroy or disable objects,
    // including the recorder's own.
    std::function<void(const std::string& event)> onEvent;

    // Counts each recorded call, so a Stay lasting ten steps counts ten times.
    int Count(const std::string& event) const {
        int count = 0;
        for (const Entry& entry : entries) {
            count += entry.event == event ? 1 : 0;
        }
        return count;
    }

protected:
    void OnTriggerEnter(Collider& other) override { Trigger("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Trigger("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Trigger("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Contact("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Contact("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Contact("CollisionExit", c); }

private:
    void Trigger(const std::string& event, Collider& other);
    void Contact(const std::string& event, const Collision& collision);
};

// Test files alias this class, and the alias becomes the suite name in the test report. SetUp()
// resets the shared engine state before Start() builds on it.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        EngineClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        Start();
    }

    // A fresh runtime, world and empty scene.
    void Start() {
        // The old pair must be gone before the new one is built. Assigning over a live world would
        // construct the new one first and then end the older one beneath it, which stops the
        // program. On the first call both pointers are empty and the resets do nothing.
        world.reset();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        Time::SetFixedDeltaTime(kStep);
        world = std::make_unique<PhysicsWorld>(*runtime);
        SceneManager::Register("PhysicsTestScene", [](SceneBuilder&) {});
        SceneManager::LoadScene("PhysicsTestScene");
        // One frame has already run when a test body begins, so objects made there are first
        // stepped by the test's own calls.
        runtime->Step(kStep);
    }

    void TearDown() override {
        runtime.reset();
        world.reset();
        Log::SetQuiet(false);
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Step(kStep);
        }
    }
    // Adding 0.5 before the cast rounds to the nearest step. Without it a quotient just below a
    // whole number would lose a step. 1.5 s gives 75 steps.
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    GameObject& Ground(float halfSize = 100.0f) {
        GameObject& ground = GameObject::Create("Ground");
        auto& box = ground.AddComponent<BoxCollider>();
        // The slab is 1 m thick and its centre is lowered by half of that, which puts the top face
        // at y = 0. It gets no Rigidbody, so it stays put.
        box.size = glm::vec3(halfSize * 2.0f, 1.0f, halfSize * 2.0f);
        box.center = glm::vec3(0.0f, -0.5f, 0.0f);
        return ground;
    }

    // A dynamic box; `size` metres, `mass` kg, its centre at `position`.
    Rigidbody& Box(const std::string& name, const glm::vec3& position,
                   const glm::vec3& size = glm::vec3(1.0f), float mass = 1.0f) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        // The body is owned by its object, so the returned reference is valid only until that
        // object is destroyed.
        auto& body = object.AddComponent<Rigidbody>();
        body.mass = mass;
        return body;
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PhysicsWorld> world;
};

inline void ContactRecorder::Trigger(const std::string& event, Collider& other) {
    // Trigger callbacks pass just the other collider, so contacts stay empty and the velocity is
    // zero.
    entries.push_back(Entry{event, other.gameObject().name(), {}, glm::vec3(0.0f)});
    if (onEvent) {
        onEvent(event);
    }
}

inline void ContactRecorder::Contact(const std::string& event, const Collision& collision) {
    // The contacts arrive as a span that does not own its points, so they are copied into the
    // entry. Storing comes before the handler call because the handler may destroy either object.
    entries.push_back(
        Entry{event, collision.gameObject->name(),
              std::vector<ContactPoint>(collision.contacts.begin(), collision.contacts.end()),
              collision.relativeVelocity});
    if (onEvent) {
        onEvent(event);
    }
}

}  // namespace lurno::test
