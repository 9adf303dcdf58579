/*
 * Paints the driving HUD's sprites from formulas instead of loading images. Register runs the
 * painters, and each hands Draw a function that gives the colour at a point of the unit square;
 * Draw samples it into a texture, which Register files under its name. The painters test their
 * shapes from the topmost layer down and return at the first hit, so the order of the tests is the
 * layering. Sizes are fractions of the texture's side, so a texture's resolution can change
 * without touching the shapes.
 */
#include "content/vehicleui/VehicleSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture2D.h"

namespace lurno {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Colour (straight alpha) of a point of the unit square, +y up. Sampled 3 x 3 per texel, so
// edges come out smooth.
using Paint = std::function<glm::vec4(glm::vec2)>;

// The paint function runs nine times per texel, so a 256 x 256 face costs 589,824 calls. That is
// acceptable only because Register does this work once.
TextureRef Draw(int width, int height, const Paint& paint) {
    auto texture = std::make_shared<Texture2D>(width, height, false);
    texture->wrap = Texture2D::Wrap::Clamp;
    constexpr int kSamples = 3;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec4 sum{0.0f};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p{(x + (sx + 0.5f) / kSamples) / width,
                                      (y + (sy + 0.5f) / kSamples) / height};
                    const glm::vec4 c = paint(p);
                    // Colours are summed weighted by their alpha, so the black of fully
                    // transparent samples does not darken the edges. With three opaque white
                    // samples and six clear ones the texel ends up white at alpha 1/3, not dark
                    // grey.
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            }
            sum /= static_cast<float>(kSamples * kSamples);
            // Undoes the alpha weighting to return to straight alpha. A fully clear texel has
            // nothing to divide by and is stored as clear white.
            const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(1.0f);
            texture->SetPixel(x, y, glm::vec4(colour, sum.a));
        }
    }
    texture->Apply();
    return texture;
}

glm::vec4 Grey(float v, float a = 1.0f) {
    return {v, v, v, a};
}

// Signed distance to a rounded box centred at `centre` with half size `half`, corner `r`.
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    // The box is shrunk by the corner radius and grown again by the final "- r", so `half` is the
    // full outer extent; `r` must not exceed its smaller side. The result is negative inside and
    // zero on the edge: for half (0.46, 0.44) and r 0.12, the point (0.96, 0.5) gives q.x = 0.12
    // and a distance of 0.12 - 0.12 = 0.
    const glm::vec2 q = glm::abs(p - centre) - (half - r);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Degrees clockwise from straight up of `p` around the square's centre, 0..360.
float Clockwise(glm::vec2 p) {
    const glm::vec2 d = p - glm::vec2(0.5f);
    // With x passed before y, the angle starts at straight up and grows clockwise: a point to the
    // right gives 90, one to the left gives -90, which the next line turns into 270.
    float a = std::atan2(d.x, d.y) * 180.0f / kPi;
    return a < 0.0f ? a + 360.0f : a;
}

TextureRef Pedal(bool wide) {
    const glm::vec2 half = wide ? glm::vec2(0.46f, 0.44f) : glm::vec2(0.44f, 0.47f);
    return Draw(96, wide ? 96 : 144, [half, wide](glm::vec2 p) {
        const float d = RoundedBox(p, {0.5f, 0.5f}, half, 0.12f);
        if (d > 0.0f) {
            return Grey(0.0f, 0.0f);
        }
        // A metal frame around a ribbed rubber plate, lighter towards the top.
        if (d > -0.05f) {
            return Grey(0.78f + 0.2f * p.y);
        }
        // The fraction runs from 0 to 1 once per rib, the lower half light and the upper half
        // dark. Nine ribs over 96 texels and twelve over 144 give a similar pitch, about 11 and 12
        // texels.
        const float rib = std::fmod(p.y * (wide ? 9.0f : 12.0f), 1.0f);
        const float shade = 0.5f + 0.25f * p.y;
        return Grey(rib < 0.5f ? shade : shade * 0.55f);
    });
}

TextureRef Arrow(bool right) {
    return Draw(96, 96, [right](glm::vec2 p) {
        // Only the right-pointing chevron is described; the left arrow mirrors the sample point.
        // The disc and its shading are symmetric in x, so they can go on using `p`.
        const glm::vec2 q{right ? p.x : 1.0f - p.x, p.y};
        const float disc = glm::length(p - glm::vec2(0.5f));
        if (disc > 0.5f) {
            return Grey(0.0f, 0.0f);
        }
        // A chevron pointing right: two thick strokes meeting at the tip.
        const float tip = 0.68f;
        const float along = tip - q.x;
        // The strokes are the two 45 degree lines where the height off the middle equals the
        // distance behind the tip. At q.x = 0.5 `along` is 0.18, so they are centred on y = 0.68
        // and 0.32.
        const float stroke = std::abs(std::abs(q.y - 0.5f) - along);
        if (along >= -0.02f && along <= 0.26f && stroke < 0.075f) {
            return Grey(1.0f);
        }
        // The disc itself: a dark glassy face with a lighter rim.
        if (disc > 0.46f) {
            return Grey(0.75f, 0.9f);
        }
        return Grey(0.18f + 0.12f * p.y, 0.75f);
    });
}

TextureRef Wheel() {
    return Draw(256, 256, [](glm::vec2 p) {
        const glm::vec2 d = p - glm::vec2(0.5f);
        const float r = glm::length(d);
        if (r > 0.5f) {
            return Grey(0.0f, 0.0f);
        }
        if (r > 0.39f) {
            // The rim, with a lighter top and a marker at twelve o'clock.
            if (std::abs(d.x) < 0.025f && d.y > 0) {
                return glm::vec4(1.0f, 0.56f, 0.12f, 1.0f);
            }
            return Grey(0.22f + 0.18f * p.y);
        }
        // The hub is tested before the spokes so that they end at its edge instead of crossing it.
        if (r < 0.11f) {
            return Grey(r < 0.085f ? 0.35f : 0.6f);
        }
        // Three spokes: left, right and down.
        const float spokeWidth = 0.055f;
        // One band across the full width makes both the left and the right spoke; it sits 0.02
        // below the centre. The vertical band needs the d.y test, or a fourth spoke would point
        // up.
        const bool horizontal = std::abs(d.y + 0.02f) < spokeWidth;
        const bool vertical = d.y < 0.0f && std::abs(d.x) < spokeWidth;
        if (horizontal || vertical) {
            return Grey(0.28f + 0.1f * p.y);
        }
        return Grey(0.0f, 0.0f);
    });
}

// `majors` is the number of intervals across `sweep` degrees, so there is one more major tick than
// that. `redFrom` is the index of the major where the red zone starts; 0 means no red zone.
TextureRef Dial(int majors, int redFrom, float sweep) {
    return Draw(256, 256, [majors, redFrom, sweep](glm::vec2 p) {
        const float r = glm::length(p - glm::vec2(0.5f));
        if (r > 0.5f) {
            return Grey(0.0f, 0.0f);
        }
        if (r > 0.475f) {
            return Grey(0.7f + 0.25f * p.y);  // chrome bezel
        }
        // Clockwise degrees from the scale's zero.
        float along = Clockwise(p) + VehicleSprites::kDialStart;
        // The scale's zero lies at 225 degrees clockwise, and 225 + 135 = 360 wraps to 0. Straight
        // up becomes 135, the middle of a 270 degree sweep.
        along = std::fmod(along, 360.0f);
        const float step = sweep / static_cast<float>(majors);
        // The half degree of slack lets the last tick reach past the end of the scale.
        const bool onScale = along <= sweep + 0.5f;
        // Signed degrees to the nearest major; the half-step shift makes both sides of a tick
        // count. With a step of 45, along = 50 gives 5 and along = 40 gives -5. The next line does
        // the same for ticks every half step.
        const float fromMajor = std::fmod(along + step * 0.5f, step) - step * 0.5f;
        const float fromMinor = std::fmod(along + step * 0.25f, step * 0.5f) - step * 0.25f;
        const bool red = redFrom > 0 && along >= step * static_cast<float>(redFrom) - 0.5f;
        const glm::vec4 tickColour = red ? glm::vec4(1.0f, 0.2f, 0.15f, 1.0f) : Grey(0.95f);
        // Multiplying by the radius turns degrees into arc length, so a tick keeps its width along
        // its length instead of widening outwards like a wedge. Majors come first because the
        // minor test also matches at their angles.
        if (onScale && r > 0.38f && r < 0.46f && std::abs(fromMajor) * r * kPi / 180.0f < 0.006f) {
            return tickColour;
        }
        if (onScale && r > 0.42f && r < 0.46f && std::abs(fromMinor) * r * kPi / 180.0f < 0.004f) {
            return tickColour;
        }
        // A thin red arc joins the red ticks along their outer ends, up to the end of the scale.
        if (red && onScale && r > 0.445f && r < 0.46f) {
            return glm::vec4(0.9f, 0.15f, 0.1f, 1.0f);
        }
        // A dark face, lighter in the middle like a lit instrument.
        return glm::vec4(0.04f + 0.08f * (1.0f - r * 2.0f), 0.045f + 0.09f * (1.0f - r * 2.0f),
                         0.06f + 0.12f * (1.0f - r * 2.0f), 0.96f);
    });
}

// The needle points straight up with its hub at the texture's centre, so turning the image about
// its centre swings it over a dial.
TextureRef Needle() {
    return Draw(128, 128, [](glm::vec2 p) {
        const glm::vec2 d = p - glm::vec2(0.5f);
        if (glm::length(d) < 0.05f) {
            return Grey(glm::length(d) < 0.03f ? 0.2f : 0.85f);
        }
        // Tapering from the hub to a point near the rim; a short tail behind the hub.
        if (d.y > -0.08f && d.y < 0.43f) {
            // Half the blade's width: 0.025 at the hub, narrowing to about 0.004 at the tip. The
            // max keeps the tail at full width instead of letting it grow below the hub.
            const float width = 0.022f * (1.0f - std::max(d.y, 0.0f) / 0.45f) + 0.003f;
            if (std::abs(d.x) < width) {
                return glm::vec4(1.0f, 0.25f, 0.1f, 1.0f);
            }
        }
        return Grey(0.0f, 0.0f);
    });
}

TextureRef Ring() {
    return Draw(192, 192, [](glm::vec2 p) {
        const float r = glm::length(p - glm::vec2(0.5f));
        return r <= 0.5f && r >= 0.41f ? Grey(1.0f) : Grey(0.0f, 0.0f);
    });
}

// One eighth of a ring, centred on straight down.
TextureRef Slice() {
    return Draw(192, 192, [](glm::vec2 p) {
        const float r = glm::length(p - glm::vec2(0.5f));
        // Measured from straight down, the range does not cross the 360 to 0 jump of Clockwise.
        // The slice spans 42 of its 45 degrees, so eight of them turned in 45 degree steps leave
        // gaps of 3.
        const float fromDown = std::abs(Clockwise(p) - 180.0f);
        if (r <= 0.5f && r >= 0.3f && fromDown <= 21.0f) {
            return Grey(1.0f);
        }
        return Grey(0.0f, 0.0f);
    });
}

TextureRef RoundButton() {
    return Draw(128, 128, [](glm::vec2 p) {
        const float r = glm::length(p - glm::vec2(0.5f));
        if (r > 0.5f) {
            return Grey(0.0f, 0.0f);
        }
        if (r > 0.45f) {
            return Grey(0.85f + 0.15f * p.y);
        }
        // Glossy: a light band over the top half.
        const float gloss = p.y > 0.55f ? 0.12f * (p.y - 0.55f) / 0.45f : 0.0f;
        // The sum peaks near 0.89 at the top of the face, so the gloss does not clip to white.
        return Grey(0.55f + 0.25f * p.y + gloss);
    });
}

TextureRef SoftDisc() {
    return Draw(128, 128, [](glm::vec2 p) {
        const float r = glm::length(p - glm::vec2(0.5f)) * 2.0f;
        // Squaring the falloff makes the alpha fade out gently: 0.25 halfway to the edge. The
        // clamp keeps the corners, where r exceeds 1, clear; without it the square would make them
        // visible again.
        return Grey(1.0f, std::clamp(1.0f - r, 0.0f, 1.0f) * std::clamp(1.0f - r, 0.0f, 1.0f));
    });
}

TextureRef Handbrake() {
    return Draw(96, 96, [](glm::vec2 p) {
        // A lever handle: a rounded bar with a grip button at its end.
        const float bar = RoundedBox(p, {0.5f, 0.45f}, {0.12f, 0.38f}, 0.1f);
        const float knob = glm::length(p - glm::vec2(0.5f, 0.86f)) - 0.09f;
        // The knob overlaps the top of the bar, so it has to be tested first.
        if (knob < 0.0f) {
            return glm::vec4(1.0f, 0.56f, 0.12f, 1.0f);
        }
        if (bar < 0.0f) {
            const float grip = std::fmod(p.y * 14.0f, 1.0f) < 0.5f ? 0.85f : 0.6f;
            return Grey(p.y > 0.3f ? grip : 0.9f);
        }
        return Grey(0.0f, 0.0f);
    });
}

TextureRef Camera() {
    return Draw(96, 96, [](glm::vec2 p) {
        const float body = RoundedBox(p, {0.5f, 0.45f}, {0.36f, 0.24f}, 0.07f);
        const float top = RoundedBox(p, {0.5f, 0.72f}, {0.13f, 0.07f}, 0.03f);
        const float lens = glm::length(p - glm::vec2(0.5f, 0.45f));
        // Cuts a clear ring out of the body to outline the lens. Points nearer than 0.09 fall
        // through to the body test and stay white.
        if (lens < 0.15f && lens > 0.09f) {
            return Grey(0.0f, 0.0f);
        }
        return body < 0.0f || top < 0.0f ? Grey(1.0f) : Grey(0.0f, 0.0f);
    });
}

}  // namespace

void VehicleSprites::Register() {
    // The initialiser of a local static runs once, so later calls neither repaint nor register
    // again.
    static const bool registered = [] {
        SpriteLibrary::Register(kGasPedal, Pedal(false));
        SpriteLibrary::Register(kBrakePedal, Pedal(true));
        SpriteLibrary::Register(kArrowLeft, Arrow(false));
        SpriteLibrary::Register(kArrowRight, Arrow(true));
        SpriteLibrary::Register(kWheel, Wheel());
        // Red starts at major 8 of 11, about 195 degrees along the scale. The speed dial below
        // passes 0 for no red, and the turbo dial turns red at major 5 of 6, a boost of 25.
        SpriteLibrary::Register(kRevDial, Dial(kRevMajors, 8, kRevSweep));
        SpriteLibrary::Register(kSpeedDial, Dial(kSpeedMajors, 0, kSpeedSweep));
        SpriteLibrary::Register(kTurboDial, Dial(kTurboMajors, 5, kSpeedSweep));
        SpriteLibrary::Register(kNeedle, Needle());
        SpriteLibrary::Register(kGaugeRing, Ring());
        SpriteLibrary::Register(kSlice, Slice());
        SpriteLibrary::Register(kRoundButton, RoundButton());
        SpriteLibrary::Register(kSoftDisc, SoftDisc());
        SpriteLibrary::Register(kHandbrake, Handbrake());
        SpriteLibrary::Register(kCamera, Camera());
        return true;
    }();
    (void)registered;
}

}  // namespace lurno
