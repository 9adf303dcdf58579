#include "engine/render/LodGroup.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace lurno {
namespace {

class LodGroupTest : public test::RenderTest {
protected:
    // A group at the origin with a near, a middle (from 4 m) and a far (from 12 m) box, a
    // shadow stand-in, and the camera on the z axis looking at it, all inside the shadowed
    // square round the camera.
    void Build() {
        Load([&](Scene& scene) {
            camera = &AddCamera(scene, "Camera", {0, 0, -10}).gameObject();
            scene.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 0, 0});
            GameObject& car = scene.CreateObject("Car");
            group = &car.AddComponent<LodGroup>();
            const auto paint = MakeMaterial({1, 0, 0, 1});
            near = &AddBox(scene, "Near", {0, 0, 0}, paint);
            middle = &AddBox(scene, "Middle", {0, 0, 0}, paint);
            far = &AddBox(scene, "Far", {0, 0, 0}, paint);
            shadow = &AddBox(scene, "Shadow", {0, 0, 0}, paint);
            shadow->shadowsOnly = true;
            for (MeshRenderer* level : {near, middle, far}) {
                level->castShadows = false;
            }
            group->levels = {{0.0f, {near}}, {4.0f, {middle}}, {12.0f, {far}}};
        });
    }
    // The renderers' names drawn in the camera and into the shadow map at that distance.
    std::pair<std::vector<std::string>, std::vector<std::string>> At(float distance) {
        camera->transform().SetPosition({0, 0, -distance});
        renderer.RenderFrame(1280, 720);
        const FrameData& frame = renderer.lastFrame();
        const auto names = [&](const std::vector<MeshDraw>& draws) {
            std::vector<std::string> found;
            for (const MeshDraw& draw : draws) {
                for (MeshRenderer* r : {near, middle, far, shadow}) {
                    if (&r->gameObject().GetComponent<MeshFilter>()->sharedMesh() == draw.mesh) {
                        found.push_back(r->gameObject().name());
                    }
                }
            }
            return found;
        };
        return {names(frame.passes[0].opaque), names(frame.shadowCasters)};
    }

    NullRenderer renderer;
    GameObject* camera = nullptr;
    LodGroup* group = nullptr;
    MeshRenderer *near = nullptr, *middle = nullptr, *far = nullptr, *shadow = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(LodGroupTest, OneLevelIsDrawnAndTheStandInCastsTheShadow) {
    Build();
    struct Case {
        float distance;
        const char* drawn;
    };
    // Out and back in again: each switch waits for the camera to pass the distance by a tenth.
    const Case cases[] = {{1.0f, "Near"},    {4.1f, "Near"}, {4.5f, "Middle"}, {10.0f, "Middle"},
                          {12.5f, "Middle"}, {13.3f, "Far"}, {11.0f, "Far"},   {10.7f, "Middle"},
                          {3.8f, "Middle"},  {3.5f, "Near"}, {0.5f, "Near"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const auto [drawn, casters] = At(c.distance);
        EXPECT_EQ(drawn, Names{c.drawn});
        EXPECT_EQ(casters, Names{"Shadow"});
    }
}

TEST_F(LodGroupTest, WithoutAGroupEveryLevelShowsAndALevelCastsWhenAllowed) {
    Build();
    At(20.0f);
    middle->castShadows = true;
    EXPECT_EQ(At(6.0f).second, (Names{"Middle", "Shadow"}));
    group->SetEnabled(false);
    EXPECT_EQ(At(6.0f).first, (Names{"Near", "Middle", "Far"}));
}

}  // namespace
}  // namespace lurno
