/*
 * Renders small scenes through a NullRenderer and inspects the frame lists it built instead of
 * pixels. Load() sets the scene up, Frame() renders once and returns the renderer's last frame,
 * and the tests check which draws each pass holds, in what order and with what settings. Draws are
 * identified by the address of their mesh or material, so the tests depend on boxes having meshes
 * of their own. No step is needed between changing a setting and calling Frame().
 */
#include "engine/render/FrameBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"

namespace lurno {
namespace {

class FrameBuilderTest : public test::RenderTest {
protected:
    // The result refers to data inside the renderer, so a test that renders again should take the
    // frame anew and not hold on to the old contents.
    const FrameData& Frame() {
        renderer.RenderFrame(1280, 720);
        return renderer.lastFrame();
    }
    // Finds names by comparing mesh addresses and keeps the order of the draws. Renderers that
    // shared a mesh would all be named for one draw, and a mesh with several sub-mesh draws would
    // be named once for each.
    static std::vector<std::string> Names(const std::vector<MeshDraw>& draws,
                                          const std::vector<MeshRenderer*>& renderers) {
        std::vector<std::string> names;
        for (const MeshDraw& draw : draws) {
            for (MeshRenderer* r : renderers) {
                const auto* filter = r->gameObject().GetComponent<MeshFilter>();
                if (&filter->sharedMesh() == draw.mesh) {
                    names.push_back(r->gameObject().name());
                }
            }
        }
        return names;
    }
    NullRenderer renderer;
};

TEST_F(FrameBuilderTest, OpaqueNearFirstTransparentFarFirstAndHiddenOnesLeftOut) {
    std::vector<MeshRenderer*> boxes;
    auto glass = MakeMaterial({1, 1, 1, 0.5f});
    glass->blendMode = BlendMode::Transparent;
    auto paint = MakeMaterial({1, 0, 0, 1});
    Load([&](Scene& scene) {
        AddCamera(scene, "Camera", {0, 0, 0});
        boxes = {&AddBox(scene, "Far", {0, 0, 30}, paint), &AddBox(scene, "Near", {0, 0, 5}, paint),
                 &AddBox(scene, "Behind", {0, 0, -10}, paint),
                 &AddBox(scene, "GlassNear", {1, 0, 8}, glass),
                 &AddBox(scene, "GlassFar", {1, 0, 20}, glass)};
    });
    // The camera looks along +z from the origin, so the box at z = -10 is out of view. Near-first
    // lets the depth test skip hidden opaque pixels; blending needs the far glass drawn before the
    // near one.
    const FrameData& frame = Frame();
    ASSERT_EQ(frame.passCount, 1u);
    const CameraPass& pass = frame.passes[0];
    EXPECT_EQ(Names(pass.opaque, boxes), (std::vector<std::string>{"Near", "Far"}));
    EXPECT_EQ(Names(pass.transparent, boxes), (std::vector<std::string>{"GlassFar", "GlassNear"}));
}

TEST_F(FrameBuilderTest, EachSubMeshDrawsWithItsOwnMaterialAndTheLastServesTheRest) {
    auto red = MakeMaterial({1, 0, 0, 1});
    auto blue = MakeMaterial({0, 0, 1, 1});
    Load([&](Scene& scene) {
        AddCamera(scene, "Camera", {0, 0, -5});
        MeshRenderer& box = AddBox(scene, "Box", {0, 0, 0}, red);
        MeshRef mesh = Shapes::Box({1, 1, 1});
        // Splits a box's 36 indices, two triangles for each of six faces, into three runs of 12,
        // each given as start and count.
        mesh->subMeshes = {{0, 12}, {12, 12}, {24, 12}};
        box.gameObject().GetComponent<MeshFilter>()->SetSharedMesh(mesh);
        box.materials = {red, blue};
    });
    const CameraPass& pass = Frame().passes[0];
    ASSERT_EQ(pass.opaque.size(), 3u);
    int reds = 0;
    int blues = 0;
    for (const MeshDraw& draw : pass.opaque) {
        EXPECT_EQ(draw.indexCount, 12u);
        // Sub-mesh 0 takes red and 1 takes blue. Sub-mesh 2 has no material of its own and falls
        // back to the last, so blue counts two.
        reds += draw.material == red.get();
        blues += draw.material == blue.get();
    }
    EXPECT_EQ(reds, 1);
    EXPECT_EQ(blues, 2);
}

TEST_F(FrameBuilderTest, CamerasDrawTargetsFirstThenByDepthAndHonourTheirLayers) {
    Camera* low = nullptr;
    Camera* high = nullptr;
    Camera* target = nullptr;
    Load([&](Scene& scene) {
        high = &AddCamera(scene, "High", {0, 0, -5});
        high->depth = 2;
        high->cullingMask = 1u << 3;
        low = &AddCamera(scene, "Low", {0, 0, -5});
        low->depth = -1;
        target = &AddCamera(scene, "Target", {0, 0, -5});
        // The highest depth would put this camera last, so its place at the front of the passes
        // must come from its having a target.
        target->depth = 10;
        target->targetTexture = std::make_shared<RenderTexture>(64, 32);
        AddBox(scene, "Default", {0, 0, 0}, MakeMaterial({1, 1, 1, 1}));
        AddBox(scene, "Layered", {0, 0, 1}, MakeMaterial({1, 1, 1, 1})).gameObject().SetLayer(3);
    });
    const FrameData& frame = Frame();
    ASSERT_EQ(frame.passCount, 3u);
    EXPECT_EQ(frame.passes[0].camera, target);
    EXPECT_EQ(frame.passes[0].viewport, glm::ivec4(0, 0, 64, 32));
    EXPECT_EQ(frame.passes[1].camera, low);
    EXPECT_EQ(frame.passes[2].camera, high);
    // Low sees both boxes. High's mask has only bit 3 set, which leaves the box on layer 3.
    EXPECT_EQ(frame.passes[1].opaque.size(), 2u);
    ASSERT_EQ(frame.passes[2].opaque.size(), 1u);
    // From the camera at z = -5 to the box at z = 1 is 6 metres.
    EXPECT_EQ(frame.passes[2].opaque[0].distance, 6.0f);
}

TEST_F(FrameBuilderTest, EffectsBecomeCameraFacingQuadsAndRibbons) {
    ParticleSystem* smoke = nullptr;
    LineRenderer* open = nullptr;
    LineRenderer* closed = nullptr;
    Load([&](Scene& scene) {
        AddCamera(scene, "Camera", {0, 0, -10}, {0, 30, 0});
        smoke = &scene.CreateObject("Smoke").AddComponent<ParticleSystem>();
        // With emission of its own switched off, Emit(4) below fixes the number of particles
        // exactly.
        smoke->playOnAwake = false;
        open = &scene.CreateObject("Open").AddComponent<LineRenderer>();
        open->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
        closed = &scene.CreateObject("Closed").AddComponent<LineRenderer>();
        closed->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
        closed->loop = true;
    });
    smoke->Emit(4);
    const CameraPass& pass = Frame().passes[0];
    ASSERT_EQ(pass.effectBatches.size(), 3u);
    // Each segment or particle is a quad of two triangles, 6 vertices. Lines come before particles
    // in the batches, even though the smoke object was created first.
    EXPECT_EQ(pass.effectBatches[0].count, 2u * 6u);  // open line: two segments
    EXPECT_EQ(pass.effectBatches[1].count, 3u * 6u);  // closed line: three
    const EffectBatch& particles = pass.effectBatches[2];
    EXPECT_EQ(particles.count, 4u * 6u);
    EXPECT_TRUE(particles.softDot);
    // Every particle quad faces the camera: its normal runs along the camera's view axis.
    const glm::vec3 forward = pass.camera->transform().forward();
    // The first three vertices of each quad form one triangle, enough to give its normal. The
    // camera is turned by 30 degrees so that quads merely facing world z would fail: their product
    // would be cos 30, about 0.87. The sign is dropped because winding may point the normal either
    // way.
    for (std::uint32_t q = particles.first; q < particles.first + particles.count; q += 6) {
        const glm::vec3 a = pass.effects[q].position, b = pass.effects[q + 1].position,
                        c = pass.effects[q + 2].position;
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        EXPECT_NEAR(std::abs(glm::dot(normal, forward)), 1.0f, 1e-4f);
    }
}

TEST_F(FrameBuilderTest, QualityLevelsSetShadowsScaleAndEffects) {
    ParticleSystem* smoke = nullptr;
    Load([&](Scene& scene) {
        AddCamera(scene, "Camera", {0, 2, -8});
        scene.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 0, 0});
        AddBox(scene, "Caster", {0, 0.5f, 0}, MakeMaterial({1, 1, 1, 1}));
        AddBox(scene, "NoCast", {2, 0.5f, 0}, MakeMaterial({1, 1, 1, 1})).castShadows = false;
        smoke = &scene.CreateObject("Smoke").AddComponent<ParticleSystem>();
    });
    // The runtime is not stepped after this, so the same five particles are there at each level.
    smoke->Emit(5);
    for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
        QualitySettings::SetLevel(level, true);
        const FrameData& frame = Frame();
        const RenderQuality quality = RenderQuality::ForLevel(level);
        SCOPED_TRACE(level);
        EXPECT_EQ(frame.sun.shadows, quality.shadowResolution > 0);
        // Two boxes stand in the scene but one has castShadows off, so one caster is expected, and
        // none at a level whose shadow resolution is 0.
        EXPECT_EQ(frame.shadowCasters.size(), quality.shadowResolution > 0 ? 1u : 0u);
        EXPECT_EQ(frame.passes[0].effects.empty(), !quality.particles);
        // Level 0 has no level below to compare with. From 1 on, a higher level may equal the one
        // before but never fall below it.
        if (level > 0) {
            EXPECT_GE(quality.shadowResolution,
                      RenderQuality::ForLevel(level - 1).shadowResolution);
            EXPECT_GE(quality.renderScale, RenderQuality::ForLevel(level - 1).renderScale);
        }
    }
    EXPECT_LT(RenderQuality::ForLevel(0).renderScale, RenderQuality::ForLevel(5).renderScale);
    // Levels outside the range are accepted: -3 gives no shadows, and 42 has the shadow resolution
    // of level 5.
    EXPECT_EQ(RenderQuality::ForLevel(-3).shadowResolution, 0);
    EXPECT_EQ(RenderQuality::ForLevel(42).shadowResolution,
              RenderQuality::ForLevel(5).shadowResolution);
}

// Props past their cull distance (scaled by the quality level) and things too small to see
// are left out of the camera pass and the shadow pass; the rest stay.
TEST_F(FrameBuilderTest, FarPropsAndSpecksAreLeftOutOfBothPasses) {
    std::vector<MeshRenderer*> boxes;
    const auto paint = MakeMaterial({1, 1, 1, 1});
    Load([&](Scene& scene) {
        AddCamera(scene, "Camera", {0, 1, 0});
        scene.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({90, 0, 0});
        boxes = {&AddBox(scene, "NearProp", {0, 0.5f, 15}, paint),
                 &AddBox(scene, "FarProp", {1, 0.5f, 25}, paint),
                 &AddBox(scene, "FarBuilding", {-1, 0.5f, 12}, paint)};
        // Only the two props get a cull distance. FarBuilding has none set and stays at both
        // levels, and Speck, also without one, can go only because it is too small in the view.
        boxes[0]->cullDistance = 18.0f;
        boxes[1]->cullDistance = 18.0f;
        // A metre-wide box 200 m away: a speck on any view.
        boxes.push_back(&AddBox(scene, "Speck", {0, 0.5f, 200}, paint));
    });
    struct Case {
        int level;
        std::vector<std::string> drawn;  // sorted
    };
    // At the lowest level the near prop's 18 m shrink below its 14 m to the camera.
    for (const Case& c : {Case{5, {"FarBuilding", "NearProp"}}, Case{0, {"FarBuilding"}}}) {
        SCOPED_TRACE(c.level);
        QualitySettings::SetLevel(c.level, true);
        const FrameData& frame = Frame();
        std::vector<std::string> drawn = Names(frame.passes[0].opaque, boxes);
        // The lists are ordered for drawing, which is not what this test is about, so names are
        // sorted before comparing.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, c.drawn);
        // A level without shadows has no caster list to compare; where there are shadows, the
        // casters must be the same boxes the camera pass kept.
        if (frame.sun.shadows) {
            std::vector<std::string> casters = Names(frame.shadowCasters, boxes);
            std::sort(casters.begin(), casters.end());
            EXPECT_EQ(casters, c.drawn);
        }
    }
}

// A solid caster is rasterised from one face in the shadow pass; a flat one from both.
TEST_F(FrameBuilderTest, OnlyFlatShadowCastersCastFromBothFaces) {
    MeshRenderer* panel = nullptr;
    Load([&](Scene& scene) {
        AddCamera(scene, "Camera", {0, 2, -8});
        scene.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 0, 0});
        AddBox(scene, "Block", {0, 0.5f, 0}, MakeMaterial({1, 1, 1, 1}));
        // At 1 millimetre thick this box counts as flat, while the block beside it counts as
        // solid.
        panel = &AddBox(scene, "Panel", {2, 1.0f, 0}, MakeMaterial({1, 1, 1, 1}), {2, 2, 0.001f});
    });
    const FrameData& frame = Frame();
    // Both boxes must be present, so the loop tests one flat and one solid caster and cannot pass
    // on an empty list.
    ASSERT_EQ(frame.shadowCasters.size(), 2u);
    for (const MeshDraw& caster : frame.shadowCasters) {
        // The panel is known by its mesh address, as the casters are not expected in a fixed
        // order.
        const bool isPanel =
            caster.mesh == &panel->gameObject().GetComponent<MeshFilter>()->sharedMesh();
        EXPECT_EQ(caster.castsBothFaces, isPanel);
    }
}

}  // namespace
}  // namespace lurno
