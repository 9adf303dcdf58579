/*
 * Checks which contact callbacks a component receives, in what order and with what data, when
 * bodies meet a trigger zone or the ground. The fixture tests build a small scene, attach a
 * ContactRecorder before simulated time runs, then compare the recorded entries with motion worked
 * out by hand. A recorder goes away with its object, so the test that destroys crates from inside
 * a callback logs into local vectors instead. The last test needs no world: it checks the index
 * bounds of a hand-made Collision.
 */
#include <algorithm>

#include "PhysicsFixture.h"

namespace lurno::test {
namespace {

using ContactEventTest = PhysicsTest;

// Collapses runs of the same event, because the number of Stay calls depends on the step count:
// Enter, Stay, Stay, Exit becomes Enter, Stay, Exit. Just neighbours are merged, so a second Enter
// after an Exit would still show up.
std::vector<std::string> Events(const ContactRecorder& recorder) {
    std::vector<std::string> events;
    for (const auto& entry : recorder.entries) {
        if (events.empty() || events.back() != entry.event) {
            events.push_back(entry.event);
        }
    }
    return events;
}

TEST_F(ContactEventTest, TriggerReportsEnterAndExitOnBothSides) {
    GameObject& zone = GameObject::Create("Zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = glm::vec3(2.0f);
    box.isTrigger = true;
    ContactRecorder& zoneLog = zone.AddComponent<ContactRecorder>();

    // The zone spans x -1 to 1 and the ball is 0.5 m wide, so at 5 m/s they overlap from x = -1.25
    // to 1.25, about 0.75 s to 1.25 s. Three seconds cover the whole passage.
    Rigidbody& ball = Box("Ball", glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec3(0.5f));
    ball.useGravity = false;
    ball.SetVelocity(glm::vec3(5.0f, 0.0f, 0.0f));
    ContactRecorder& ballLog = ball.gameObject().AddComponent<ContactRecorder>();
    Seconds(3.0f);

    const std::vector<std::string> expected{"TriggerEnter", "TriggerStay", "TriggerExit"};
    EXPECT_EQ(Events(zoneLog), expected);
    EXPECT_EQ(Events(ballLog), expected);
    EXPECT_EQ(zoneLog.entries.front().other, "Ball");
    EXPECT_EQ(ballLog.entries.front().other, "Zone");
    // The trigger never pushed the ball.
    EXPECT_NEAR(ball.velocity().x, 5.0f, 1e-4f);
}

TEST_F(ContactEventTest, CollisionBeginsStaysAndEndsWithContactData) {
    Ground();
    Rigidbody& crate = Box("Crate", glm::vec3(0.0f, 3.0f, 0.0f));
    ContactRecorder& crateLog = crate.gameObject().AddComponent<ContactRecorder>();
    // The fall takes about 0.71 s, which leaves time at rest for Stay events.
    Seconds(1.5f);
    ASSERT_EQ(crateLog.Count("CollisionEnter"), 1);
    EXPECT_GT(crateLog.Count("CollisionStay"), 0);

    const auto& enter = crateLog.entries.front();
    EXPECT_EQ(enter.event, "CollisionEnter");
    EXPECT_EQ(enter.other, "Ground");
    ASSERT_FALSE(enter.contacts.empty());
    // Fell 2.5 m: it hit at about sqrt(2 g h), so it may have sunk up to one step's travel.
    const float impact = std::sqrt(2.0f * 9.81f * 2.5f);
    // The impact speed is about 7 m/s, so the height tolerance is 7 * 0.02 = 0.14 m.
    for (const ContactPoint& contact : enter.contacts) {
        EXPECT_NEAR(contact.point.y, 0.0f, impact * kStep);
        // From the ground towards the crate: up.
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f);
        EXPECT_EQ(contact.thisCollider, crate.gameObject().GetComponent<BoxCollider>());
    }
    // Moving down relative to the ground at the impact speed.
    EXPECT_NEAR(enter.relativeVelocity.y, -impact, 9.81f * kStep);

    // After 0.5 s the crate is about 2.8 m up and still rising, so no second landing can follow
    // the Exit.
    crate.SetVelocity(glm::vec3(0.0f, 8.0f, 0.0f));
    Seconds(0.5f);
    EXPECT_EQ(crateLog.entries.back().event, "CollisionExit");
    EXPECT_TRUE(crateLog.entries.back().contacts.empty());
}

TEST_F(ContactEventTest, ChildColliderEventsReachTheChildAndTheBodyObject) {
    Ground();
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
    GameObject& bumper = car.CreateChild("Bumper");
    // The collider sits on the child and the Rigidbody on the parent, so one landing must reach
    // both recorders, once each.
    bumper.AddComponent<BoxCollider>();
    car.AddComponent<Rigidbody>();
    ContactRecorder& carLog = car.AddComponent<ContactRecorder>();
    ContactRecorder& bumperLog = bumper.AddComponent<ContactRecorder>();
    Seconds(1.0f);
    EXPECT_EQ(carLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(bumperLog.Count("CollisionEnter"), 1);
}

TEST_F(ContactEventTest, DestroyingAndDisablingInsideHandlersIsSafe) {
    Ground();
    std::vector<Rigidbody*> crates;
    // Unit crates 1.5 m apart leave 0.5 m gaps, so they touch the ground but not each other.
    for (int i = 0; i < 4; ++i) {
        crates.push_back(
            &Box("Crate" + std::to_string(i), glm::vec3(static_cast<float>(i) * 1.5f, 1.0f, 0.0f)));
    }
    // Counted outside the recorders, which die with their crates.
    std::vector<std::string> firstEvents;
    std::vector<std::string> secondEvents;
    ContactRecorder& first = crates[0]->gameObject().AddComponent<ContactRecorder>();
    ContactRecorder& second = crates[1]->gameObject().AddComponent<ContactRecorder>();
    first.onEvent = [&](const std::string& event) {
        firstEvents.push_back(event);
        GameObject::Destroy(crates[0]->gameObject());
        GameObject::Destroy(crates[2]->gameObject());
    };
    second.onEvent = [&](const std::string& event) {
        secondEvents.push_back(event);
        crates[1]->gameObject().GetComponent<BoxCollider>()->SetEnabled(false);
        crates[3]->gameObject().SetActive(false);
    };
    Seconds(1.0f);
    // Exactly one entry means that neither a Stay nor an Exit arrives after the handler has
    // destroyed the object or disabled its collider.
    EXPECT_EQ(firstEvents, std::vector<std::string>{"CollisionEnter"});
    EXPECT_EQ(secondEvents, std::vector<std::string>{"CollisionEnter"});
    // Only the ground is left: two crates destroyed, one collider disabled, one object hidden.
    EXPECT_EQ(world->colliderCount(), 1);
}

TEST(CollisionTest, AskingForAContactPastTheLastStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ContactPoint point{glm::vec3(1.0f, 0.0f, 0.0f)};
    Collision collision;
    // The span only views the point, so the point has to outlive the collision.
    collision.contacts = std::span<const ContactPoint>(&point, 1);
    EXPECT_EQ(collision.GetContact(0).point, point.point);
    EXPECT_DEATH(collision.GetContact(1), "Collision: contact 1 of 1 asked for");
    EXPECT_DEATH(collision.GetContact(-1), "Collision: contact -1 of 1 asked for");
}

}  // namespace
}  // namespace lurno::test
