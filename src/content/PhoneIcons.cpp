/*
 * Describes each glyph as a yes-or-no test on a point in a unit square, x to the right and y
 * upwards, built by joining and cutting a few basic shapes. Register hands each test to
 * UiSprites::Mask with the icon size and files the result in SpriteLibrary under its public name,
 * so other code reaches the art by name. The wallpaper is the exception: a small coloured texture,
 * filled pixel by pixel. No state is kept here apart from the flag that makes registration happen
 * once.
 */
#include "content/PhoneIcons.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "content/UiSprites.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture2D.h"

namespace lurno {
namespace {

constexpr int kIconSize = 96;

bool Disc(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) <= radius;
}

bool Ring(glm::vec2 p, glm::vec2 centre, float outer, float inner) {
    const float d = glm::length(p - centre);
    return d <= outer && d >= inner;
}

// Measures the signed distance to a box with round corners: the box is shrunk by `radius`, the
// distance to that core is taken, and `radius` is subtracted again. For {0.1, 0.2} to {0.9, 0.72}
// with radius 0.08, the corner point itself gives q = (0.08, 0.08), length 0.113, so 0.033 is left
// and the point is outside. `radius` must not exceed half the shorter side, or the core turns
// negative.
bool Box(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius = 0.0f) {
    const glm::vec2 half = (max - min) * 0.5f;
    const glm::vec2 q = glm::abs(p - (min + half)) - (half - radius);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius <= 0.0f;
}

// A stroke from a to b, `width` wide, with round ends.
bool Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 ab = b - a;
    // Projects p on the line and clamps to the stroke, which makes the round ends. a and b must
    // differ, since equal points would divide by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) <= width * 0.5f;
}

bool Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const auto side = [](glm::vec2 p, glm::vec2 a, glm::vec2 b) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    const float d1 = side(p, a, b);
    const float d2 = side(p, b, c);
    const float d3 = side(p, c, a);
    // A point is outside when it lies left of one edge and right of another. Either winding of the
    // corners works, which Exchange relies on for its two opposite arrow heads, and a point on the
    // outline counts as inside.
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

bool Camera(glm::vec2 p) {
    const glm::vec2 lens{0.5f, 0.46f};
    const bool body =
        Box(p, {0.1f, 0.2f}, {0.9f, 0.72f}, 0.08f) || Box(p, {0.34f, 0.66f}, {0.62f, 0.8f}, 0.04f);
    // Cutting out a disc of 0.2 and putting back one of 0.12 leaves an empty ring 0.08 wide around
    // the lens.
    return (body && !Disc(p, lens, 0.2f)) || Disc(p, lens, 0.12f);
}

bool Gallery(glm::vec2 p) {
    const bool frame = Box(p, {0.1f, 0.18f}, {0.9f, 0.82f}, 0.06f) &&
                       !Box(p, {0.17f, 0.25f}, {0.83f, 0.75f}, 0.02f);
    const bool hills = Triangle(p, {0.2f, 0.28f}, {0.45f, 0.6f}, {0.7f, 0.28f}) ||
                       Triangle(p, {0.5f, 0.28f}, {0.66f, 0.48f}, {0.82f, 0.28f});
    return frame || hills || Disc(p, {0.68f, 0.62f}, 0.07f);
}

bool Profile(glm::vec2 p) {
    // The shoulders are a disc whose top would reach 0.48, exactly the foot of the head; the cut
    // at 0.4 leaves a gap of 0.08 between them.
    return Disc(p, {0.5f, 0.66f}, 0.18f) ||
           (Disc(p, {0.5f, 0.12f}, 0.36f) && p.y <= 0.4f && p.y >= 0.12f);
}

bool Internet(glm::vec2 p) {
    // The handle starts 0.283 from the ring's centre, between the radii 0.2 and 0.29, so the two
    // join and no stub shows inside the ring.
    return Ring(p, {0.43f, 0.57f}, 0.29f, 0.2f) ||
           Segment(p, {0.63f, 0.37f}, {0.84f, 0.16f}, 0.12f);
}

bool Exchange(glm::vec2 p) {
    const bool upper = Segment(p, {0.16f, 0.64f}, {0.66f, 0.64f}, 0.09f) ||
                       Triangle(p, {0.62f, 0.78f}, {0.88f, 0.64f}, {0.62f, 0.5f});
    const bool lower = Segment(p, {0.34f, 0.36f}, {0.84f, 0.36f}, 0.09f) ||
                       Triangle(p, {0.38f, 0.5f}, {0.12f, 0.36f}, {0.38f, 0.22f});
    return upper || lower;
}

bool Trophy(glm::vec2 p) {
    const bool cup = Disc(p, {0.5f, 0.74f}, 0.28f) && p.y <= 0.84f && p.y >= 0.46f &&
                     std::abs(p.x - 0.5f) <= 0.26f;
    const bool handles =
        Ring(p, {0.24f, 0.7f}, 0.12f, 0.06f) || Ring(p, {0.76f, 0.7f}, 0.12f, 0.06f);
    return cup || handles || Box(p, {0.45f, 0.26f}, {0.55f, 0.48f}) ||
           Box(p, {0.28f, 0.14f}, {0.72f, 0.26f}, 0.03f);
}

bool Music(glm::vec2 p) {
    return Disc(p, {0.3f, 0.26f}, 0.12f) || Disc(p, {0.72f, 0.34f}, 0.12f) ||
           Box(p, {0.36f, 0.26f}, {0.42f, 0.8f}) || Box(p, {0.78f, 0.34f}, {0.84f, 0.88f}) ||
           (Triangle(p, {0.36f, 0.8f}, {0.84f, 0.88f}, {0.84f, 0.74f}) ||
            Triangle(p, {0.36f, 0.8f}, {0.36f, 0.66f}, {0.84f, 0.74f}));
}

bool Games(glm::vec2 p) {
    const bool pad = Box(p, {0.08f, 0.28f}, {0.92f, 0.72f}, 0.2f);
    const bool cross = Box(p, {0.2f, 0.46f}, {0.4f, 0.54f}) || Box(p, {0.26f, 0.4f}, {0.34f, 0.6f});
    const bool buttons = Disc(p, {0.66f, 0.56f}, 0.055f) || Disc(p, {0.76f, 0.46f}, 0.055f);
    return pad && !cross && !buttons;
}

bool Leaderboard(glm::vec2 p) {
    return Box(p, {0.12f, 0.16f}, {0.34f, 0.5f}, 0.03f) ||
           Box(p, {0.39f, 0.16f}, {0.61f, 0.8f}, 0.03f) ||
           Box(p, {0.66f, 0.16f}, {0.88f, 0.62f}, 0.03f);
}

bool Handset(glm::vec2 p) {
    const bool body = Box(p, {0.28f, 0.08f}, {0.72f, 0.92f}, 0.09f);
    const bool screen = Box(p, {0.33f, 0.2f}, {0.67f, 0.82f}, 0.02f);
    return body && !screen;
}

bool Play(glm::vec2 p) {
    return Triangle(p, {0.3f, 0.18f}, {0.3f, 0.82f}, {0.84f, 0.5f});
}

bool Pause(glm::vec2 p) {
    return Box(p, {0.24f, 0.18f}, {0.42f, 0.82f}, 0.04f) ||
           Box(p, {0.58f, 0.18f}, {0.76f, 0.82f}, 0.04f);
}

bool Next(glm::vec2 p) {
    return Triangle(p, {0.16f, 0.22f}, {0.16f, 0.78f}, {0.52f, 0.5f}) ||
           Triangle(p, {0.48f, 0.22f}, {0.48f, 0.78f}, {0.84f, 0.5f}) ||
           Box(p, {0.8f, 0.22f}, {0.88f, 0.78f});
}

bool Previous(glm::vec2 p) {
    // Mirrors Next about x = 0.5, so its bar from 0.80 to 0.88 lands at 0.12 to 0.20, and a change
    // to Next changes this glyph too.
    return Next({1.0f - p.x, p.y});
}

bool Back(glm::vec2 p) {
    return Segment(p, {0.62f, 0.2f}, {0.34f, 0.5f}, 0.12f) ||
           Segment(p, {0.34f, 0.5f}, {0.62f, 0.8f}, 0.12f);
}

bool Close(glm::vec2 p) {
    return Segment(p, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.12f) ||
           Segment(p, {0.24f, 0.76f}, {0.76f, 0.24f}, 0.12f);
}

bool Shutter(glm::vec2 p) {
    return Ring(p, {0.5f, 0.5f}, 0.5f, 0.42f) || Disc(p, {0.5f, 0.5f}, 0.35f);
}

// Deep blue at the foot through violet to a warm orange at the top.
TextureRef Wallpaper() {
    constexpr int kHeight = 256;
    auto texture = std::make_shared<Texture2D>(2, kHeight, false);
    texture->wrap = Texture2D::Wrap::Clamp;
    const glm::vec4 bottom{0.06f, 0.09f, 0.26f, 1.0f};
    const glm::vec4 middle{0.36f, 0.16f, 0.5f, 1.0f};
    const glm::vec4 top{0.98f, 0.5f, 0.32f, 1.0f};
    for (int y = 0; y < kHeight; ++y) {
        const float t = static_cast<float>(y) / (kHeight - 1);
        // Row 153 gives t = 153 / 255 = 0.6, where both formulas yield `middle`, so the two ramps
        // meet without a step.
        const glm::vec4 colour = t < 0.6f ? bottom + (middle - bottom) * (t / 0.6f)
                                          : middle + (top - middle) * ((t - 0.6f) / 0.4f);
        for (int x = 0; x < 2; ++x) {
            texture->SetPixel(x, y, colour);
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace

void PhoneIcons::Register() {
    // The initialiser of a function-local static runs once, even when several threads call in, so
    // later calls skip the table and the wallpaper.
    static const bool registered = [] {
        const struct {
            std::string_view name;
            bool (*inside)(glm::vec2);
        } masks[] = {
            {kPhone, Handset},       {kCamera, Camera},
            {kGallery, Gallery},     {kProfile, Profile},
            {kInternet, Internet},   {kExchange, Exchange},
            {kAchievements, Trophy}, {kMusic, Music},
            {kGames, Games},         {kLeaderboard, Leaderboard},
            {kPlay, Play},           {kPause, Pause},
            {kNext, Next},           {kPrevious, Previous},
            {kBack, Back},           {kClose, Close},
            {kShutter, Shutter},
        };
        for (const auto& mask : masks) {
            SpriteLibrary::Register(std::string(mask.name),
                                    UiSprites::Mask(kIconSize, mask.inside));
        }
        SpriteLibrary::Register(std::string(kWallpaper), Wallpaper());
        return true;
    }();
    (void)registered;
}

}  // namespace lurno
