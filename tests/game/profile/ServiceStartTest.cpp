/*
 * Loads a small scene with the crash-reporting and push components and checks how they deal with
 * the installed services. A test installs its local service first and loads the scene second,
 * because the components meet the service while the scene starts. Results are read from the
 * component, the service or the log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/CrashReportingService.h"
#include "engine/services/PushService.h"
#include "game/flow/FlowFixture.h"
#include "game/profile/CrashReporting.h"
#include "game/profile/PushNotifications.h"

namespace lurno {
namespace {

class ServiceStartTest : public test::FlowTest {
protected:
    void TearDown() override {
        FlowTest::TearDown();
        CrashReportingService::Install(nullptr);
        PushService::Install(nullptr);
    }

    // A scene holding the two start-up components.
    void LoadStartScene() {
        SceneManager::Register("ServiceStart", [](SceneBuilder& builder) {
            builder.Step([](Scene& scene) {
                GameObject& object = scene.CreateObject("Services");
                object.AddComponent<CrashReporting>();
                // The key is set as soon as the component is added, before the steps that start
                // it, and must reach the service as its app id.
                object.AddComponent<PushNotifications>().settings.pushServiceKey = "lurno-app";
            });
        });
        Load("ServiceStart");
        Step(2);
    }
    // Looked up anew on each call, because every load builds a new scene and a kept pointer would
    // go stale.
    CrashReporting* Crash() {
        return SceneManager::Find("Services")->GetComponent<CrashReporting>();
    }
};

TEST_F(ServiceStartTest, CrashReportingIsUsedOnlyWhenItsDependenciesAreThere) {
    struct Case {
        CrashReportingStatus status;
        bool available;
    };
    for (const Case c : {Case{CrashReportingStatus::Available, true},
                         Case{CrashReportingStatus::UnavailableMissing, false}}) {
        // Without this, a message from an earlier pass could satisfy or spoil the log check.
        Log::ClearHistory();
        CrashReportingService::Install(std::make_unique<LocalCrashReportingService>(c.status));
        LoadStartScene();
        EXPECT_EQ(Crash()->available(), c.available);
        EXPECT_EQ(Log::Contains("CrashReporting: could not resolve all dependencies: "
                                "UnavailableMissing"),
                  !c.available);
    }
}

TEST_F(ServiceStartTest, PushStartsSubscribedWithSystemNotificationsInFront) {
    auto service = std::make_unique<LocalPushService>();
    // Taken before the move: ownership passes to PushService, while the object stays at the same
    // address until the tear-down replaces it.
    LocalPushService& push = *service;
    PushService::Install(std::move(service));
    LoadStartScene();
    EXPECT_TRUE(push.started());
    EXPECT_EQ(push.appId(), "lurno-app");
    EXPECT_TRUE(push.subscribed());
    EXPECT_EQ(push.inFrontDisplay(), PushInFrontDisplay::SystemNotification);
    EXPECT_TRUE(Log::Contains("Push: started for \"lurno-app\""));
}

}  // namespace
}  // namespace lurno
