/*
 * Paints a top-down colour picture of the ground around the car and keeps it, the arrow and the
 * marker icons placed for the car's current pose. LateUpdate drives it each frame: FindCar picks
 * the object to follow, its pose is copied, PaintRows advances a repaint if one is under way, and
 * Show places the parts through ToFrame. Colours gather in painting_ and reach texture_ only once
 * the last row is done, so pictureCentre_ always belongs to the picture on show. Start must run
 * first, since it creates both buffers.
 */
#include "game/controls/Minimap.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/CarSpawn.h"

namespace lurno {
namespace {

constexpr glm::vec4 kRoad{0.86f, 0.87f, 0.9f, 1.0f};
constexpr glm::vec4 kTrack{0.72f, 0.6f, 0.42f, 1.0f};
constexpr glm::vec4 kOpenGround{0.24f, 0.33f, 0.24f, 1.0f};
constexpr glm::vec4 kSnow{0.62f, 0.66f, 0.72f, 1.0f};
constexpr glm::vec4 kBuilding{0.12f, 0.13f, 0.16f, 1.0f};
constexpr glm::vec4 kNothing{0.08f, 0.12f, 0.2f, 1.0f};

// The ground material's name, or empty for a surface without one.
std::string_view MaterialName(const Collider& collider) {
    // The view points into the material's own name, so it must not outlive the material.
    return collider.sharedMaterial ? std::string_view(collider.sharedMaterial->name)
                                   : std::string_view();
}

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

// Turns a flat offset (x east, y north) by `degrees` clockwise as seen from above.
glm::vec2 Turn(glm::vec2 v, float degrees) {
    // For example, (1, 0) turned by 90 gives (0, 1): with a heading of 90 (east), a point ahead of
    // the car lands straight above the centre.
    const float r = glm::radians(degrees);
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

glm::vec4 Minimap::GroundColour(glm::vec3 at, float rayTop) {
    // Moving things (cars, the walker) are not the ground: look through them.
    RaycastHit hit;
    float top = rayTop;
    for (int tries = 0;; ++tries) {
        // The length top + rayTop makes each ray end at height -rayTop wherever it starts: with
        // rayTop 400 the first runs from 400 to -400, and one restarted at 1.45 is 401.45 long.
        // The fifth pass gives kNothing whatever it hit, which bounds the loop.
        if (!Physics::Raycast({at.x, top, at.z}, {0.0f, -1.0f, 0.0f}, hit, top + rayTop,
                              Physics::kAllLayers, QueryTriggerInteraction::Ignore) ||
            tries == 4) {
            return kNothing;
        }
        if (hit.rigidbody == nullptr) {
            break;
        }
        // Restarting 5 cm below the hit keeps the next ray from meeting the same surface point
        // again.
        top = hit.point.y - 0.05f;
    }
    const std::string_view material = MaterialName(*hit.collider);
    // A substring test, so any name containing "Asphalt" is road; the names below must match
    // exactly.
    if (material.find("Asphalt") != std::string_view::npos) {
        return kRoad;
    }
    if (material == "Gravel" || material == "Dirt" || material == "Sand") {
        return kTrack;
    }
    if (material == "Snow" || material == "Ice") {
        return kSnow;
    }
    // Any other named material counts as open ground, so this has to follow the named cases. The
    // terrain test matters only for terrain without a material.
    if (!material.empty() || dynamic_cast<const TerrainCollider*>(hit.collider) != nullptr) {
        return kOpenGround;
    }
    // Walls, roofs and props carry no ground material.
    return kBuilding;
}

void Minimap::Start() {
    const int texels = std::max(pictureTexels, 8);
    texture_ = std::make_shared<Texture2D>(texels, texels, false);
    texture_->wrap = Texture2D::Wrap::Clamp;
    // The object's address makes the name unique, so two live minimaps don't overwrite each
    // other's sprite.
    spriteName_ = fmt::format("Minimap/{}", static_cast<const void*>(this));
    SpriteLibrary::Register(spriteName_, texture_);
    if (Image* image = roads.Get()) {
        image->sprite = spriteName_;
        // Hidden until PaintRows has finished a first picture and switches it on.
        image->gameObject().SetActive(false);
    }
    painting_.assign(static_cast<size_t>(texels) * texels, kNothing);
}

void Minimap::FindCar() {
    // The tag search runs only while nothing active is followed. If it finds nothing, the old
    // handle stays, so the last car still gives the pose as long as it exists.
    if (GameObject* followed = followed_.Get();
        followed != nullptr && followed->activeInHierarchy()) {
        return;
    }
    if (GameObject* seated = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag)) {
        followed_ = *seated;
    }
}

void Minimap::LateUpdate() {
    FindCar();
    if (const GameObject* followed = followed_.Get()) {
        carPosition_ = followed->transform().position();
        const glm::vec3 forward = followed->transform().forward();
        // atan2(x, z) gives 0 facing +z and 90 facing +x.
        carHeading_ = glm::degrees(std::atan2(forward.x, forward.z));
    } else if (!pictureReady_ && !paintingActive_) {
        return;
    }
    // With the defaults a repaint starts beyond 160 m. The frame reaches 160 m from the car and
    // the picture 320 m from its centre, so, driving along an axis with north up, that is when the
    // picture's edge gets to the frame's edge.
    const bool farFromPicture =
        !pictureReady_ || glm::length(Flat(carPosition_) - pictureCentre_) > pictureMetres * 0.25f;
    if (!paintingActive_ && farFromPicture) {
        paintingActive_ = true;
        // The centre is fixed for the whole repaint although the car drives on; otherwise rows
        // from different frames would not line up.
        paintingCentre_ = Flat(carPosition_);
        nextRow_ = 0;
    }
    if (paintingActive_) {
        PaintRows();
    }
    Show();
}

void Minimap::PaintRows() {
    // The size comes from the texture, not from pictureTexels, so it matches painting_ even if
    // that field changes after Start.
    const int texels = texture_->width();
    const float texel = pictureMetres / static_cast<float>(texels);
    const glm::vec2 corner = paintingCentre_ - glm::vec2(pictureMetres * 0.5f);
    // At least one row is painted per call, even if rowsPerFrame is 0 or less. With the defaults,
    // 128 rows at 8 a frame take 16 frames.
    const int end = std::min(nextRow_ + std::max(rowsPerFrame, 1), texels);
    for (int y = nextRow_; y < end; ++y) {
        for (int x = 0; x < texels; ++x) {
            // Adding 0.5 samples the middle of the texel: at 640 m over 128 texels each is 5 m
            // wide, and the first sample lies 2.5 m in from the corner.
            const glm::vec2 at = corner + (glm::vec2(x, y) + 0.5f) * texel;
            painting_[static_cast<size_t>(y) * texels + x] =
                GroundColour({at.x, 0.0f, at.y}, rayTop);
        }
    }
    nextRow_ = end;
    if (nextRow_ < texels) {
        return;
    }
    // Texel rows run south to north and the texture's rows bottom to top: north is up.
    for (int y = 0; y < texels; ++y) {
        for (int x = 0; x < texels; ++x) {
            texture_->SetPixel(x, y, painting_[static_cast<size_t>(y) * texels + x]);
        }
    }
    texture_->Apply();
    // Moved only now, together with the texture; until then Show keeps placing the old picture by
    // its old centre.
    pictureCentre_ = paintingCentre_;
    pictureReady_ = true;
    paintingActive_ = false;
    if (Image* image = roads.Get()) {
        image->gameObject().SetActive(true);
    }
}

glm::vec2 Minimap::ToFrame(glm::vec3 world) const {
    const RectTransform* frame = gameObject().GetComponent<RectTransform>();
    const float width = frame != nullptr ? frame->rect().size.x : 1.0f;
    // A frame 200 units wide showing 320 m has 0.625 units per metre, so a point 80 m east lands
    // 50 units right of the centre. Without a RectTransform the width is 1 and results are
    // fractions of the frame.
    const glm::vec2 offset = (Flat(world) - Flat(carPosition_)) * (width / metresAcross);
    // Heading up turns the world so that the car's heading points up the screen.
    return headingUp ? Turn(offset, carHeading_) : offset;
}

void Minimap::Show() {
    const RectTransform* frame = gameObject().GetComponent<RectTransform>();
    const float width = frame != nullptr ? frame->rect().size.x : 1.0f;
    const float scale = width / metresAcross;
    if (Image* image = roads.Get()) {
        RectTransform& rect = *image->gameObject().GetComponent<RectTransform>();
        // Uses the same scale as ToFrame, so the picture and the markers stay aligned: 640 m at
        // 0.625 units per metre is 400 units.
        rect.sizeDelta = glm::vec2(pictureMetres * scale);
        rect.anchoredPosition = ToFrame({pictureCentre_.x, 0.0f, pictureCentre_.y});
        // The same angle ToFrame turns offsets by; the picture's position and its rotation have to
        // agree.
        image->transform().SetLocalEulerAngles({0.0f, 0.0f, headingUp ? carHeading_ : 0.0f});
    }
    if (RectTransform* arrow = car.Get()) {
        // Positive z angles turn anticlockwise on screen while the heading grows clockwise, hence
        // the minus sign.
        arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, headingUp ? 0.0f : -carHeading_});
    }
    ShowMarkers(width);
}

void Minimap::ShowMarkers(float width) {
    struct InView {
        const MinimapMarker* marker;
        glm::vec2 at;
    };
    std::vector<InView> inView;
    for (const MinimapMarker* marker : MinimapMarker::Enabled()) {
        const glm::vec2 at = ToFrame(marker->transform().position());
        // Tested after ToFrame's turn, so the bounds are those of the frame on screen. The width
        // serves for both axes, which treats the frame as a square.
        if (std::abs(at.x) <= width * 0.5f && std::abs(at.y) <= width * 0.5f) {
            inView.push_back({marker, at});
        }
    }
    // More markers than icons: the nearest show.
    std::sort(inView.begin(), inView.end(), [](const InView& a, const InView& b) {
        // Squared distances sort the same as distances and need no square root.
        return glm::dot(a.at, a.at) < glm::dot(b.at, b.at);
    });
    for (size_t i = 0; i < markerIcons.size(); ++i) {
        Image* icon = markerIcons[i].Get();
        if (icon == nullptr) {
            continue;
        }
        if (i >= inView.size()) {
            icon->gameObject().SetActive(false);
            continue;
        }
        // An icon can stand for a different marker from one frame to the next, so position, sprite
        // and colour are all written again each time.
        const MinimapMarker& marker = *inView[i].marker;
        icon->gameObject().GetComponent<RectTransform>()->anchoredPosition = inView[i].at;
        icon->sprite = kindSprites[static_cast<size_t>(marker.kind)];
        icon->color = marker.shownColour();
        icon->gameObject().SetActive(true);
    }
}

}  // namespace lurno
