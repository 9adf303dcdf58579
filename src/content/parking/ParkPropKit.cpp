/*
 * Makes the props of a parking course out of code. Make creates a child object for a kind,
 * collects its boxes, rounds and wedges in a Shape, and puts the finished mesh and a material on
 * it. Obstacles get box colliders and the tag of ParkingSystem; props to drive on, as IsObstacle
 * sorts them, get no tag and collide with the mesh that is drawn. A prop that moves has its moving
 * part on a tagged child of its own, which a MovingProp is pointed at. Sizes are in metres, and
 * props stand on y = 0.
 */
#include "content/parking/ParkPropKit.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/modes/MovingProp.h"
#include "game/modes/ParkPropKinds.h"
#include "game/modes/ParkingSystem.h"

namespace lurno {
namespace {

using glm::vec3;
using glm::vec4;

constexpr vec4 kOrange{0.95f, 0.38f, 0.05f, 1.0f};
constexpr vec4 kWhite{0.94f, 0.94f, 0.92f, 1.0f};
constexpr vec4 kBlack{0.08f, 0.08f, 0.08f, 1.0f};
constexpr vec4 kRed{0.78f, 0.1f, 0.08f, 1.0f};
constexpr vec4 kYellow{0.96f, 0.78f, 0.1f, 1.0f};
constexpr vec4 kConcrete{0.62f, 0.61f, 0.58f, 1.0f};
constexpr vec4 kWood{0.6f, 0.43f, 0.25f, 1.0f};
constexpr vec4 kDarkWood{0.42f, 0.29f, 0.16f, 1.0f};
constexpr vec4 kSteelBlue{0.16f, 0.3f, 0.55f, 1.0f};
constexpr vec4 kSteel{0.55f, 0.57f, 0.6f, 1.0f};
constexpr vec4 kSand{0.72f, 0.64f, 0.46f, 1.0f};
constexpr vec4 kBrick{0.62f, 0.28f, 0.2f, 1.0f};
constexpr vec4 kRampGrey{0.36f, 0.37f, 0.39f, 1.0f};
constexpr vec4 kContainerGreen{0.16f, 0.42f, 0.28f, 1.0f};
constexpr vec4 kContainerRust{0.66f, 0.3f, 0.16f, 1.0f};

// A flat-shaded mesh with colours in its vertices.
class Shape {
public:
    // The mesh exists from the start and each call adds triangles to it, so one Shape makes one
    // mesh. A part that moves by itself needs a Shape of its own.
    Shape() : mesh_(std::make_shared<Mesh>()) {}

    // A box centred at `centre`.
    void Box(vec3 centre, vec3 size, vec4 color) {
        // Corners 0 to 3 go round the -z face and 4 to 7 round the +z face in the same order. The
        // quads below list them anticlockwise as seen from outside, which is what turns the
        // normals outwards.
        const vec3 h = size * 0.5f;
        const vec3 c[8] = {
            centre + vec3(-h.x, -h.y, -h.z), centre + vec3(h.x, -h.y, -h.z),
            centre + vec3(h.x, h.y, -h.z),   centre + vec3(-h.x, h.y, -h.z),
            centre + vec3(-h.x, -h.y, h.z),  centre + vec3(h.x, -h.y, h.z),
            centre + vec3(h.x, h.y, h.z),    centre + vec3(-h.x, h.y, h.z),
        };
        Quad(c[0], c[3], c[2], c[1], color);  // back
        Quad(c[4], c[5], c[6], c[7], color);  // front
        Quad(c[0], c[4], c[7], c[3], color);  // left
        Quad(c[1], c[2], c[6], c[5], color);  // right
        Quad(c[3], c[7], c[6], c[2], color);  // top
        Quad(c[0], c[1], c[5], c[4], color);  // bottom
    }
    // An upright (truncated) cone or cylinder standing on `base`, capped on top.
    void Round(vec3 base, float radius, float topRadius, float height, int sides, vec4 color) {
        // Angles start at +z and turn towards +x. The sides are flat, so the radius is reached
        // only at the corners. The top may also be wider than the base, as on the cap of
        // RoadCone_D.
        const float step = glm::two_pi<float>() / static_cast<float>(sides);
        for (int i = 0; i < sides; ++i) {
            const float a = step * static_cast<float>(i);
            const float b = a + step;
            const vec3 da{std::sin(a), 0.0f, std::cos(a)};
            const vec3 db{std::sin(b), 0.0f, std::cos(b)};
            const vec3 top = base + vec3(0.0f, height, 0.0f);
            Quad(base + da * radius, base + db * radius, top + db * topRadius, top + da * topRadius,
                 color);
            // With a top radius of 0 the sides meet in a point and there is nothing to cap. The
            // second half of each side quad then has no area, and Triangle drops it.
            if (topRadius > 0.0f) {
                Triangle(top, top + da * topRadius, top + db * topRadius, color);
            }
            Triangle(base, base + db * radius, base + da * radius, color);
        }
    }
    // A cylinder lying along x, centred at `centre`.
    void LyingDrum(vec3 centre, float radius, float length, int sides, vec4 color) {
        const float step = glm::two_pi<float>() / static_cast<float>(sides);
        const vec3 half{length * 0.5f, 0.0f, 0.0f};
        for (int i = 0; i < sides; ++i) {
            const float a = step * static_cast<float>(i);
            const float b = a + step;
            const vec3 da{0.0f, std::sin(a) * radius, std::cos(a) * radius};
            const vec3 db{0.0f, std::sin(b) * radius, std::cos(b) * radius};
            Quad(centre - half + da, centre + half + da, centre + half + db, centre - half + db,
                 color);
            // The two end discs list their corners in opposite order, so that one faces +x and the
            // other -x.
            Triangle(centre + half, centre + half + db, centre + half + da, color);
            Triangle(centre - half, centre - half + da, centre - half + db, color);
        }
    }
    // A wedge `width` wide and `length` long rising from 0 at -z to `height` at +z, centred on
    // the ground at `base`; with `flatTop` metres of level deck at the high end.
    void Wedge(vec3 base, float width, float length, float height, vec4 color,
               float flatTop = 0.0f) {
        // The level deck is part of the length, so the slope covers length - flatTop, which has to
        // stay above 0. Without a deck z1 equals z2: the deck's top and sides shrink to nothing
        // and Triangle leaves them out, while the high end still closes the wedge.
        const float x = width * 0.5f;
        const float z0 = base.z - length * 0.5f;
        const float z1 = base.z + length * 0.5f - flatTop;
        const float z2 = base.z + length * 0.5f;
        const float y0 = base.y;
        const float y1 = base.y + height;
        const vec3 l0{base.x - x, y0, z0}, r0{base.x + x, y0, z0};
        const vec3 l1{base.x - x, y1, z1}, r1{base.x + x, y1, z1};
        const vec3 l2{base.x - x, y1, z2}, r2{base.x + x, y1, z2};
        const vec3 lb1{base.x - x, y0, z1}, rb1{base.x + x, y0, z1};
        const vec3 lb2{base.x - x, y0, z2}, rb2{base.x + x, y0, z2};
        Quad(l0, l1, r1, r0, color);    // slope
        Quad(l1, l2, r2, r1, color);    // deck
        Quad(lb2, rb2, r2, l2, color);  // high end
        Triangle(l0, lb1, l1, color);   // left side of the slope
        Quad(lb1, lb2, l2, l1, color);  // left side of the deck
        Triangle(r0, r1, rb1, color);   // right side
        Quad(rb1, r1, r2, rb2, color);
        Quad(l0, r0, rb2, lb2, color);  // bottom
    }
    // Call it once, after the last shape. It makes a single submesh over all the indices so far,
    // and the bounds cover only what has been added by then. A second call would add a further
    // submesh over the same triangles.
    MeshRef Finish(std::string name) {
        mesh_->name = std::move(name);
        mesh_->subMeshes.push_back({0, static_cast<std::uint32_t>(mesh_->triangles.size())});
        mesh_->RecalculateBounds();
        return mesh_;
    }

private:
    // The corners go round the edge, anticlockwise from outside, and the quad is split from a to
    // c. They should lie in one plane, or the halves get different normals and the split shows.
    void Quad(vec3 a, vec3 b, vec3 c, vec3 d, vec4 color) {
        Triangle(a, b, c, color);
        Triangle(a, c, d, color);
    }
    void Triangle(vec3 a, vec3 b, vec3 c, vec4 color) {
        vec3 normal = glm::cross(b - a, c - a);
        const float length = glm::length(normal);
        // The length of the cross product is twice the triangle's area. Slivers from pointed cones
        // and wedges without a deck end here; dividing by their length would give normals that are
        // not numbers.
        if (length < 1e-9f) {
            return;
        }
        normal /= length;
        // Each triangle gets three vertices of its own. Shared ones could hold only one normal and
        // one colour, and the edges would no longer look flat-shaded.
        for (const vec3& p : {a, b, c}) {
            mesh_->vertices.push_back(p);
            mesh_->normals.push_back(normal);
            mesh_->colors.push_back(color);
            // Texture coordinates come from the position in metres, so a pattern keeps its scale
            // on a prop of any size.
            mesh_->uv.emplace_back(p.x + p.z, p.y);
            mesh_->triangles.push_back(static_cast<std::uint32_t>(mesh_->vertices.size() - 1));
        }
    }
    MeshRef mesh_;
};

// The order counts: the cases in Make also write it as a pair, such as {0.5f, 0.6f} for smoothness
// 0.5 and metallic 0.6.
struct Look {
    float smoothness = 0.3f;
    float metallic = 0.0f;
};

MaterialRef MakeMaterial(std::string_view name, Look look) {
    auto material = std::make_shared<Material>();
    material->name = std::string(name);
    // The colours that Shape wrote into the vertices are what tells the parts of a prop apart; the
    // material sets no colour itself.
    material->useVertexColors = true;
    material->smoothness = look.smoothness;
    material->metallic = look.metallic;
    return material;
}

void Draw(GameObject& object, const MeshRef& mesh, const MaterialRef& material) {
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    // One material is enough, because Finish makes one submesh.
    object.AddComponent<MeshRenderer>().materials = {material};
}

void AddBox(GameObject& object, vec3 centre, vec3 size) {
    auto& box = object.AddComponent<BoxCollider>();
    box.center = centre;
    box.size = size;
}

// Used for the props that are driven on: a box round a ramp would stand before the wheels as a
// step.
void AddHull(GameObject& object, const MeshRef& mesh) {
    auto& hull = object.AddComponent<MeshCollider>();
    hull.sharedMesh = mesh;
}

// Traffic cones: a square rubber foot, a tapering body with reflective white bands.
void Cone(GameObject& prop, Shape& s, float height, float foot, float radius, float top,
          int bands) {
    s.Box({0, 0.02f, 0}, {foot, 0.04f, foot}, kBlack);
    // The body is cut into an odd number of equal pieces, so it begins and ends in orange with the
    // white bands between. Two bands on the 0.7 m cone give five pieces of 0.132 m. Each piece
    // starts with the radius at which the one below ends.
    const float body = height - 0.04f;
    const int pieces = 2 * bands + 1;
    for (int i = 0; i < pieces; ++i) {
        const float t0 = static_cast<float>(i) / pieces;
        const float t1 = static_cast<float>(i + 1) / pieces;
        const float r0 = radius + (top - radius) * t0;
        const float r1 = radius + (top - radius) * t1;
        s.Round({0, 0.04f + body * t0, 0}, r0, r1, body * (t1 - t0), 16,
                (i % 2 == 1) ? kWhite : kOrange);
    }
    // Narrower than the foot: a radius of 0.15 gives a box 0.24 m wide on a foot of 0.38 m. A
    // wheel can roll over the edge of the foot before it touches the cone.
    AddBox(prop, {0, height * 0.5f, 0}, {radius * 1.6f, height, radius * 1.6f});
}

// The kinds in the order of ParkPropKinds::kAll.
enum Kind : size_t {
    RoadCone_A,
    RoadCone_B,
    RoadCone_D,
    RoadCone_E,
    Ramp,
    box1,
    box2,
    bag_3,
    bag_4,
    AnimProp1,
    AnimProp2,
    AnimProp3,
    barrel1,
    barrel4,
    containe2,
    container1,
    wall_1,
    wall_2,
    wall_3,
    wall_4,
    wall_5,
    wall_6,
    wooden_platform_2,
    RoadBlock_A,
    RoadBlock_B,
    RoadBlock_C,
    RoadBlock_D,
    RampBox004,
    RampBox005,
    RampBox006,
    RampBox007,
    RampBox_CloseLong,
    RampBox_CloseSmall,
    RampBox_OpenLong,
    RampBox_OpenSmall,
    RampRoad_Thick,
    RampRoad_Thin,
    WaterTank,
    Concrete_Oval,
};
// Catches a kind added to only one of the two lists, but not two kinds in a different order. Make
// turns an index into a Kind by a plain cast, so a swap would build the wrong prop under the right
// name.
static_assert(Concrete_Oval + 1 == ParkPropKinds::kCount);

// A brick or concrete wall `length` long, with a coping on top.
void Wall(GameObject& prop, Shape& s, float length, float height, float thick, vec4 color,
          bool coping) {
    s.Box({0, height * 0.5f, 0}, {length, height, thick}, color);
    if (coping) {
        s.Box({0, height + 0.04f, 0}, {length + 0.04f, 0.08f, thick + 0.08f}, kConcrete);
    }
    // The box keeps its centre and grows by 0.16 m, so 8 cm go up over the coping and 8 cm into
    // the ground: a 1.2 m wall collides from -0.08 to 1.28.
    AddBox(prop, {0, height * 0.5f, 0}, {length, height + (coping ? 0.16f : 0.0f), thick});
}

// A jersey barrier `length` long: a wide foot, a sloped face, a narrow top.
void Jersey(GameObject& prop, Shape& s, float length, vec4 body, vec4 stripe) {
    s.Box({0, 0.12f, 0}, {length, 0.24f, 0.6f}, body);
    s.Box({0, 0.42f, 0}, {length, 0.36f, 0.42f}, body);
    s.Box({0, 0.7f, 0}, {length, 0.2f, 0.24f}, stripe);
    s.Box({0, 0.82f, 0}, {length, 0.04f, 0.24f}, body);
    // One box as wide as the foot up to the full 0.84 m. Above the foot it is wider than the
    // barrier that is seen, 0.6 m against 0.24 m at the top.
    AddBox(prop, {0, 0.42f, 0}, {length, 0.84f, 0.6f});
}

void Container(GameObject& prop, Shape& s, float length, vec4 color) {
    const vec3 size{2.44f, 2.59f, length};
    s.Box({0, size.y * 0.5f, 0}, size, color);
    // Corrugation ribs and corner posts.
    for (float z = -length * 0.5f + 0.3f; z < length * 0.5f - 0.2f; z += 0.6f) {
        s.Box({-size.x * 0.5f - 0.02f, size.y * 0.5f, z}, {0.04f, size.y - 0.2f, 0.25f},
              color * 0.85f);
        s.Box({size.x * 0.5f + 0.02f, size.y * 0.5f, z}, {0.04f, size.y - 0.2f, 0.25f},
              color * 0.85f);
    }
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            // Set in by 8 cm but 9 cm from middle to edge, so each post stands 1 cm out of the
            // walls and its faces do not coincide with theirs.
            s.Box({x * (size.x * 0.5f - 0.08f), size.y * 0.5f, z * (length * 0.5f - 0.08f)},
                  {0.18f, size.y, 0.18f}, kSteel * 0.7f);
        }
    }
    AddBox(prop, {0, size.y * 0.5f, 0}, {size.x + 0.04f, size.y, length});
}

// An animated prop: a fixed post, and a moving part as a child that carries the collider.
GameObject& MovingPart(GameObject& prop, const std::string& name, vec3 pivot) {
    // The pivot becomes the origin of the child, and its mesh and collider are laid out around
    // that point, so the part turns about it. The tag is set here as well because the collider
    // sits on the child and not on the prop.
    GameObject& part = prop.CreateChild(name);
    part.SetTag(std::string(ParkingSystem::kParkDetectTag));
    part.transform().SetLocalPosition(pivot);
    return part;
}

}  // namespace

bool ParkPropKit::IsObstacle(size_t kind) {
    // Make asks this twice, for the tag and for the mesh collider. A kind not listed counts as an
    // obstacle and needs an AddBox in its case; a kind moved into the list should lose that box,
    // as it then gets the mesh collider.
    switch (kind) {
        case Ramp:
        case wooden_platform_2:
        case RampBox004:
        case RampBox005:
        case RampBox006:
        case RampBox007:
        case RampBox_CloseLong:
        case RampBox_CloseSmall:
        case RampBox_OpenLong:
        case RampBox_OpenSmall:
        case RampRoad_Thick:
        case RampRoad_Thin:
            return false;
        default:
            return true;
    }
}

GameObject& ParkPropKit::Make(GameObject& parent, size_t kind) {
    // Has to come before the kind is used as an index into the list and cast to Kind.
    LURNO_ASSERT(kind < ParkPropKinds::kCount, "ParkPropKit: no prop kind {}", kind);
    const std::string_view list = ParkPropKinds::kAll[kind].list;
    GameObject& prop = parent.CreateChild(std::string(list));
    if (IsObstacle(kind)) {
        prop.SetTag(std::string(ParkingSystem::kParkDetectTag));
    }
    // The cases only fill these two and add boxes or children. The prop's own mesh and material
    // are made after the switch, so a case may still change the look after adding its shapes.
    Shape s;
    Look look;
    switch (static_cast<Kind>(kind)) {
        case RoadCone_A:  // the standard 70 cm cone
            Cone(prop, s, 0.7f, 0.38f, 0.15f, 0.03f, 2);
            break;
        case RoadCone_B:  // a short 45 cm cone
            Cone(prop, s, 0.45f, 0.3f, 0.12f, 0.025f, 1);
            break;
        case RoadCone_D:  // a tall delineator post on a heavy base
            s.Box({0, 0.04f, 0}, {0.4f, 0.08f, 0.4f}, kBlack);
            // Five sections of 0.2 m, each tapering from 0.06 to 0.05, stand on the base and end
            // at 1.08 m. The flared cap brings the height to the 1.14 m of the collider.
            for (int i = 0; i < 5; ++i) {
                s.Round({0, 0.08f + 0.2f * static_cast<float>(i), 0}, 0.06f, 0.05f, 0.2f, 12,
                        i % 2 == 1 ? kWhite : kOrange);
            }
            s.Round({0, 1.08f, 0}, 0.05f, 0.07f, 0.06f, 12, kOrange);
            AddBox(prop, {0, 0.57f, 0}, {0.4f, 1.14f, 0.4f});
            break;
        case RoadCone_E:  // a channelising drum
            s.Round({0, 0, 0}, 0.36f, 0.36f, 0.08f, 16, kBlack);
            // Each ring is 1.5 cm narrower at its top than at its bottom, and the next takes over
            // that radius: from 0.28 m down to 0.205 m at a height of 0.98 m.
            for (int i = 0; i < 5; ++i) {
                const float r0 = 0.28f - 0.015f * static_cast<float>(i);
                s.Round({0, 0.08f + 0.18f * static_cast<float>(i), 0}, r0, r0 - 0.015f, 0.18f, 16,
                        i % 2 == 1 ? kWhite : kOrange);
            }
            s.Round({0, 0.98f, 0}, 0.2f, 0.06f, 0.06f, 16, kOrange);
            AddBox(prop, {0, 0.52f, 0}, {0.6f, 1.04f, 0.6f});
            break;
        case Ramp:  // a 10 degree drive-up ramp with a short deck
            // The deck takes 0.6 m of the 4 m, so the slope rises 0.6 m over 3.4 m, which is 10
            // degrees.
            s.Wedge({0, 0, 0}, 2.4f, 4.0f, 0.6f, kRampGrey, 0.6f);
            look.metallic = 0.6f;
            break;
        case box1:  // a wooden crate
            s.Box({0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}, kWood);
            for (float y : {0.1f, 0.9f}) {
                // The bands stand out 1 cm on each side; at the crate's own size their faces would
                // coincide with its sides and flicker.
                s.Box({0, y, 0}, {1.02f, 0.12f, 1.02f}, kDarkWood);
            }
            s.Box({0, 0.5f, 0}, {1.02f, 1.0f, 0.1f}, kDarkWood);
            AddBox(prop, {0, 0.5f, 0}, {1.02f, 1.0f, 1.02f});
            break;
        case box2:  // a long cardboard shipping carton
            s.Box({0, 0.4f, 0}, {0.8f, 0.8f, 1.2f}, {0.7f, 0.55f, 0.36f, 1.0f});
            // Half of the strip's centimetre is sunk into the lid. The collider's extra centimetre
            // of height takes in the half that shows.
            s.Box({0, 0.8f, 0}, {0.12f, 0.01f, 1.2f}, {0.8f, 0.74f, 0.6f, 1.0f});
            AddBox(prop, {0, 0.4f, 0}, {0.8f, 0.81f, 1.2f});
            break;
        case bag_3:  // a row of three sandbags
            for (int i = 0; i < 3; ++i) {
                // Bags of 0.58 m lie 0.55 m apart, so they overlap by 3 cm and leave no gap. The
                // shade goes from 0.95 to 1.05 to tell them apart.
                s.Box({0.0f, 0.11f, -0.55f + 0.55f * static_cast<float>(i)}, {0.42f, 0.22f, 0.58f},
                      kSand * (0.95f + 0.05f * static_cast<float>(i)));
            }
            AddBox(prop, {0, 0.11f, 0}, {0.42f, 0.22f, 1.7f});
            look.smoothness = 0.05f;
            break;
        case bag_4:  // a bulk bag of sand on its lifting loops
            s.Box({0, 0.45f, 0}, {0.95f, 0.9f, 0.95f}, {0.9f, 0.88f, 0.82f, 1.0f});
            s.Round({0, 0.9f, 0}, 0.4f, 0.2f, 0.15f, 12, kSand);
            for (float x : {-0.4f, 0.4f}) {
                s.Box({x, 0.98f, 0}, {0.05f, 0.16f, 0.5f}, kSteelBlue);
            }
            AddBox(prop, {0, 0.5f, 0}, {0.95f, 1.0f, 0.95f});
            look.smoothness = 0.05f;
            break;
        case AnimProp1: {  // a boom barrier: a post and a 4 m arm swinging up
            s.Box({0, 0.55f, 0}, {0.4f, 1.1f, 0.4f}, kYellow);
            AddBox(prop, {0, 0.55f, 0}, {0.4f, 1.1f, 0.4f});
            GameObject& arm = MovingPart(prop, "Arm", {0.0f, 0.95f, 0.0f});
            Shape a;
            for (int i = 0; i < 8; ++i) {
                // Eight pieces of half a metre reach from 0.05 to 4.05 m beside the pivot. The
                // arm's collider stops 5 cm short at either end.
                a.Box({0.3f + 0.5f * static_cast<float>(i), 0, 0}, {0.5f, 0.1f, 0.1f},
                      i % 2 == 0 ? kRed : kWhite);
            }
            Draw(arm, a.Finish("AnimProp1 Arm"), MakeMaterial("AnimProp1", look));
            AddBox(arm, {2.05f, 0, 0}, {3.9f, 0.12f, 0.12f});
            auto& motion = prop.AddComponent<MovingProp>();
            motion.part = Handle<GameObject>(arm);
            motion.motion = MovingProp::Motion::Swing;
            // The arm lies along x and turns about z, so it moves in an upright plane and not
            // across the ground. The post keeps its own collider on the prop and stays where it
            // is.
            motion.axis = {0.0f, 0.0f, 1.0f};
            motion.amplitude = 80.0f;
            motion.period = 6.0f;
            break;
        }
        case AnimProp2: {  // a bar turning round its post at bumper height
            s.Round({0, 0, 0}, 0.3f, 0.3f, 0.12f, 16, kConcrete);
            s.Round({0, 0.12f, 0}, 0.09f, 0.09f, 0.9f, 12, kSteel);
            AddBox(prop, {0, 0.5f, 0}, {0.6f, 1.0f, 0.6f});
            GameObject& bar = MovingPart(prop, "Bar", {0.0f, 0.9f, 0.0f});
            Shape b;
            for (int i = 0; i < 6; ++i) {
                // The added 0.25 is half a piece, which puts the six pieces evenly round the
                // pivot, from -1.5 to 1.5 m. Turning about y, the bar sweeps a circle 3 m across.
                b.Box({-1.5f + 0.5f * static_cast<float>(i) + 0.25f, 0, 0}, {0.5f, 0.12f, 0.12f},
                      i % 2 == 0 ? kYellow : kBlack);
            }
            Draw(bar, b.Finish("AnimProp2 Bar"), MakeMaterial("AnimProp2", look));
            AddBox(bar, {0, 0, 0}, {3.0f, 0.14f, 0.14f});
            auto& motion = prop.AddComponent<MovingProp>();
            motion.part = Handle<GameObject>(bar);
            motion.motion = MovingProp::Motion::Spin;
            motion.axis = {0.0f, 1.0f, 0.0f};
            motion.period = 8.0f;
            break;
        }
        case AnimProp3: {  // a mesh gate sliding 2.5 m along its rail
            s.Box({0, 0.05f, 0}, {6.0f, 0.1f, 0.2f}, kSteel * 0.6f);
            s.Box({-3.0f, 0.8f, 0}, {0.2f, 1.6f, 0.2f}, kSteel);
            // Only the post collides here. The rail on the ground is drawn without a collider, so
            // it does not stop a wheel.
            AddBox(prop, {-3.0f, 0.8f, 0}, {0.2f, 1.6f, 0.2f});
            GameObject& gate = MovingPart(prop, "Gate", {0.0f, 0.1f, 0.0f});
            Shape g;
            g.Box({0, 0.05f, 0}, {3.0f, 0.08f, 0.06f}, kSteel);
            g.Box({0, 1.35f, 0}, {3.0f, 0.08f, 0.06f}, kSteel);
            // Eleven uprights, as both ends count: 0.3 m apart from -1.5 to 1.5 m.
            for (int i = 0; i <= 10; ++i) {
                g.Box({-1.5f + 0.3f * static_cast<float>(i), 0.7f, 0}, {0.04f, 1.3f, 0.04f},
                      kSteel * 0.9f);
            }
            g.Box({0, 0.7f, 0}, {3.0f, 0.25f, 0.07f}, kRed);
            Draw(gate, g.Finish("AnimProp3 Gate"), MakeMaterial("AnimProp3", {0.5f, 0.7f}));
            // A single slab over the whole gate, so nothing passes between the bars. It belongs to
            // the child and slides along with it.
            AddBox(gate, {0, 0.7f, 0}, {3.0f, 1.4f, 0.1f});
            auto& motion = prop.AddComponent<MovingProp>();
            motion.part = Handle<GameObject>(gate);
            motion.motion = MovingProp::Motion::Slide;
            motion.axis = {1.0f, 0.0f, 0.0f};
            motion.amplitude = 2.5f;
            motion.period = 7.0f;
            break;
        }
        case barrel1:  // a blue steel drum with its rolling hoops
            s.Round({0, 0, 0}, 0.29f, 0.29f, 0.88f, 18, kSteelBlue);
            for (float y : {0.29f, 0.58f}) {
                s.Round({0, y, 0}, 0.3f, 0.3f, 0.03f, 18, kSteelBlue * 0.8f);
            }
            // A square box round a round drum: its corners reach 0.42 m from the axis, where the
            // hoops reach 0.3 m.
            AddBox(prop, {0, 0.44f, 0}, {0.6f, 0.88f, 0.6f});
            look = {0.5f, 0.6f};
            break;
        case barrel4:  // four red oil drums on a pallet
            s.Box({0, 0.07f, 0}, {1.2f, 0.14f, 1.2f}, kWood);
            for (float x : {-0.3f, 0.3f}) {
                for (float z : {-0.3f, 0.3f}) {
                    // The centres are 0.6 m apart and the drums 0.56 m wide, which leaves 4 cm
                    // between neighbours. One box covers all four and the pallet.
                    s.Round({x, 0.14f, z}, 0.28f, 0.28f, 0.88f, 16, kRed);
                }
            }
            AddBox(prop, {0, 0.51f, 0}, {1.2f, 1.02f, 1.2f});
            look = {0.5f, 0.5f};
            break;
        case containe2:  // a 20 ft shipping container
            Container(prop, s, 6.06f, kContainerRust);
            look.metallic = 0.4f;
            break;
        case container1:  // a 40 ft shipping container
            Container(prop, s, 12.19f, kContainerGreen);
            look.metallic = 0.4f;
            break;
        case wall_1:  // a brick garden wall
            Wall(prop, s, 4.0f, 1.2f, 0.3f, kBrick, true);
            break;
        case wall_2:  // a short brick wall
            Wall(prop, s, 2.0f, 1.2f, 0.3f, kBrick, true);
            break;
        case wall_3:  // a tall precast concrete wall
            Wall(prop, s, 6.0f, 2.0f, 0.25f, kConcrete, false);
            break;
        case wall_4:  // a low kerb wall
            Wall(prop, s, 4.0f, 0.5f, 0.3f, kConcrete * 0.9f, true);
            break;
        case wall_5:  // a timber fence panel on posts
            s.Box({0, 0.95f, 0}, {3.5f, 1.7f, 0.05f}, kWood);
            for (float x : {-1.75f, 0.0f, 1.75f}) {
                s.Box({x, 1.0f, 0}, {0.1f, 2.0f, 0.1f}, kDarkWood);
            }
            // The panel hangs 10 cm above the ground, but the collider starts at 0 and closes that
            // gap.
            AddBox(prop, {0, 1.0f, 0}, {3.6f, 2.0f, 0.12f});
            look.smoothness = 0.1f;
            break;
        case wall_6:  // a concrete jersey barrier
            Jersey(prop, s, 3.0f, kConcrete, kConcrete * 0.92f);
            break;
        case wooden_platform_2:  // a plank deck 40 cm up, ramps at both ends
            s.Box({0, 0.2f, 0}, {3.0f, 0.4f, 5.0f}, kWood);
            for (int i = 0; i < 10; ++i) {
                s.Box({0, 0.405f, -2.25f + 0.5f * static_cast<float>(i)}, {3.0f, 0.01f, 0.04f},
                      kDarkWood);
            }
            // Covers z from -4.5 to -2.5 and ends at the deck's edge at the deck's height of 0.4
            // m, so wheels meet no lip: a climb of about 11 degrees.
            s.Wedge({0, 0, -3.5f}, 3.0f, 2.0f, 0.4f, kDarkWood);
            {
                Shape back;
                back.Wedge({0, 0, -3.5f}, 3.0f, 2.0f, 0.4f, kDarkWood);
                // Mirror: the far ramp climbs towards the deck from +z.
                MeshRef far = back.Finish("wooden_platform_2 far ramp");
                // Mirroring turns the ramp inside out. The normals therefore change sign in z too,
                // and two corners of each triangle swap places so that its front faces outwards
                // again. Without the swap, winding and normals would contradict each other.
                for (glm::vec3& v : far->vertices) {
                    v.z = -v.z;
                }
                for (glm::vec3& n : far->normals) {
                    n.z = -n.z;
                }
                for (size_t t = 0; t + 2 < far->triangles.size(); t += 3) {
                    std::swap(far->triangles[t + 1], far->triangles[t + 2]);
                }
                // Finish measured the ramp at z from -4.5 to -2.5; it now lies from 2.5 to 4.5,
                // and old bounds could have it culled while in view.
                far->RecalculateBounds();
                // A mesh of its own needs an object of its own. The far ramp therefore brings its
                // own collider, since the one added at the end covers only the mesh in s.
                GameObject& ramp = prop.CreateChild("Far Ramp");
                Draw(ramp, far, MakeMaterial("wooden_platform_2", look));
                AddHull(ramp, far);
            }
            look.smoothness = 0.15f;
            break;
        case RoadBlock_A:  // a red and white plastic barrier
            Jersey(prop, s, 2.0f, kRed, kWhite);
            look.smoothness = 0.5f;
            break;
        case RoadBlock_B:  // a striped sawhorse barricade
            for (float x : {-0.7f, 0.7f}) {
                s.Box({x, 0.5f, 0}, {0.08f, 1.0f, 0.5f}, kWhite);
            }
            for (int i = 0; i < 6; ++i) {
                // Six boards of 0.25 m, each moved by half its length, fill the 1.5 m from -0.75
                // to 0.75.
                s.Box({-0.75f + 0.25f * static_cast<float>(i) + 0.125f, 0.85f, 0},
                      {0.25f, 0.2f, 0.04f}, i % 2 == 0 ? kRed : kWhite);
            }
            AddBox(prop, {0, 0.5f, 0}, {1.5f, 1.0f, 0.5f});
            break;
        case RoadBlock_C:  // a concrete block with lifting slot
            s.Box({0, 0.4f, 0}, {1.6f, 0.8f, 0.8f}, kConcrete);
            s.Box({0, 0.81f, 0}, {0.3f, 0.02f, 0.3f}, kConcrete * 0.6f);
            AddBox(prop, {0, 0.4f, 0}, {1.6f, 0.8f, 0.8f});
            look.smoothness = 0.1f;
            break;
        case RoadBlock_D:  // a water-filled barrier, yellow
            s.Box({0, 0.1f, 0}, {1.8f, 0.2f, 0.5f}, kYellow);
            s.Box({0, 0.5f, 0}, {1.8f, 0.6f, 0.36f}, kYellow);
            s.Round({-0.6f, 0.8f, 0}, 0.06f, 0.06f, 0.05f, 10, kBlack);
            AddBox(prop, {0, 0.42f, 0}, {1.8f, 0.84f, 0.5f});
            look.smoothness = 0.5f;
            break;
        case RampBox004:  // a low step box, 30 cm
            s.Box({0, 0.15f, 0}, {2.5f, 0.3f, 2.0f}, kRampGrey);
            // The wedge runs from z = -2 to the box's edge at -1 and rises to its 0.3 m, nearly 17
            // degrees.
            s.Wedge({0, 0, -1.5f}, 2.5f, 1.0f, 0.3f, kYellow);
            look.metallic = 0.5f;
            break;
        case RampBox005:  // a short 40 cm ramp box
            s.Wedge({0, 0, 0}, 2.5f, 2.0f, 0.4f, kRampGrey, 0.4f);
            look.metallic = 0.5f;
            break;
        case RampBox006:  // a 60 cm ramp box
            // The slope rises 0.6 m over 2.4 m, about 14 degrees, the same as RampBox005 with 0.4
            // m over 1.6 m.
            s.Wedge({0, 0, 0}, 2.5f, 3.0f, 0.6f, kRampGrey, 0.6f);
            look.metallic = 0.5f;
            break;
        case RampBox007:  // a 60 cm box deck with ramps in and out
            s.Box({0, 0.3f, 0}, {2.5f, 0.6f, 3.0f}, kRampGrey);
            s.Wedge({0, 0, -3.0f}, 2.5f, 3.0f, 0.6f, kYellow * 0.9f);
            look.metallic = 0.5f;
            break;
        case RampBox_CloseLong:  // a long closed ramp, full width
            // One metre of deck leaves 4 m of slope for 0.8 m of height, about 11 degrees.
            s.Wedge({0, 0, 0}, 2.6f, 5.0f, 0.8f, kRampGrey, 1.0f);
            look.metallic = 0.5f;
            break;
        case RampBox_CloseSmall:
            // Steeper than the long one: 0.5 m of height over 2 m of slope, about 14 degrees.
            s.Wedge({0, 0, 0}, 2.6f, 2.5f, 0.5f, kRampGrey, 0.5f);
            look.metallic = 0.5f;
            break;
        case RampBox_OpenLong:  // two wheel tracks with a gap between them
            for (float x : {-0.78f, 0.78f}) {
                // Tracks 0.7 m wide at 0.78 m from the middle leave 0.86 m between them and
                // measure 2.26 m across. A car has to keep its wheels within that.
                s.Wedge({x, 0, 0}, 0.7f, 5.0f, 0.6f, kRampGrey, 1.0f);
            }
            look.metallic = 0.5f;
            break;
        case RampBox_OpenSmall:
            for (float x : {-0.78f, 0.78f}) {
                s.Wedge({x, 0, 0}, 0.7f, 2.5f, 0.35f, kRampGrey, 0.5f);
            }
            look.metallic = 0.5f;
            break;
        case RampRoad_Thick:  // a thick road plate with bevelled ends
            s.Box({0, 0.15f, 0}, {3.0f, 0.3f, 4.0f}, {0.2f, 0.2f, 0.22f, 1.0f});
            // The wedge's centre lies half the plate plus half its own length from the middle, 2 +
            // 0.6 = 2.6, so its high end touches the plate at z = -2. Both are 0.3 m high there; a
            // change to one size has to move the others. RampRoad_Thin follows the same rule with
            // 2 + 0.3.
            s.Wedge({0, 0, -2.6f}, 3.0f, 1.2f, 0.3f, kYellow);
            look.smoothness = 0.1f;
            break;
        case RampRoad_Thin:  // a thin steel road plate
            s.Box({0, 0.06f, 0}, {3.0f, 0.12f, 4.0f}, kSteel * 0.7f);
            s.Wedge({0, 0, -2.3f}, 3.0f, 0.6f, 0.12f, kYellow);
            look = {0.4f, 0.8f};
            break;
        case WaterTank:  // a round tank on a plinth
            s.Round({0, 0, 0}, 1.25f, 1.25f, 0.2f, 24, kConcrete);
            s.Round({0, 0.2f, 0}, 1.1f, 1.1f, 2.0f, 24, {0.25f, 0.45f, 0.62f, 1.0f});
            // Each part starts where the one below ends: plinth to 0.2 m, tank to 2.2 m, roof to
            // 2.55 m. The box is as wide as the plinth and about as high as the whole.
            s.Round({0, 2.2f, 0}, 1.1f, 0.2f, 0.35f, 24, {0.2f, 0.38f, 0.55f, 1.0f});
            AddBox(prop, {0, 1.27f, 0}, {2.5f, 2.55f, 2.5f});
            look.smoothness = 0.45f;
            break;
        case Concrete_Oval: {  // an oval concrete planter island
            constexpr int kSides = 28;
            const float step = glm::two_pi<float>() / kSides;
            for (int i = 0; i < kSides; ++i) {
                const float a = step * static_cast<float>(i);
                // The blocks stand at most about 0.27 m apart and are 0.3 m wide, so the ring has
                // no gaps. They are not turned along the curve. Half a block added on each side
                // gives the collider's 2.7 by 1.4 m.
                s.Box({1.2f * std::sin(a), 0.25f, 0.55f * std::cos(a)}, {0.3f, 0.5f, 0.3f},
                      kConcrete);
            }
            s.Round({0, 0, 0}, 0.01f, 0.01f, 0.01f, 3, kConcrete);
            s.Box({0, 0.4f, 0}, {2.1f, 0.02f, 0.85f}, {0.3f, 0.45f, 0.2f, 1.0f});
            AddBox(prop, {0, 0.25f, 0}, {2.7f, 0.5f, 1.4f});
            look.smoothness = 0.1f;
            break;
        }
    }
    // Everything in s has been added by now. Renderer and mesh collider share this one mesh, so
    // what is driven on is what is seen.
    const MeshRef mesh = s.Finish(std::string(list));
    Draw(prop, mesh, MakeMaterial(list, look));
    if (!IsObstacle(kind)) {
        AddHull(prop, mesh);
    }
    return prop;
}

}  // namespace lurno
