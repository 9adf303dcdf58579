/*
 * Gathers all that one frame draws into a FrameData: ordered camera passes, point lights, the sun
 * with its shadow casters, and the interface. Build fixes the camera order and detail levels
 * first, because the passes read them, then builds the passes, and then the sun, which reads the
 * finished passes. Each pass culls meshes into opaque and transparent lists and turns sprites,
 * lines, trails and particles into camera-facing or flat triangles. Lists are cleared and refilled
 * rather than remade, so their memory is reused between frames.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePreparer.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace lurno {

namespace {

// Half the side of the square the sun's shadow map covers around the main camera, metres.
constexpr float kShadowHalfSize = 30.0f;
// Length of the shadow volume along the sun's direction, metres. It is centred on the focus point,
// so casters up to about 100 m towards the sun are included.
constexpr float kShadowDepth = 200.0f;

// The six planes of a view volume in world space, normals pointing inwards. It serves both the
// cameras and the sun's shadow volume.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::vec4 r0 = glm::row(viewProjection, 0), r1 = glm::row(viewProjection, 1),
                        r2 = glm::row(viewProjection, 2), r3 = glm::row(viewProjection, 3);
        // A point is inside when each clip coordinate lies between -w and w. The left side, x >=
        // -w, becomes row 3 + row 0 applied to the point; the other planes follow the same way.
        // The depth pair relies on a clip range of -1 to 1, as the projections here give.
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (glm::vec4& p : planes) {
            // Scaling by the normal's length makes the plane test a true distance, which can then
            // be compared with a radius.
            p /= glm::length(glm::vec3(p));
        }
    }
    // Hidden only when wholly behind one plane: with radius 2, a centre 2.5 behind is out and one
    // 1.5 behind is in. A sphere just outside a corner may still pass, which costs a draw but
    // loses nothing.
    bool SphereVisible(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
                return false;
            }
        }
        return true;
    }
};

// The lengths of the first three columns are the scales along the object's axes. A scale of (1, 3,
// 2) gives 3, so a radius of 0.5 grows to 1.5.
float MaxScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Appends two triangles, six vertices, to the batch opened last. A batch must be open already,
// since the count is added to the last one.
void AddQuad(CameraPass& pass, const glm::vec3 corners[4], const glm::vec4& a, const glm::vec4& b) {
    // corners: lower-left, upper-left, upper-right, lower-right; `a` colours the left edge.
    static constexpr glm::vec2 kUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const glm::vec4 colors[4] = {a, a, b, b};
    for (int index : {0, 1, 2, 0, 2, 3}) {
        pass.effects.push_back({corners[index], kUv[index], colors[index]});
    }
    pass.effectBatches.back().count += 6;
}

// Starts an empty batch at the current end of the vertex list; AddQuad then raises its count. The
// batches share one list, so a batch must be finished before the next begins. A soft dot is asked
// for only when there is no texture.
void BeginBatch(CameraPass& pass, const Material* material, bool softDot) {
    const Texture2D* texture = material ? material->mainTexture.get() : nullptr;
    const bool additive = material && material->blendMode == BlendMode::Additive;
    pass.effectBatches.push_back({texture, softDot && texture == nullptr, additive,
                                  static_cast<std::uint32_t>(pass.effects.size()), 0});
}

glm::vec4 Tint(const Material* material, const glm::vec4& color) {
    return material ? material->color * color : color;
}

// A camera-facing ribbon through `count` points given by `at(i)`, widths and colours running
// from the first point to the last.
template <typename PointAt>
void AddRibbon(CameraPass& pass, size_t count, PointAt at, float width0, float width1,
               const glm::vec4& color0, const glm::vec4& color1) {
    // Written as i + 1 < count so that a count of 0 or 1 draws nothing; count - 1 would wrap
    // around at 0.
    for (size_t i = 0; i + 1 < count; ++i) {
        const glm::vec3 p0 = at(i);
        const glm::vec3 p1 = at(i + 1);
        const glm::vec3 along = p1 - p0;
        const glm::vec3 toCamera = pass.position - (p0 + p1) * 0.5f;
        // At right angles to both the segment and the line to the camera, so the ribbon shows its
        // full width to the viewer.
        glm::vec3 side = glm::cross(along, toCamera);
        const float length = glm::length(side);
        // The cross product vanishes when two points coincide or the segment points straight at
        // the camera. There is no side to widen towards, and dividing would give invalid corners.
        if (length < 1e-6f) {
            continue;
        }
        side /= length;
        // Progress goes by point index, not by distance. With 5 points the segment at i = 1 runs
        // from 0.25 to 0.5; widths from 1.0 to 0.2 then give 0.8 and 0.6, halved to offsets of 0.4
        // and 0.3.
        const float t0 = static_cast<float>(i) / static_cast<float>(count - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
        const float w0 = (width0 + (width1 - width0) * t0) * 0.5f;
        const float w1 = (width0 + (width1 - width0) * t1) * 0.5f;
        const glm::vec3 corners[4] = {p0 - side * w0, p0 + side * w0, p1 + side * w1,
                                      p1 - side * w1};
        AddQuad(pass, corners, color0 + (color1 - color0) * t0, color0 + (color1 - color0) * t1);
    }
}

// A renderer outside its group's chosen level, or one that stands in for another's shadow, is
// not drawn in the cameras.
bool DrawnInCameras(const MeshRenderer& renderer) {
    return renderer.lodVisible() && !renderer.shadowsOnly;
}

// A shadowsOnly renderer casts whatever its group's level is; any other must belong to the level
// being shown.
bool CastsShadow(const MeshRenderer& renderer) {
    return renderer.castShadows && (renderer.lodVisible() || renderer.shadowsOnly);
}

}  // namespace

void FrameBuilder::Build(FrameData& frame, int width, int height) {
    FramePreparer::PrepareAll();
    frame.width = std::max(width, 1);
    frame.height = std::max(height, 1);
    frame.quality = RenderQuality::Current();

    cameras_.clear();
    for (Camera* camera : Camera::Enabled()) {
        cameras_.push_back(camera);
    }
    // Targets first, so a window camera can show what they drew this frame; then by depth, ties
    // in the order they were enabled. An insertion sort: few cameras, and no scratch buffer.
    auto before = [](const Camera* a, const Camera* b) {
        const bool aTarget = a->targetTexture != nullptr;
        const bool bTarget = b->targetTexture != nullptr;
        // A target camera with depth 5 still goes before a window camera with depth -1; depth
        // decides only within the same kind.
        return aTarget != bTarget ? aTarget : a->depth < b->depth;
    };
    for (size_t i = 1; i < cameras_.size(); ++i) {
        // Swaps only when the later camera must strictly go first, which is what keeps ties in
        // their enabled order.
        for (size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j) {
            std::swap(cameras_[j], cameras_[j - 1]);
        }
    }

    // Must come before the passes and the sun, since both ask each renderer whether its level is
    // visible.
    SelectLevels();

    frame.pointLights.clear();
    for (Light* light : Light::Enabled()) {
        // When there are more lights than the quality allows, those enabled first are kept,
        // wherever they stand.
        if (light->type == Light::Type::Point &&
            static_cast<int>(frame.pointLights.size()) < frame.quality.maxPointLights) {
            frame.pointLights.push_back({light->transform().position(),
                                         light->color * light->intensity,
                                         std::max(light->range, 0.01f)});
        }
    }

    // Only grows, so unused passes keep their lists' memory. Entries from passCount on hold old
    // data and must not be read.
    if (frame.passes.size() < cameras_.size()) {
        frame.passes.resize(cameras_.size());
    }
    frame.passCount = cameras_.size();
    for (size_t i = 0; i < cameras_.size(); ++i) {
        BuildPass(frame, frame.passes[i], *cameras_[i]);
    }
    BuildSun(frame);
    ui_.Build(frame);
}

// One level is chosen for all passes, by distance from the main camera, so secondary views show
// the same level. With no camera the levels stay as they were, and Show is called only when the
// level changes.
void FrameBuilder::SelectLevels() {
    const Camera* viewer = Camera::main();
    if (viewer == nullptr) {
        return;
    }
    const glm::vec3 eye = viewer->transform().position();
    for (LodGroup* group : LodGroup::Enabled()) {
        const int level = group->LevelFor(glm::length(group->transform().position() - eye));
        if (level != group->currentLevel()) {
            group->Show(level);
        }
    }
}

// The first enabled directional light is the sun; others are ignored. The data is reset first, so
// each early return leaves a consistent result: no sun, or a sun that lights without shadows.
void FrameBuilder::BuildSun(FrameData& frame) {
    frame.sun = SunData{};
    frame.shadowCasters.clear();
    const Light* sun = nullptr;
    for (const Light* light : Light::Enabled()) {
        if (light->type == Light::Type::Directional) {
            sun = light;
            break;
        }
    }
    if (sun == nullptr) {
        return;
    }
    frame.sun.present = true;
    frame.sun.direction = glm::normalize(sun->transform().forward());
    frame.sun.color = sun->color * sun->intensity;
    frame.sun.shadows = sun->shadows && frame.quality.shadowResolution > 0;
    if (!frame.sun.shadows) {
        return;
    }
    // The shadowed square follows the window's main view, centred a little ahead of it.
    glm::vec3 focus{0.0f};
    const CameraPass* mainView = nullptr;
    // Passes are already sorted, so this finds the window camera with the lowest depth. Without
    // one the focus stays at the world origin and the view-based culling below is skipped.
    for (size_t i = 0; i < frame.passCount; ++i) {
        if (frame.passes[i].target == nullptr) {
            const CameraPass& pass = frame.passes[i];
            // 30 x 0.6 puts the centre 18 m ahead, which leaves 12 m of the square behind a camera
            // that looks along one of its axes.
            focus = pass.position + pass.camera->transform().forward() * (kShadowHalfSize * 0.6f);
            mainView = &pass;
            break;
        }
    }
    const glm::vec3 dir = frame.sun.direction;
    // The up vector must not be parallel to the view direction, so a sun almost straight overhead
    // or below uses z instead of y.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The sun has no position of its own; its eye is placed 100 m back from the focus, half the
    // shadow depth.
    const glm::mat4 view = glm::lookAtLH(focus - dir * (kShadowDepth * 0.5f), focus, up);
    const glm::mat4 projection = glm::orthoLH_NO(
        -kShadowHalfSize, kShadowHalfSize, -kShadowHalfSize, kShadowHalfSize, 0.1f, kShadowDepth);
    frame.sun.shadowMatrix = projection * view;
    const Frustum frustum(frame.sun.shadowMatrix);
    for (MeshRenderer* renderer : MeshRenderer::Enabled()) {
        const auto* filter = renderer->gameObject().GetComponent<MeshFilter>();
        if (!CastsShadow(*renderer) || filter == nullptr || !filter->sharedMesh()) {
            continue;
        }
        const Mesh& mesh = *filter->sharedMesh();
        const glm::mat4& model = renderer->transform().localToWorldMatrix();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh.bounds().center, 1.0f));
        const float radius = glm::length(mesh.bounds().extents) * MaxScale(model);
        // Tested against the sun's volume, not the camera's, because something outside the view
        // can still throw a shadow into it. Size and distance are judged from the main view with
        // the same limits as the passes, so a mesh too small or too far to be drawn there casts
        // nothing.
        if (mesh.triangles.empty() || !frustum.SphereVisible(centre, radius) ||
            (mainView != nullptr &&
             (TooSmallToSee(*mainView, centre, radius, frame.quality.minViewShare) ||
              BeyondCullDistance(*renderer, mainView->position, centre, radius,
                                 frame.quality.cullDistanceScale)))) {
            continue;
        }
        const Material* material = renderer->material();
        // Blended materials cast no shadow, while a missing material still does.
        if (material != nullptr && material->blendMode != BlendMode::Opaque) {
            continue;
        }
        // One draw covers the whole index range, whatever the submeshes. The distance stays 0
        // because casters are not sorted.
        frame.shadowCasters.push_back({&filter->sharedMesh(), material, 0,
                                       static_cast<std::uint32_t>(mesh.triangles.size()), model,
                                       0.0f, true, CastsBothFaces(mesh)});
    }
}

// True for a mesh that is flat along one of its own axes: extents of (1, 1, 0.005) pass and (1, 1,
// 0.02) do not. The object's scale is not considered.
bool FrameBuilder::CastsBothFaces(const Mesh& mesh) {
    const glm::vec3 size = mesh.bounds().extents;
    const float largest = std::max({size.x, size.y, size.z});
    const float smallest = std::min({size.x, size.y, size.z});
    return smallest <= 0.01f * largest;
}

bool FrameBuilder::TooSmallToSee(const CameraPass& pass, const glm::vec3& centre, float radius,
                                 float minShare) {
    // An orthographic view (projection[3][3] is 1) shows a thing as large at any distance:
    // projection[1][1] is 1 over the half height. A perspective one shrinks it with the
    // distance d: projection[1][1] is the half height's cotangent.
    const bool orthographic = pass.projection[3][3] != 0.0f;
    const float distance = orthographic ? 1.0f : glm::length(centre - pass.position);
    // A camera inside the sphere always sees it. This also keeps a distance of zero out of the
    // division below.
    if (!orthographic && distance <= radius) {
        return false;
    }
    // The sphere's diameter over the view's height.
    const float share = radius / distance * std::abs(pass.projection[1][1]);
    // With a 60 degree view projection[1][1] is about 1.73, so radius 1 at distance 100 has a
    // share of about 0.017: culled at a minimum of 0.02, kept at 0.01. A minimum of 0 culls
    // nothing.
    return share < minShare;
}

// Measured to the near side of the sphere. With a cullDistance of 50 and a scale of 0.5 the limit
// is 25, so radius 3 at distance 27 is kept, being 24 away. A cullDistance of 0 or less means no
// limit.
bool FrameBuilder::BeyondCullDistance(const MeshRenderer& renderer, const glm::vec3& viewer,
                                      const glm::vec3& centre, float radius, float scale) {
    return renderer.cullDistance > 0.0f &&
           glm::length(centre - viewer) - radius > renderer.cullDistance * scale;
}

void FrameBuilder::BuildPass(FrameData& frame, CameraPass& pass, Camera& camera) {
    pass.camera = &camera;
    pass.target = camera.targetTexture.get();
    // A texture camera takes its viewport and aspect from the texture's size, not the window's.
    const int targetWidth = pass.target ? pass.target->width() : frame.width;
    const int targetHeight = pass.target ? pass.target->height() : frame.height;
    pass.viewport = camera.PixelRect(targetWidth, targetHeight);
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix(static_cast<float>(pass.viewport.z) /
                                              static_cast<float>(pass.viewport.w));
    pass.position = camera.transform().position();
    pass.opaque.clear();
    pass.transparent.clear();
    const Frustum frustum(pass.projection * pass.view);

    for (MeshRenderer* renderer : MeshRenderer::Enabled()) {
        const GameObject& object = renderer->gameObject();
        // The layer picks one bit of the mask, so it must be from 0 to 31. Rejecting an empty
        // material list here also keeps the size() - 1 below from wrapping around.
        if ((camera.cullingMask & (1u << object.layer())) == 0 || renderer->materials.empty() ||
            !DrawnInCameras(*renderer)) {
            continue;
        }
        const auto* filter = object.GetComponent<MeshFilter>();
        if (filter == nullptr || !filter->sharedMesh() || filter->sharedMesh()->triangles.empty()) {
            continue;
        }
        const Mesh& mesh = *filter->sharedMesh();
        const glm::mat4& model = renderer->transform().localToWorldMatrix();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh.bounds().center, 1.0f));
        const float radius = glm::length(mesh.bounds().extents) * MaxScale(model);
        if (!frustum.SphereVisible(centre, radius) ||
            TooSmallToSee(pass, centre, radius, frame.quality.minViewShare) ||
            BeyondCullDistance(*renderer, pass.position, centre, radius,
                               frame.quality.cullDistanceScale)) {
            continue;
        }
        const float distance = glm::length(centre - pass.position);
        // A mesh without submeshes is handled as one that spans all its indices.
        const size_t subCount = std::max<size_t>(mesh.subMeshes.size(), 1);
        for (size_t s = 0; s < subCount; ++s) {
            const Material* material =
                renderer->materials[std::min(s, renderer->materials.size() - 1)].get();
            if (material == nullptr) {
                continue;
            }
            // Holds the address of the filter's own mesh handle, so the filter must stay alive
            // until the frame has been drawn.
            MeshDraw draw{&filter->sharedMesh(),
                          material,
                          0,
                          static_cast<std::uint32_t>(mesh.triangles.size()),
                          model,
                          distance,
                          renderer->receiveShadows};
            if (!mesh.subMeshes.empty()) {
                draw.indexStart = mesh.subMeshes[s].indexStart;
                draw.indexCount = mesh.subMeshes[s].indexCount;
            }
            (material->blendMode == BlendMode::Opaque ? pass.opaque : pass.transparent)
                .push_back(draw);
        }
    }
    // Grouping by material saves state changes, and nearest first within a group lets the depth
    // test reject hidden pixels early. The address order of materials means nothing beyond the
    // grouping.
    std::sort(pass.opaque.begin(), pass.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return a.material != b.material ? a.material < b.material : a.distance < b.distance;
    });
    // Farthest first, because blending needs what lies behind to be drawn already. Distance is
    // taken to the bounds' centre, so the submeshes of one mesh tie.
    std::sort(pass.transparent.begin(), pass.transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
    AddEffects(frame, pass);
}

// Rebuilt for each pass because ribbons, particles and billboards turn towards that pass's camera.
// Batches follow the order sprites, lines, trails, particles and are not sorted by depth.
void FrameBuilder::AddEffects(const FrameData& frame, CameraPass& pass) {
    pass.effects.clear();
    pass.effectBatches.clear();
    // The first two rows of the view matrix are the camera's right and up directions in world
    // space.
    const glm::vec3 right = glm::vec3(glm::row(pass.view, 0));
    const glm::vec3 up = glm::vec3(glm::row(pass.view, 1));

    for (const SpriteRenderer* sprite : SpriteRenderer::Enabled()) {
        const Transform& t = sprite->transform();
        const glm::vec3 scale = t.worldScale();
        const glm::vec3 x =
            (sprite->billboard ? right : t.right()) * sprite->size.x * scale.x * 0.5f;
        const glm::vec3 y = (sprite->billboard ? up : t.up()) * sprite->size.y * scale.y * 0.5f;
        const glm::vec3 c = t.position();
        // A sprite carries its own texture and colour instead of a material, so it opens its batch
        // directly.
        pass.effectBatches.push_back({sprite->sprite.get(), false, false,
                                      static_cast<std::uint32_t>(pass.effects.size()), 0});
        const glm::vec3 corners[4] = {c - x - y, c - x + y, c + x + y, c + x - y};
        AddQuad(pass, corners, sprite->color, sprite->color);
    }
    for (const LineRenderer* line : LineRenderer::Enabled()) {
        // A loop counts its first point again at the end. With 4 points the count is 5, and index
        // 4 wraps back to point 0.
        const size_t count = line->positions.size() + (line->loop ? 1 : 0);
        if (line->positions.size() < 2) {
            continue;
        }
        BeginBatch(pass, line->material.get(), false);
        const glm::mat4& model = line->transform().localToWorldMatrix();
        auto at = [&](size_t i) {
            const glm::vec3& p = line->positions[i % line->positions.size()];
            return line->useWorldSpace ? p : glm::vec3(model * glm::vec4(p, 1.0f));
        };
        AddRibbon(pass, count, at, line->startWidth, line->endWidth,
                  Tint(line->material.get(), line->startColor),
                  Tint(line->material.get(), line->endColor));
    }
    // The particles setting turns off trails too; sprites and lines have been added by now and
    // remain.
    if (!frame.quality.particles) {
        return;
    }
    for (const TrailRenderer* trail : TrailRenderer::Enabled()) {
        const auto& points = trail->points();
        if (points.size() < 2) {
            continue;
        }
        BeginBatch(pass, trail->material.get(), false);
        // Oldest first: the tail carries the end width and colour.
        AddRibbon(
            pass, points.size(), [&](size_t i) { return points[i].position; }, trail->endWidth,
            trail->startWidth, Tint(trail->material.get(), trail->endColor),
            Tint(trail->material.get(), trail->startColor));
    }
    for (const ParticleSystem* system : ParticleSystem::Enabled()) {
        if (system->particles().empty()) {
            continue;
        }
        BeginBatch(pass, system->material.get(), true);
        const glm::mat4& model = system->transform().localToWorldMatrix();
        for (const Particle& p : system->particles()) {
            // A particle aged 1 of 4 seconds has a life of 0.25, so its colour is three quarters
            // start and one quarter end.
            const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const glm::vec4 color =
                Tint(system->material.get(),
                     system->startColor + (system->endColor - system->startColor) * life);
            // Only the centre goes through the transform; a particle's size is not affected by the
            // system's scale.
            const glm::vec3 c =
                system->worldSpace ? p.position : glm::vec3(model * glm::vec4(p.position, 1.0f));
            const glm::vec3 x = right * (p.size * 0.5f);
            const glm::vec3 y = up * (p.size * 0.5f);
            const glm::vec3 corners[4] = {c - x - y, c - x + y, c + x + y, c + x - y};
            AddQuad(pass, corners, color, color);
        }
    }
}

// Sums the mesh and effect triangles of the passes in use. A mesh seen by two cameras counts
// twice; shadow casters and the interface are not included.
std::uint64_t FrameData::triangleCount() const {
    std::uint64_t triangles = 0;
    for (size_t i = 0; i < passCount; ++i) {
        for (const MeshDraw& draw : passes[i].opaque) {
            triangles += draw.indexCount / 3;
        }
        for (const MeshDraw& draw : passes[i].transparent) {
            triangles += draw.indexCount / 3;
        }
        triangles += passes[i].effects.size() / 3;
    }
    return triangles;
}

}  // namespace lurno
