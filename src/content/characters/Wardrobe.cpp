/*
 * Builds the avatar's body and clothes as skinned meshes and hangs them under the model root. Each
 * part is put together from lofted shapes in a Piece, in the model's rest space, where a weighing
 * function turns each vertex position into a blend of at most two bones. Finish() turns a Piece
 * into an Item with its own short bone list and a small generated cloth texture. Items() makes the
 * whole list once, and Build() gives each item an object on the given avatar, bound to that
 * avatar's bones, while meshes and materials are shared between avatars.
 */
#include "content/characters/Wardrobe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "content/characters/AvatarBones.h"
#include "content/characters/BodyMesh.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/custom/ClothChange.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The skeleton's bones in its own order (Avatar::Build adds them so): the body, then per side
// the leg and the arm, then the fingers and thumbs.
enum Bone : int {
    // Build() uses these values as indices into the skeleton's bone list, 21 in all, so a new bone
    // must go in at the same place in both.
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kThighL,
    kShinL,
    kFootL,
    kUpperArmL,
    kForearmL,
    kHandL,
    kThighR,
    kShinR,
    kFootR,
    kUpperArmR,
    kForearmR,
    kHandR,
    kFingersL,
    kThumbL,
    kFingersR,
    kThumbR,
    kBoneCount
};

// The bones of one side, so the weighing functions need no left and right versions.
struct Sided {
    int thigh, shin, foot, upperArm, forearm, hand, fingers, thumb;
};
constexpr Sided kLeftBones{kThighL,   kShinL, kFootL,    kUpperArmL,
                           kForearmL, kHandL, kFingersL, kThumbL};
constexpr Sided kRightBones{kThighR,   kShinR, kFootR,    kUpperArmR,
                            kForearmR, kHandR, kFingersR, kThumbR};
// Left is negative x. A vertex at exactly x = 0 counts as right, so a blend that uses this near
// the middle must have faded to nothing there, as PelvisAt does.
const Sided& SideOf(float x) {
    return x < 0.0f ? kLeftBones : kRightBones;
}

// Heights of the joints at rest, from the bones' offsets (the root at the feet).
constexpr float kHipsY = AvatarBones::kHipsRest.y;
// Each height builds on its parent's, so a change to a bone's offset moves the joints, the blends
// and the clothes cut to these heights along with it.
constexpr float kSpineY = kHipsY + AvatarBones::kSpineRest.y;
constexpr float kChestY = kSpineY + AvatarBones::kChestRest.y;
constexpr float kNeckY = kChestY + AvatarBones::kNeckRest.y;
constexpr float kHeadY = kNeckY + AvatarBones::kHeadRest.y;
constexpr float kShoulderY = kChestY + AvatarBones::kShoulderY;
constexpr float kElbowY = kShoulderY - AvatarBones::kUpperArm;
constexpr float kWristY = kElbowY - AvatarBones::kForearm;
constexpr float kHipJointY = kHipsY + AvatarBones::kHipY;
constexpr float kKneeY = kHipJointY - AvatarBones::kThigh;
constexpr float kAnkleY = kKneeY - AvatarBones::kShin;
constexpr float kShoulderX = AvatarBones::kShoulderX;
constexpr float kHipX = AvatarBones::kHipX;

// Up to two bones per vertex: `a` with 1 - t, `b` with t.
struct Influence {
    // Only `t` is stored, so the two weights sum to one. A vertex on a single bone repeats it in
    // `a` and `b`.
    int a = kHips;
    int b = kHips;
    float t = 0.0f;
};

// 0 at `from`, 1 at `to`, clamped outside; the two must differ. Callers that want a blend growing
// downwards negate all three values: Ramp(-y, -1.0, -0.8) is 0 at y = 1.0, 0.5 at 0.9 and 1 at
// 0.8.
float Ramp(float value, float from, float to) {
    return glm::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

// Which bones carry a vertex at this rest position, by the body region it belongs to.
using Weigh = std::function<Influence(const vec3&)>;

// Ignores the position, for parts that move with one bone and do not bend.
Weigh Rigid(int bone) {
    return [bone](const vec3&) { return Influence{bone, bone, 0.0f}; };
}

// Hips, spine and chest by height; the top of the shoulders leans on the upper arms.
Influence TorsoAt(const vec3& p) {
    if (p.y < kSpineY + 0.05f) {
        return {kHips, kSpine, Ramp(p.y, kHipsY + 0.03f, kSpineY + 0.05f)};
    }
    // Both ramps have to open: the arm's share starts from zero at 0.13 out from the middle and
    // 0.1 below the shoulder, and reaches 0.6 at most, so the chest keeps at least 40% of the
    // shoulder's skin.
    if (std::abs(p.x) > 0.13f && p.y > kShoulderY - 0.1f) {
        return {kChest, SideOf(p.x).upperArm,
                0.6f * Ramp(std::abs(p.x), 0.13f, kShoulderX + 0.02f) *
                    Ramp(p.y, kShoulderY - 0.1f, kShoulderY - 0.02f)};
    }
    return {kSpine, kChest, Ramp(p.y, kChestY - 0.1f, kChestY + 0.02f)};
}

Influence NeckAt(const vec3& p) {
    // Two blends stacked, chest into neck and then neck into head, so a collar or a hood's lower
    // part turns only partly with the head.
    if (p.y < kNeckY + 0.04f) {
        return {kChest, kNeck, Ramp(p.y, kNeckY - 0.02f, kNeckY + 0.04f)};
    }
    return {kNeck, kHead, Ramp(p.y, kHeadY - 0.02f, kHeadY + 0.03f)};
}

Influence ArmAt(const vec3& p) {
    const Sided& side = SideOf(p.x);
    // Each band ends on the bone the next one starts with. Just above kElbowY + 0.04 a vertex is
    // all upper arm, and just below it the ramp to the upper arm is still 1; at the elbow itself
    // it is half and half. Moving a limit means moving the matching end of the ramp too, or the
    // skin jumps there.
    if (p.y > kElbowY + 0.04f) {
        return {side.upperArm, side.upperArm, 0.0f};
    }
    if (p.y > kWristY + 0.03f) {
        return {side.forearm, side.upperArm, Ramp(p.y, kElbowY - 0.04f, kElbowY + 0.04f)};
    }
    return {side.hand, side.forearm, Ramp(p.y, kWristY - 0.01f, kWristY + 0.03f)};
}

Influence HandAt(const vec3& p) {
    const Sided& side = SideOf(p.x);
    // The palm follows the hand down to 0.06 below the wrist and has passed to the fingers by
    // 0.085; halfway, at 0.0725, it is shared equally.
    return {side.hand, side.fingers, Ramp(-p.y, -(kWristY - 0.06f), -(kWristY - 0.085f))};
}

Influence LegAt(const vec3& p) {
    const Sided& side = SideOf(p.x);
    // Same scheme as ArmAt. Going up, the weight passes to the hips, half of it at the joint
    // itself, so the top of a leg stays with the pelvis while the thigh swings.
    if (p.y > kHipJointY - 0.06f) {
        return {side.thigh, kHips, Ramp(p.y, kHipJointY - 0.06f, kHipJointY + 0.06f)};
    }
    if (p.y > kAnkleY + 0.06f) {
        return {side.shin, side.thigh, Ramp(p.y, kKneeY - 0.05f, kKneeY + 0.05f)};
    }
    return {side.foot, side.shin, Ramp(p.y, kAnkleY + 0.02f, kAnkleY + 0.06f)};
}

// The hips, and below the crotch the thigh of its side.
Influence PelvisAt(const vec3& p) {
    // The second ramp brings the thigh's share to zero at the middle, where SideOf switches legs.
    // Without it, neighbouring vertices at x = -0.001 and 0.001 would follow different thighs and
    // the cloth would split between the legs.
    const float t =
        Ramp(-p.y, -(kHipJointY + 0.02f), -(kHipJointY - 0.08f)) * Ramp(std::abs(p.x), 0.0f, 0.06f);
    return {kHips, SideOf(p.x).thigh, t};
}

// A mesh under construction, in the model's rest space (the root at the feet).
struct Piece {
    std::vector<vec3> vertices;
    std::vector<vec3> normals;
    std::vector<vec2> uv;
    std::vector<vec4> colors;
    std::vector<std::uint32_t> triangles;
    std::vector<Influence> influences;

    // Adds `mesh`, placed by `place`, coloured `color`, weighted by `weigh`. Its texture
    // coordinates wrap it: u from the front (0) round to the back (1) on either side, so no
    // seam runs down it, and v from its foot to its top.
    void Add(const Mesh& mesh, const glm::mat4& place, const Weigh& weigh,
             vec4 color = vec4(1.0f)) {
        // Taken before any vertex is added: the mesh's own indices start at zero and are shifted
        // by this below.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const vec3 centre = mesh.bounds().center;
        const float low = mesh.bounds().min().y;
        // The lower limit keeps a flat mesh from dividing by zero.
        const float height = std::max(mesh.bounds().size().y, 1e-4f);
        // Only the turning part of the matrix, which is right for normals as long as `place` does
        // not scale unevenly; At() just turns and moves.
        const glm::mat3 turn(place);
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const vec3& local = mesh.vertices[i];
            const vec3 p = vec3(place * vec4(local, 1.0f));
            vertices.push_back(p);
            normals.push_back(glm::normalize(turn * mesh.normals[i]));
            // Measured from the mesh's own centre before placing, so the texture lies the same way
            // on a part wherever it sits. Straight ahead (+z) gives 0, either side a quarter turn
            // and so u = 0.5, the back 1.
            const float around = std::atan2(local.x - centre.x, local.z - centre.z);
            uv.push_back({std::abs(around) / 3.14159265f, (local.y - low) / height});
            colors.push_back(color);
            // Asked at the placed position, because the weighing functions compare it with joint
            // heights of the whole body.
            influences.push_back(weigh(p));
        }
        for (const std::uint32_t index : mesh.triangles) {
            triangles.push_back(first + index);
        }
    }
    void Add(const MeshRef& mesh, const Weigh& weigh, vec4 color = vec4(1.0f)) {
        Add(*mesh, glm::mat4(1.0f), weigh, color);
    }
};

// Turns about the mesh's own origin first, then moves. For a Limb that origin is its joint.
glm::mat4 At(vec3 offset, vec3 eulerDegrees = vec3(0.0f)) {
    return glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(Transform::Euler(eulerDegrees));
}

// A garment's cloth: a base colour with a weave, and a pattern in the accent colour.
enum class Pattern { Plain, Denim, HorizontalStripes, SideStripes, Checks, Dots, Knit, Leather };

// A repeatable pseudo-random value from 0 to 1. The arithmetic is unsigned, so overflow simply
// wraps.
float Noise(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Each pixel is the base colour or, where `mark` is set, the accent, darkened by `grain`. The
// coordinates from Piece::Add stretch the whole 32 by 32 image over each mesh added, so a pattern
// scales with the part: a sleeve gets as many stripes as the torso.
TextureRef Cloth(Pattern pattern, vec3 base, vec3 accent, int seed) {
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture2D>(kSize, kSize, false);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float grain = 0.9f + 0.1f * Noise(x, y, seed);
            bool mark = false;
            switch (pattern) {
                case Pattern::Plain:
                    break;
                case Pattern::Denim:
                    // A diagonal weave: half the diagonals reach up to 1.0, the others up to about
                    // 0.91. The mark takes roughly 7 in 100 of the 2 by 3 pixel blocks, as flecks.
                    grain = 0.78f + 0.22f * (((x + y) % 4 < 2) ? 1.0f : 0.6f) * Noise(x, y, seed);
                    mark = Noise(x / 2, y / 3, seed + 7) > 0.93f;
                    break;
                case Pattern::HorizontalStripes:
                    // Rows 0 to 3 accent, 4 to 7 base and so on: four accent bands over the
                    // height.
                    mark = (y / 4) % 2 == 0;
                    break;
                // Columns 12 to 14 of 32, so u from 0.375 to about 0.47, just in front of the side
                // at 0.5. Because u is folded, the one stripe in the texture shows on both sides
                // of a mesh.
                case Pattern::SideStripes:
                    // u runs from the front (0) to the back (1): the stripe sits at the sides.
                    mark = x > kSize * 11 / 32 && x < kSize * 15 / 32;
                    break;
                case Pattern::Checks:
                    mark = ((x / 6) + (y / 6)) % 2 == 0;
                    break;
                case Pattern::Dots:
                    // In whole pixels the sum stays under 4 only up to one step each way from the
                    // middle, so a dot is 3 by 3 pixels in each 8 by 8 tile.
                    mark = (x % 8 - 4) * (x % 8 - 4) + (y % 8 - 4) * (y % 8 - 4) < 4;
                    break;
                case Pattern::Knit:
                    // Every third column is 10% darker, and the accent fills three rows at each
                    // end, like a hem.
                    grain = 0.8f + 0.2f * ((x % 3 == 0) ? 0.5f : 1.0f);
                    mark = y < 3 || y > kSize - 4;
                    break;
                case Pattern::Leather:
                    grain = 0.85f + 0.15f * Noise(x / 2, y / 2, seed);
                    break;
            }
            const vec3 colour = (mark ? accent : base) * grain;
            texture->SetPixel(x, y, vec4(colour, 1.0f));
        }
    }
    texture->Apply();
    return texture;
}

// One item or body part as made once and shared: its mesh (weights on the item's own bone
// list), the skeleton bones that list names, and its look.
struct Item {
    std::string name;
    std::string holder;  // the category, or "Body"
    MeshRef mesh;
    // In the order in which the mesh's weights number them, so Build() must bind them in exactly
    // this order.
    std::vector<int> bones;
    MaterialRef material;
};

struct Look {
    // Fields left out of the braces keep these defaults; Plain and Leather set no marks and so
    // never show the accent.
    Pattern pattern = Pattern::Plain;
    vec3 base{1.0f};
    vec3 accent{1.0f};
    float smoothness = 0.25f;
    float metallic = 0.0f;
};

// Moves the vertex data out of `piece`, which must not be used for another item afterwards.
Item Finish(std::string name, std::string holder, Piece& piece, const Look& look) {
    Item item;
    item.name = std::move(name);
    item.holder = std::move(holder);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = item.name;
    mesh->vertices = std::move(piece.vertices);
    mesh->normals = std::move(piece.normals);
    mesh->uv = std::move(piece.uv);
    mesh->colors = std::move(piece.colors);
    mesh->triangles = std::move(piece.triangles);
    // Only the bones the item uses go in its list.
    std::array<int, kBoneCount> slot{};
    // Maps a skeleton bone to its place in the item's list, -1 while unused. Numbers go out in
    // order of first use: a vertex {kHead, kHead, 0} coming first gives kHead slot 0, and both of
    // its weight entries then point at 0 with weights 1 and 0. A bone named with zero weight is
    // listed too.
    slot.fill(-1);
    for (const Influence& influence : piece.influences) {
        for (const int bone : {influence.a, influence.b}) {
            if (slot[bone] < 0) {
                slot[bone] = static_cast<int>(item.bones.size());
                item.bones.push_back(bone);
            }
        }
    }
    for (const Influence& influence : piece.influences) {
        BoneWeight weight;
        weight.bones[0] = static_cast<std::uint32_t>(slot[influence.a]);
        weight.bones[1] = static_cast<std::uint32_t>(slot[influence.b]);
        weight.weights[0] = 1.0f - influence.t;
        weight.weights[1] = influence.t;
        mesh->boneWeights.push_back(weight);
    }
    mesh->RecalculateBounds();
    auto material = MakeMaterial(vec4(1.0f), look.metallic, look.smoothness);
    material->name = item.name;
    // The noise is seeded from the item's name, so grain differs between items but does not change
    // within a run.
    material->mainTexture = Cloth(look.pattern, look.base, look.accent,
                                  static_cast<int>(std::hash<std::string>{}(item.name) & 0xffff));
    material->useVertexColors = true;
    item.material = std::move(material);
    item.mesh = std::move(mesh);
    return item;
}

constexpr vec3 kSkin{0.86f, 0.66f, 0.52f};
constexpr float kSides[2] = {-1.0f, 1.0f};

// A tube down an arm from the shoulder, rings every few centimetres so it bends at the elbow.
MeshRef ArmTube(std::string name, float side, float top, float bottom, float radiusTop,
                float radiusBottom) {
    std::vector<LoftRing> rings;
    // Fifteen rings from bottom to top. The base radius runs evenly between the two ends, but `t`
    // measures the place on the whole arm, not on this tube: the muscle factor is 1.08 a quarter
    // of the way up from the wrist and 0.92 at three quarters. A sleeve of any length therefore
    // swells and narrows where the arm inside it does.
    const int count = 14;
    for (int i = 0; i <= count; ++i) {
        const float y = bottom + (top - bottom) * static_cast<float>(i) / count;
        const float t = (y - kWristY) / (kShoulderY - kWristY);
        const float r = radiusBottom + (radiusTop - radiusBottom) * Ramp(y, bottom, top);
        const float muscle = 1.0f + 0.08f * std::sin(t * 6.2831853f);
        rings.push_back({{side * kShoulderX, y, 0.0f}, r * muscle, r * muscle});
    }
    return BodyMesh::Loft(std::move(name), rings);
}

// A tube down a leg from the hip joint, bending at the knee.
MeshRef LegTube(std::string name, float side, float top, float bottom, float radiusTop,
                float radiusBottom, float flare = 1.0f) {
    std::vector<LoftRing> rings;
    const int count = 16;
    for (int i = 0; i <= count; ++i) {
        const float y = bottom + (top - bottom) * static_cast<float>(i) / count;
        const float t = Ramp(y, bottom, top);
        float r = radiusBottom + (radiusTop - radiusBottom) * t;
        // The flare starts just above the knee and is full at the bottom: with 1.15 a radius of
        // 0.05 ends as 0.0575. A tube that stops higher than this never enters the branch, which
        // also keeps the ramp's two ends apart.
        if (y < kKneeY + 0.02f) {
            r *= 1.0f + (flare - 1.0f) * Ramp(-y, -(kKneeY + 0.02f), -bottom);
        }
        rings.push_back({{side * kHipX, y, 0.0f}, r, r * 1.05f});
    }
    return BodyMesh::Loft(std::move(name), rings);
}

// The torso from `bottom` to `top`, `grow` wider than the bare body.
MeshRef TorsoTube(std::string name, float bottom, float top, float grow) {
    const struct {
        float y, rx, rz, z;
    } profile[] = {
        {kHipsY - 0.12f, 0.15f, 0.1f, 0.0f},          {kHipsY - 0.02f, 0.165f, 0.105f, 0.0f},
        {kHipsY + 0.08f, 0.15f, 0.1f, 0.0f},          {kSpineY + 0.05f, 0.148f, 0.098f, 0.01f},
        {kChestY - 0.08f, 0.16f, 0.105f, 0.015f},     {kChestY + 0.04f, 0.175f, 0.11f, 0.012f},
        {kChestY + 0.12f, 0.178f, 0.1f, 0.0f},        {kShoulderY - 0.01f, 0.16f, 0.088f, 0.0f},
        {kShoulderY + 0.02f, 0.12f, 0.075f, -0.005f}, {kNeckY + 0.02f, 0.07f, 0.06f, -0.01f}};
    std::vector<LoftRing> rings;
    for (const auto& ring : profile) {
        // Whole profile rings are taken, nothing is cut between them: a bottom of kHipsY - 0.1
        // begins at the ring at kHipsY - 0.02. The small tolerance keeps a ring whose height is
        // asked for exactly, such as kNeckY + 0.02.
        if (ring.y >= bottom - 1e-4f && ring.y <= top + 1e-4f) {
            // The bare torso grows by -0.004 and the tee by 0.008, which leaves 0.012 between skin
            // and cloth.
            rings.push_back({{0.0f, ring.y, ring.z}, ring.rx + grow, ring.rz + grow});
        }
    }
    return BodyMesh::Loft(std::move(name), rings);
}

// A foot or shoe from heel to toe along +z at a side, `grow` larger than the bare foot, the
// sole `sole` below the ankle's floor; `shaft` raises the top up the shin (boots).
MeshRef FootShape(std::string name, float side, float grow, float shaft = 0.0f) {
    // Rings along the foot: along (z), half width, half height, centre height above the floor.
    const struct {
        float along, halfWidth, halfHeight, up;
    } profile[] = {{-0.075f, 0.028f, 0.025f, 0.04f}, {-0.062f, 0.042f, 0.04f, 0.05f},
                   {-0.01f, 0.045f, 0.05f, 0.058f},  {0.07f, 0.048f, 0.036f, 0.04f},
                   {0.14f, 0.047f, 0.027f, 0.03f},   {0.18f, 0.036f, 0.02f, 0.024f},
                   {0.198f, 0.018f, 0.011f, 0.02f}};
    std::vector<LoftRing> rings;
    for (const auto& ring : profile) {
        // Lofted along y, then laid down: y becomes z, z becomes height.
        rings.push_back({{0.0f, ring.along, 0.0f}, ring.halfWidth + grow, ring.halfHeight + grow});
    }
    MeshRef mesh = BodyMesh::Loft(name, rings);
    // Lay it down along +z and lift each ring to its height.
    for (vec3& v : mesh->vertices) {
        const float along = v.y;
        float up = 0.0f;
        // Each later match overwrites the earlier one, so the last profile ring at or behind the
        // point counts. Between rings the height is interpolated: at 0.105 along, halfway from
        // 0.07 to 0.14, it is 0.035, between 0.04 and 0.03. Cap centres lie level with their ring
        // and get its height.
        for (size_t i = 0; i + 1 < std::size(profile); ++i) {
            if (along >= profile[i].along - 1e-4f) {
                const float t = Ramp(along, profile[i].along, profile[i + 1].along);
                up = profile[i].up + (profile[i + 1].up - profile[i].up) * t;
            }
        }
        v = {side * kHipX + v.x, up + v.z, along};
    }
    // The shaft is a second tube of five rings starting 0.06 up, appended with its indices
    // shifted. It overlaps the foot and shares no vertices with it.
    if (shaft > 0.0f) {
        std::vector<LoftRing> leg;
        for (int i = 0; i <= 4; ++i) {
            const float y = 0.06f + shaft * static_cast<float>(i) / 4.0f;
            leg.push_back({{side * kHipX, y, -0.005f}, 0.05f + grow, 0.055f + grow});
        }
        MeshRef tube = BodyMesh::Loft(name, leg);
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), tube->vertices.begin(), tube->vertices.end());
        for (const std::uint32_t index : tube->triangles) {
            mesh->triangles.push_back(first + index);
        }
    }
    // Vertices were moved, and perhaps added, after Loft() finished, and Piece::Add reads a normal
    // for each one as well as the bounds, so both are made anew.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Round caps over the shoulder joints, where the torso meets the arms.
void AddShoulders(Piece& piece, float grow, vec4 color = vec4(1.0f)) {
    for (const float side : kSides) {
        piece.Add(
            BodyMesh::Ellipsoid("Shoulder", {0.062f + grow, 0.056f + grow, 0.058f + grow},
                                {side * (kShoulderX - 0.015f), kShoulderY - 0.02f, 0.0f}),
            [side](const vec3& p) {
                // Multiplying by `side` makes outwards positive on either arm, so one ramp serves
                // both: all chest 0.06 inside the joint, all upper arm 0.02 beyond it.
                return Influence{kChest, SideOf(side).upperArm,
                                 Ramp(side * p.x, kShoulderX - 0.06f, kShoulderX + 0.02f)};
            },
            color);
    }
}

vec3 HeadPoint(vec3 offset) {
    return vec3(0.0f, kHeadY, 0.0f) + offset;
}

MeshRef HeadEllipsoid(std::string name, vec3 radii, vec3 offset) {
    return BodyMesh::Ellipsoid(std::move(name), radii, HeadPoint(offset));
}

void AddBody(std::vector<Item>& items) {
    // The skin is split into separate items rather than one mesh, each named by a shared constant,
    // so a part can be dealt with without touching its neighbours.
    const std::string body(ClothChange::kBodyName);
    {
        Piece head;
        const Weigh onHead = Rigid(kHead);
        head.Add(HeadEllipsoid("Face", {0.078f, 0.112f, 0.094f}, {0, 0.105f, 0.012f}), onHead);
        head.Add(HeadEllipsoid("Jaw", {0.06f, 0.048f, 0.068f}, {0, 0.045f, 0.018f}), onHead);
        head.Add(HeadEllipsoid("Nose", {0.013f, 0.024f, 0.018f}, {0, 0.095f, 0.1f}), onHead);
        head.Add(HeadEllipsoid("Mouth", {0.021f, 0.006f, 0.01f}, {0, 0.06f, 0.093f}), onHead,
                 {0.72f, 0.44f, 0.4f, 1.0f});
        for (const float side : kSides) {
            head.Add(
                HeadEllipsoid("Eye", {0.011f, 0.008f, 0.006f}, {side * 0.031f, 0.122f, 0.098f}),
                onHead, {0.09f, 0.08f, 0.09f, 1.0f});
            head.Add(HeadEllipsoid("Brow", {0.02f, 0.005f, 0.008f}, {side * 0.032f, 0.14f, 0.094f}),
                     onHead, {0.2f, 0.13f, 0.08f, 1.0f});
            head.Add(HeadEllipsoid("Ear", {0.012f, 0.028f, 0.018f}, {side * 0.078f, 0.108f, 0.0f}),
                     onHead);
        }
        // The neck belongs to the head's item but is weighted from chest to head, so its foot
        // stays with the chest while the head turns.
        head.Add(BodyMesh::Loft("Neck", {{{0, kNeckY - 0.02f, 0.0f}, 0.072f, 0.066f},
                                         {{0, kHeadY + 0.02f, 0.008f}, 0.064f, 0.06f},
                                         {{0, kHeadY + 0.07f, 0.015f}, 0.054f, 0.052f}}),
                 NeckAt);
        items.push_back(
            Finish(std::string(Wardrobe::kBodyHead), body, head, {Pattern::Plain, kSkin}));
    }
    {
        Piece torso;
        torso.Add(TorsoTube("Torso", kSpineY - 0.04f, kNeckY + 0.03f, -0.004f), TorsoAt);
        items.push_back(
            Finish(std::string(ClothChange::kBodyTorso), body, torso, {Pattern::Plain, kSkin}));
    }
    {
        Piece arms;
        for (const float side : kSides) {
            arms.Add(ArmTube("Arm", side, kShoulderY + 0.01f, kWristY + 0.01f, 0.052f, 0.032f),
                     ArmAt);
        }
        // The shoulder caps go with the arms, not the torso; each top adds its own, 0.008 or 0.012
        // larger.
        AddShoulders(arms, 0.0f);
        items.push_back(
            Finish(std::string(ClothChange::kBodyArms), body, arms, {Pattern::Plain, kSkin}));
    }
    {
        Piece palms;
        Piece fingers;
        for (const float side : kSides) {
            const float x = side * kShoulderX;
            palms.Add(
                BodyMesh::Ellipsoid("Palm", {0.022f, 0.05f, 0.042f}, {x, kWristY - 0.045f, 0.004f}),
                HandAt);
            // A Limb hangs from the origin, so it needs placing: tilted 12 degrees forwards, then
            // moved to 0.075 below the wrist. AddGloves repeats these numbers and the thumb's;
            // change them together, or the skin shows through the glove.
            fingers.Add(*BodyMesh::Limb("Fingers", 0.06f, {0.019f, 0.038f}, {0.014f, 0.03f}, 1.0f),
                        At({x, kWristY - 0.075f, 0.01f}, {-12.0f, 0.0f, 0.0f}),
                        Rigid(SideOf(side).fingers));
            fingers.Add(
                *BodyMesh::Limb("Thumb", 0.045f, {0.012f, 0.012f}, {0.009f, 0.009f}, 1.0f),
                At({x - side * 0.012f, kWristY - 0.03f, 0.035f}, {-30.0f, 0.0f, side * 10.0f}),
                Rigid(SideOf(side).thumb));
        }
        items.push_back(
            Finish(std::string(ClothChange::kBodyPalms), body, palms, {Pattern::Plain, kSkin}));
        items.push_back(
            Finish(std::string(ClothChange::kBodyFingers), body, fingers, {Pattern::Plain, kSkin}));
    }
    {
        Piece thighs;
        thighs.Add(BodyMesh::Loft("Briefs", {{{0, kHipJointY - 0.1f, 0.0f}, 0.14f, 0.095f},
                                             {{0, kHipsY - 0.02f, 0.0f}, 0.16f, 0.103f},
                                             {{0, kHipsY + 0.06f, 0.0f}, 0.148f, 0.097f}}),
                   PelvisAt, {0.3f, 0.3f, 0.34f, 1.0f});
        for (const float side : kSides) {
            // Thigh and shin overlap by 0.02 at the knee, with the same end radius of 0.05 and the
            // same weighing, so they bend as one and no gap opens.
            thighs.Add(LegTube("Thigh", side, kHipJointY + 0.02f, kKneeY - 0.01f, 0.078f, 0.05f),
                       LegAt);
        }
        items.push_back(
            Finish(std::string(ClothChange::kBodyThighs), body, thighs, {Pattern::Plain, kSkin}));
        Piece shins;
        for (const float side : kSides) {
            shins.Add(LegTube("Shin", side, kKneeY + 0.01f, kAnkleY + 0.02f, 0.05f, 0.036f), LegAt);
        }
        items.push_back(
            Finish(std::string(ClothChange::kBodyShins), body, shins, {Pattern::Plain, kSkin}));
        Piece feet;
        for (const float side : kSides) {
            // Drawn in by 0.006, so that the shoes, which grow by 0.004 or more, enclose it.
            feet.Add(FootShape("Foot", side, -0.006f), Rigid(SideOf(side).foot));
        }
        items.push_back(
            Finish(std::string(ClothChange::kBodyFeet), body, feet, {Pattern::Plain, kSkin}));
    }
}

void AddHairs(std::vector<Item>& items) {
    // Within a category the items are added as _1, _2, _3, and Build() creates the children in
    // list order, so the order here is the child order. Keep to it in all the functions below.
    const Weigh onHead = Rigid(kHead);
    const vec3 brown{0.22f, 0.13f, 0.07f};
    {
        Piece crop;  // a short crop down to the nape
        // Two ellipsoids make the hair: one over the top, standing out 0.008 from the face at the
        // sides, and one lower and further back that covers the nape.
        crop.Add(HeadEllipsoid("Hair", {0.086f, 0.082f, 0.102f}, {0, 0.145f, -0.008f}), onHead);
        crop.Add(HeadEllipsoid("HairBack", {0.08f, 0.062f, 0.076f}, {0, 0.098f, -0.03f}), onHead);
        items.push_back(Finish("Hairs_1", "Hairs", crop, {Pattern::Knit, brown, brown * 0.8f}));
    }
    {
        Piece quiff;  // swept up at the front, fair
        quiff.Add(HeadEllipsoid("Hair", {0.085f, 0.08f, 0.1f}, {0, 0.148f, -0.01f}), onHead);
        quiff.Add(HeadEllipsoid("Quiff", {0.06f, 0.045f, 0.05f}, {0, 0.215f, 0.05f}), onHead);
        quiff.Add(HeadEllipsoid("HairBack", {0.08f, 0.06f, 0.075f}, {0, 0.1f, -0.03f}), onHead);
        const vec3 fair{0.78f, 0.6f, 0.3f};
        items.push_back(
            Finish("Hairs_2", "Hairs", quiff, {Pattern::Knit, fair, fair * 0.85f, 0.4f}));
    }
    {
        Piece buzz;  // close to the scalp, black
        buzz.Add(HeadEllipsoid("Buzz", {0.081f, 0.07f, 0.097f}, {0, 0.14f, 0.0f}), onHead);
        const vec3 black{0.07f, 0.06f, 0.06f};
        items.push_back(Finish("Hairs_3", "Hairs", buzz, {Pattern::Plain, black, black, 0.2f}));
    }
}

void AddHats(std::vector<Item>& items) {
    const Weigh onHead = Rigid(kHead);
    {
        Piece cap;  // a baseball cap: crown, peak and a button on top
        // The crown's top is at 0.16 + 0.07 = 0.23, where the button sits; the peak is a flat
        // ellipsoid pushed 0.11 forwards.
        cap.Add(HeadEllipsoid("Crown", {0.09f, 0.07f, 0.105f}, {0, 0.16f, -0.005f}), onHead);
        cap.Add(HeadEllipsoid("Peak", {0.075f, 0.008f, 0.06f}, {0, 0.15f, 0.11f}), onHead,
                {0.85f, 0.85f, 0.85f, 1.0f});
        cap.Add(HeadEllipsoid("Button", {0.012f, 0.008f, 0.012f}, {0, 0.232f, -0.005f}), onHead);
        items.push_back(Finish("Hats_1", "Hats", cap,
                               {Pattern::Plain, {0.75f, 0.12f, 0.1f}, {0.75f, 0.12f, 0.1f}}));
    }
    {
        Piece helmet;  // a full helmet over the ears with a dark visor band
        helmet.Add(HeadEllipsoid("Shell", {0.115f, 0.125f, 0.13f}, {0, 0.12f, -0.005f}), onHead);
        // Reaches 0.142 forwards against the shell's 0.125, so the band stands out from the shell.
        helmet.Add(HeadEllipsoid("Visor", {0.09f, 0.03f, 0.03f}, {0, 0.125f, 0.112f}), onHead,
                   {0.12f, 0.13f, 0.18f, 1.0f});
        items.push_back(
            Finish("Hats_2", "Hats", helmet,
                   {Pattern::HorizontalStripes, {0.92f, 0.92f, 0.94f}, {0.1f, 0.3f, 0.8f}, 0.8f}));
    }
    {
        Piece hood;  // a hood drawn up round the face, falling to the shoulders
        hood.Add(HeadEllipsoid("Hood", {0.105f, 0.13f, 0.12f}, {0, 0.12f, -0.03f}), onHead);
        // Weighted by height, not fixed to the head: the lower rim stays with the chest while the
        // top turns with the hood.
        hood.Add(BodyMesh::Loft("HoodFall", {{{0, kNeckY - 0.03f, -0.02f}, 0.13f, 0.1f},
                                             {{0, kNeckY + 0.04f, -0.03f}, 0.1f, 0.09f},
                                             {{0, kHeadY + 0.04f, -0.04f}, 0.09f, 0.085f}}),
                 NeckAt);
        items.push_back(Finish("Hats_3", "Hats", hood,
                               {Pattern::Knit, {0.3f, 0.33f, 0.36f}, {0.25f, 0.27f, 0.3f}}));
    }
}

void AddMasks(std::vector<Item>& items) {
    const Weigh onHead = Rigid(kHead);
    {
        Piece mask;  // a white face mask with dark eye holes
        mask.Add(HeadEllipsoid("Mask", {0.072f, 0.1f, 0.05f}, {0, 0.1f, 0.062f}), onHead);
        for (const float side : kSides) {
            // No hole is cut: these ellipsoids reach 0.116 forwards, where the mask's own surface
            // is at about 0.106.
            mask.Add(
                HeadEllipsoid("EyeHole", {0.016f, 0.01f, 0.008f}, {side * 0.031f, 0.122f, 0.108f}),
                onHead, {0.05f, 0.05f, 0.05f, 1.0f});
        }
        items.push_back(Finish("Masks_1", "Masks", mask,
                               {Pattern::Plain, {0.93f, 0.92f, 0.88f}, {0.9f, 0.9f, 0.9f}, 0.6f}));
    }
    {
        Piece balaclava;  // black wool over head and neck, open at the eyes
        balaclava.Add(HeadEllipsoid("Wool", {0.088f, 0.12f, 0.105f}, {0, 0.105f, 0.008f}), onHead);
        balaclava.Add(HeadEllipsoid("EyeSlot", {0.055f, 0.016f, 0.01f}, {0, 0.122f, 0.108f}),
                      onHead, {kSkin, 1.0f});
        balaclava.Add(BodyMesh::Loft("NeckWool", {{{0, kNeckY - 0.01f, 0.0f}, 0.07f, 0.066f},
                                                  {{0, kHeadY + 0.03f, 0.01f}, 0.064f, 0.062f}}),
                      NeckAt);
        items.push_back(Finish("Masks_2", "Masks", balaclava,
                               {Pattern::Knit, {0.08f, 0.08f, 0.09f}, {0.05f, 0.05f, 0.06f}}));
    }
    {
        Piece bandana;  // a patterned scarf over nose and mouth
        bandana.Add(HeadEllipsoid("Scarf", {0.075f, 0.055f, 0.07f}, {0, 0.06f, 0.035f}), onHead);
        items.push_back(Finish("Masks_3", "Masks", bandana,
                               {Pattern::Dots, {0.6f, 0.08f, 0.1f}, {0.95f, 0.95f, 0.95f}}));
    }
}

void AddEyewears(std::vector<Item>& items) {
    const Weigh onHead = Rigid(kHead);
    // The frame the three items share: two lenses, two side arms and a bridge just ahead of them.
    // Lens size and depth vary, the other positions are fixed. One material serves the whole item,
    // so lens and frame differ by vertex colour over a white cloth.
    const auto frame = [&](Piece& piece, vec3 lens, float z, vec4 lensColor, vec4 frameColor) {
        for (const float side : kSides) {
            piece.Add(HeadEllipsoid("Lens", lens, {side * 0.032f, 0.122f, z}), onHead, lensColor);
            piece.Add(
                HeadEllipsoid("Arm", {0.004f, 0.004f, 0.05f}, {side * 0.074f, 0.125f, 0.055f}),
                onHead, frameColor);
        }
        piece.Add(HeadEllipsoid("Bridge", {0.012f, 0.003f, 0.003f}, {0, 0.125f, z + 0.004f}),
                  onHead, frameColor);
    };
    {
        Piece sunglasses;
        frame(sunglasses, {0.024f, 0.016f, 0.005f}, 0.106f, {0.06f, 0.06f, 0.07f, 1.0f},
              {0.1f, 0.1f, 0.1f, 1.0f});
        items.push_back(Finish("Eyewears_1", "Eyewears", sunglasses,
                               {Pattern::Plain, vec3(1.0f), vec3(1.0f), 0.9f}));
    }
    {
        Piece goggles;  // orange lenses on a strap round the head
        frame(goggles, {0.03f, 0.022f, 0.012f}, 0.104f, {0.95f, 0.5f, 0.1f, 1.0f},
              {0.15f, 0.15f, 0.15f, 1.0f});
        goggles.Add(HeadEllipsoid("Strap", {0.089f, 0.012f, 0.101f}, {0, 0.124f, 0.0f}), onHead,
                    {0.15f, 0.15f, 0.15f, 1.0f});
        items.push_back(Finish("Eyewears_2", "Eyewears", goggles,
                               {Pattern::Plain, vec3(1.0f), vec3(1.0f), 0.8f}));
    }
    {
        Piece glasses;  // round reading glasses, pale lenses, gold frame
        frame(glasses, {0.018f, 0.018f, 0.003f}, 0.105f, {0.75f, 0.85f, 0.9f, 1.0f},
              {0.8f, 0.65f, 0.25f, 1.0f});
        items.push_back(Finish("Eyewears_3", "Eyewears", glasses,
                               {Pattern::Plain, vec3(1.0f), vec3(1.0f), 0.9f, 0.6f}));
    }
}

void AddFacialHair(std::vector<Item>& items) {
    const Weigh onHead = Rigid(kHead);
    const vec3 brown{0.24f, 0.15f, 0.08f};
    {
        Piece full;  // a full beard over jaw and chin
        full.Add(HeadEllipsoid("Beard", {0.068f, 0.058f, 0.074f}, {0, 0.04f, 0.022f}), onHead);
        full.Add(HeadEllipsoid("Chin", {0.04f, 0.035f, 0.03f}, {0, 0.02f, 0.07f}), onHead);
        items.push_back(Finish("Beards_1", "Beards", full, {Pattern::Knit, brown, brown * 0.8f}));
    }
    {
        Piece stubble;  // a shadow of stubble close to the jaw
        // Only 0.002 to 0.003 larger than the jaw's radii of 0.06, 0.048 and 0.068. The denim
        // pattern's flecks serve as speckle.
        stubble.Add(HeadEllipsoid("Stubble", {0.063f, 0.05f, 0.071f}, {0, 0.045f, 0.019f}), onHead);
        const vec3 shadow = kSkin * 0.62f;
        items.push_back(
            Finish("Beards_2", "Beards", stubble, {Pattern::Denim, shadow, shadow * 0.8f}));
    }
    {
        Piece goatee;  // a small pointed goatee
        goatee.Add(HeadEllipsoid("Goatee", {0.025f, 0.035f, 0.02f}, {0, 0.015f, 0.072f}), onHead);
        const vec3 black{0.1f, 0.08f, 0.07f};
        items.push_back(Finish("Beards_3", "Beards", goatee, {Pattern::Knit, black, black}));
    }
    {
        Piece moustache;
        // Sits between the mouth at 0.06 and the nose at 0.095; the three moustaches stay within
        // 0.002 of each other in height.
        moustache.Add(HeadEllipsoid("Moustache", {0.032f, 0.009f, 0.012f}, {0, 0.073f, 0.096f}),
                      onHead);
        items.push_back(
            Finish("Moustaches_1", "Moustaches", moustache, {Pattern::Knit, brown, brown}));
    }
    {
        Piece handlebar;  // curled up at both tips
        handlebar.Add(HeadEllipsoid("Moustache", {0.03f, 0.008f, 0.012f}, {0, 0.074f, 0.096f}),
                      onHead);
        for (const float side : kSides) {
            handlebar.Add(
                HeadEllipsoid("Tip", {0.014f, 0.006f, 0.008f}, {side * 0.038f, 0.082f, 0.088f}),
                onHead);
        }
        const vec3 ginger{0.6f, 0.3f, 0.1f};
        items.push_back(
            Finish("Moustaches_2", "Moustaches", handlebar, {Pattern::Knit, ginger, ginger}));
    }
    {
        Piece pencil;  // a thin pencil line
        pencil.Add(HeadEllipsoid("Moustache", {0.026f, 0.004f, 0.007f}, {0, 0.072f, 0.098f}),
                   onHead);
        const vec3 black{0.08f, 0.07f, 0.06f};
        items.push_back(
            Finish("Moustaches_3", "Moustaches", pencil, {Pattern::Plain, black, black}));
    }
}

void AddTops(std::vector<Item>& items) {
    {
        Piece tee;  // a striped T-shirt with short sleeves
        // How far a garment stands off the torso is a matter of `grow`: the tee 0.008, the hoodie
        // 0.016, the jacket 0.02. Sleeves give absolute radii instead, which must stay above the
        // bare arm's 0.052 to 0.032.
        tee.Add(TorsoTube("Tee", kHipsY - 0.02f, kNeckY + 0.02f, 0.008f), TorsoAt);
        AddShoulders(tee, 0.008f);
        for (const float side : kSides) {
            tee.Add(ArmTube("Sleeve", side, kShoulderY + 0.015f, kShoulderY - 0.15f, 0.06f, 0.054f),
                    ArmAt);
        }
        items.push_back(
            Finish("Tops_1", "Tops", tee,
                   {Pattern::HorizontalStripes, {0.92f, 0.92f, 0.9f}, {0.1f, 0.2f, 0.5f}}));
    }
    {
        Piece jacket;  // a zipped jacket with long sleeves, collar and cuffs
        jacket.Add(TorsoTube("Jacket", kHipsY - 0.1f, kNeckY + 0.03f, 0.02f), TorsoAt);
        AddShoulders(jacket, 0.012f);
        jacket.Add(BodyMesh::Loft("Collar", {{{0, kNeckY - 0.02f, -0.01f}, 0.095f, 0.08f},
                                             {{0, kNeckY + 0.04f, -0.018f}, 0.08f, 0.07f},
                                             {{0, kNeckY + 0.06f, -0.03f}, 0.077f, 0.065f}}),
                   NeckAt);
        // A thin strip of three small rings whose centres follow the body's curve: further forward
        // at the chest, back again towards the shoulder.
        jacket.Add(BodyMesh::Loft("Zip", {{{0, kHipsY - 0.09f, 0.127f}, 0.006f, 0.004f},
                                          {{0, kChestY + 0.06f, 0.134f}, 0.006f, 0.004f},
                                          {{0, kShoulderY + 0.0f, 0.11f}, 0.006f, 0.004f}}),
                   TorsoAt, {0.75f, 0.75f, 0.78f, 1.0f});
        for (const float side : kSides) {
            jacket.Add(ArmTube("Sleeve", side, kShoulderY + 0.02f, kWristY + 0.03f, 0.062f, 0.045f),
                       ArmAt);
            // Overlaps the sleeve's end by 0.02 and is slightly wider there, so it shows as a
            // band.
            jacket.Add(ArmTube("Cuff", side, kWristY + 0.05f, kWristY + 0.02f, 0.047f, 0.045f),
                       ArmAt, {0.5f, 0.5f, 0.5f, 1.0f});
        }
        items.push_back(
            Finish("Tops_2", "Tops", jacket,
                   {Pattern::Leather, {0.22f, 0.28f, 0.2f}, {0.2f, 0.26f, 0.18f}, 0.35f}));
    }
    {
        Piece hoodie;  // a short-sleeved hoodie: hood at the back, pouch pocket, drawstrings
        hoodie.Add(TorsoTube("Hoodie", kHipsY - 0.06f, kNeckY + 0.02f, 0.016f), TorsoAt);
        AddShoulders(hoodie, 0.012f);
        // Follows the torso's bones, not the head's, so the lowered hood stays on the back when
        // the head turns.
        hoodie.Add(
            BodyMesh::Ellipsoid("Hood", {0.12f, 0.07f, 0.06f}, {0.0f, kShoulderY + 0.02f, -0.085f}),
            TorsoAt);
        hoodie.Add(
            BodyMesh::Ellipsoid("Pouch", {0.1f, 0.05f, 0.02f}, {0.0f, kHipsY + 0.03f, 0.105f}),
            TorsoAt, {0.85f, 0.85f, 0.85f, 1.0f});
        for (const float side : kSides) {
            hoodie.Add(
                BodyMesh::Loft("String", {{{side * 0.03f, kChestY + 0.02f, 0.128f}, 0.004f, 0.004f},
                                          {{side * 0.03f, kShoulderY, 0.1f}, 0.004f, 0.004f}}),
                TorsoAt, {0.95f, 0.95f, 0.95f, 1.0f});
            hoodie.Add(
                ArmTube("Sleeve", side, kShoulderY + 0.02f, kShoulderY - 0.2f, 0.064f, 0.056f),
                ArmAt);
        }
        items.push_back(Finish("Tops_3", "Tops", hoodie,
                               {Pattern::Knit, {0.85f, 0.55f, 0.1f}, {0.7f, 0.45f, 0.08f}}));
    }
}

void AddGloves(std::vector<Item>& items) {
    // The bare hand's shapes in the same places with `grow` added, plus a short wrist tube over
    // the joint between palm and forearm. Without `withFingers` the item has no cloth on fingers
    // or thumb.
    const auto hands = [](Piece& piece, float grow, bool withFingers) {
        for (const float side : kSides) {
            const float x = side * kShoulderX;
            piece.Add(BodyMesh::Ellipsoid("Palm", {0.022f + grow, 0.052f + grow, 0.042f + grow},
                                          {x, kWristY - 0.045f, 0.004f}),
                      HandAt);
            piece.Add(ArmTube("Wrist", side, kWristY + 0.025f, kWristY - 0.02f, 0.034f + grow,
                              0.032f + grow),
                      ArmAt);
            if (withFingers) {
                piece.Add(*BodyMesh::Limb("Fingers", 0.062f, {0.019f + grow, 0.038f + grow},
                                          {0.015f + grow, 0.031f + grow}, 1.0f),
                          At({x, kWristY - 0.075f, 0.01f}, {-12.0f, 0.0f, 0.0f}),
                          Rigid(SideOf(side).fingers));
                piece.Add(
                    *BodyMesh::Limb("Thumb", 0.047f, {0.013f + grow, 0.013f + grow},
                                    {0.01f + grow, 0.01f + grow}, 1.0f),
                    At({x - side * 0.012f, kWristY - 0.03f, 0.035f}, {-30.0f, 0.0f, side * 10.0f}),
                    Rigid(SideOf(side).thumb));
            }
        }
    };
    {
        Piece leather;  // black driving gloves
        hands(leather, 0.003f, true);
        items.push_back(Finish("Gloves_1", "Gloves", leather,
                               {Pattern::Leather, {0.08f, 0.07f, 0.07f}, vec3(0.1f), 0.55f}));
    }
    {
        Piece fingerless;  // the palms covered, the fingers bare
        hands(fingerless, 0.004f, false);
        items.push_back(Finish("Gloves_2", "Gloves", fingerless,
                               {Pattern::Checks, {0.35f, 0.2f, 0.1f}, {0.25f, 0.14f, 0.07f}}));
    }
    {
        Piece winter;  // thick knitted gloves
        hands(winter, 0.008f, true);
        items.push_back(Finish("Gloves_3", "Gloves", winter,
                               {Pattern::Knit, {0.7f, 0.1f, 0.12f}, {0.95f, 0.95f, 0.95f}}));
    }
}

void AddBottoms(std::vector<Item>& items) {
    // Weighted by PelvisAt like the body's briefs and a little wider than they are, so the two
    // move together and the body stays inside.
    const auto pelvis = [](Piece& piece, float grow) {
        piece.Add(BodyMesh::Loft("Seat", {{{0, kHipJointY - 0.1f, 0.0f}, 0.15f + grow, 0.1f + grow},
                                          {{0, kHipsY - 0.02f, 0.0f}, 0.168f + grow, 0.11f + grow},
                                          {{0, kHipsY + 0.08f, 0.0f}, 0.155f + grow, 0.1f + grow}}),
                  PelvisAt);
    };
    {
        Piece shorts;  // checked shorts to just above the knee
        pelvis(shorts, 0.0f);
        for (const float side : kSides) {
            // The leg starts 0.03 above the hip joint, inside the seat, whose lower edge is 0.1
            // below that joint: the overlap hides the join when the thigh swings.
            shorts.Add(LegTube("Leg", side, kHipJointY + 0.03f, kKneeY + 0.05f, 0.088f, 0.07f),
                       LegAt);
        }
        items.push_back(Finish("Bottoms_1", "Bottoms", shorts,
                               {Pattern::Checks, {0.75f, 0.68f, 0.5f}, {0.55f, 0.48f, 0.32f}}));
    }
    {
        Piece jeans;  // blue jeans with a belt
        pelvis(jeans, 0.0f);
        jeans.Add(BodyMesh::Loft("Belt", {{{0, kHipsY + 0.065f, 0.0f}, 0.158f, 0.103f},
                                          {{0, kHipsY + 0.1f, 0.0f}, 0.156f, 0.102f}}),
                  PelvisAt, {0.35f, 0.25f, 0.18f, 1.0f});
        for (const float side : kSides) {
            jeans.Add(LegTube("Leg", side, kHipJointY + 0.03f, kAnkleY + 0.01f, 0.086f, 0.05f),
                      LegAt);
        }
        items.push_back(Finish("Bottoms_2", "Bottoms", jeans,
                               {Pattern::Denim, {0.2f, 0.3f, 0.52f}, {0.6f, 0.66f, 0.8f}}));
    }
    {
        Piece track;  // track trousers with a stripe down each side, wide at the ankle
        pelvis(track, 0.004f);
        for (const float side : kSides) {
            // The stripe comes out on both the outer and the inner face of each leg, since u is
            // measured about each tube's own centre.
            track.Add(LegTube("Leg", side, kHipJointY + 0.03f, kAnkleY + 0.0f, 0.09f, 0.05f, 1.15f),
                      LegAt);
        }
        items.push_back(
            Finish("Bottoms_3", "Bottoms", track,
                   {Pattern::SideStripes, {0.1f, 0.12f, 0.2f}, {0.95f, 0.95f, 0.95f}, 0.45f}));
    }
}

void AddShoes(std::vector<Item>& items) {
    {
        Piece trainers;  // white trainers with a red sole line
        for (const float side : kSides) {
            trainers.Add(FootShape("Trainer", side, 0.006f), Rigid(SideOf(side).foot));
            trainers.Add(FootShape("Sole", side, 0.009f, 0.0f), Rigid(SideOf(side).foot),
                         {0.85f, 0.15f, 0.15f, 1.0f});
        }
        items.push_back(Finish("Shoes_1", "Shoes", trainers,
                               {Pattern::Plain, {0.95f, 0.95f, 0.95f}, vec3(0.9f), 0.3f}));
    }
    {
        Piece boots;  // brown boots up the ankle
        for (const float side : kSides) {
            // The shaft of 0.12 ends 0.18 up. Weights pass from foot to shin between 0.02 and 0.1
            // above the ankle, so the sole stays with the foot and the shaft with the leg. The
            // bones come from `side`, not from the vertex's own x.
            boots.Add(FootShape("Boot", side, 0.01f, 0.12f), [side](const vec3& p) {
                const Sided& bones = SideOf(side);
                return Influence{bones.foot, bones.shin,
                                 Ramp(p.y, kAnkleY + 0.02f, kAnkleY + 0.1f)};
            });
        }
        items.push_back(Finish("Shoes_2", "Shoes", boots,
                               {Pattern::Leather, {0.38f, 0.22f, 0.1f}, vec3(0.3f), 0.4f}));
    }
    {
        Piece oxfords;  // black polished shoes
        for (const float side : kSides) {
            // Low shoes are stiff and follow the foot bone alone; only the boots, which reach up
            // the shin, blend into a second bone.
            oxfords.Add(FootShape("Shoe", side, 0.004f), Rigid(SideOf(side).foot));
        }
        items.push_back(Finish("Shoes_3", "Shoes", oxfords,
                               {Pattern::Plain, {0.06f, 0.05f, 0.05f}, vec3(0.1f), 0.85f}));
    }
}

const std::vector<Item>& Items() {
    // Made on the first call and kept for the rest of the run, so later avatars only pay for their
    // objects and renderers.
    static const std::vector<Item> items = [] {
        std::vector<Item> all;
        AddBody(all);
        AddHairs(all);
        AddHats(all);
        AddMasks(all);
        AddEyewears(all);
        AddFacialHair(all);
        AddTops(all);
        AddGloves(all);
        AddBottoms(all);
        AddShoes(all);
        return all;
    }();
    return items;
}

}  // namespace

GameObject& Wardrobe::Build(GameObject& root) {
    GameObject& male = root.CreateChild(std::string(ClothChange::kModelRootName));
    // The skeleton must already be on the root and hold its bones in the order of `Bone`; the
    // assertion checks only that there are enough.
    const auto* skeleton = root.GetComponent<Skeleton>();
    LURNO_ASSERT(skeleton != nullptr && skeleton->bones().size() >= kBoneCount,
                 "Wardrobe: \"{}\" needs its skeleton before its clothes", root.name());
    std::vector<Handle<GameObject>> bones;
    std::vector<glm::mat4> bindPoses;
    // Has to run while the bones are at rest: their matrices of this moment become the bind poses,
    // and a bone already turned would distort the meshes tied to it.
    for (int b = 0; b < kBoneCount; ++b) {
        GameObject* bone = skeleton->bones()[static_cast<size_t>(b)].object.Get();
        bones.emplace_back(*bone);
        // From the model's space (Male's, which stands on the root) into the bone's, at rest.
        bindPoses.push_back(bone->transform().worldToLocalMatrix() *
                            male.transform().localToWorldMatrix());
    }
    GameObject& body = male.CreateChild(std::string(ClothChange::kBodyName));
    // The holders come before the items, which look them up by name; an item whose category is not
    // among these stops at the assertion below.
    for (const std::string_view category : ProfileKeys::ClothCategories()) {
        male.CreateChild(std::string(category));
    }
    for (const Item& item : Items()) {
        GameObject* holder =
            item.holder == ClothChange::kBodyName ? &body : male.FindChild(item.holder);
        LURNO_ASSERT(holder != nullptr, "Wardrobe: no holder \"{}\" for \"{}\"", item.holder,
                     item.name);
        GameObject& object = holder->CreateChild(item.name);
        std::vector<Handle<GameObject>> itemBones;
        std::vector<glm::mat4> itemBindPoses;
        // Bones and bind poses are picked in the item's own order, the one its vertex weights
        // count in; another order would tie vertices to the wrong bones.
        for (const int b : item.bones) {
            itemBones.push_back(bones[static_cast<size_t>(b)]);
            itemBindPoses.push_back(bindPoses[static_cast<size_t>(b)]);
        }
        SkinnedMeshRenderer::Add(object, item.mesh, std::move(itemBones), std::move(itemBindPoses),
                                 {item.material});
    }
    // The fourth child of each category wears nothing.
    for (const std::string_view category : ProfileKeys::ClothCategories()) {
        // Added after the items, so it lands last among the category's children; it is a named
        // object with no renderer.
        male.FindChild(category)->CreateChild(std::string(category) + "_" +
                                              std::to_string(kItemsPerCategory));
    }
    return male;
}

void Wardrobe::RegisterMaterial() {
    // A second call leaves the first registration in place.
    if (Resources::IsRegistered(ClothChange::kMaleMaterial)) {
        return;
    }
    Resources::Register<Material>(std::string(ClothChange::kMaleMaterial), [] {
        auto material = MakeMaterial(glm::vec4(1.0f), 0.0f, 0.3f);
        material->name = std::string(ClothChange::kMaleMaterial);
        material->useVertexColors = true;
        return material;
    });
}

}  // namespace lurno
