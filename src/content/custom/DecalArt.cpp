/*
 * Computes a fixed catalogue of decal pictures and registers each as a decal template and an icon
 * sprite. A category and a numbered name lead through Find to an Art, which is either a stack of
 * coloured signed-distance shapes or one font glyph. DrawArt turns that into pixels at the
 * requested size, with DrawLayers sampling the shapes and DrawGlyph copying from the font atlas.
 * Register walks the catalogue and goes through Cached, whose map keeps finished textures by path
 * and side, while Draw makes a new texture on each call. Definitions supplies both the listing and
 * the lookup, so the two agree on the valid names.
 */
#include "content/custom/DecalArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/text/Font.h"
#include "game/custom/DecalTemplate.h"

namespace lurno {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Signed distance in the picture's frame: x from -aspect to aspect, y from -1 to 1, + outside.
using Shape = std::function<float(glm::vec2)>;

// One coloured region. DrawLayers compares the shape's value with the height of a pixel to soften
// the edge, so a shape has to return something close to a real distance in picture units near its
// outline; a plain inside or outside flag would give wrong edges.
struct Layer {
    Shape shape;
    glm::vec4 color;
};

// Everything needed to draw one picture at any resolution. Nothing here is in pixels: PixelSize
// works out the texture from aspect and the requested side, and Register works out the canvas size
// from aspect and canvasSide.
struct Art {
    float aspect = 1.0f;  // width over height
    // The long side on the canvas at scale 1, canvas units.
    float canvasSide = 0.22f;
    // Painted in order, the first at the bottom, so a later layer hides what it covers.
    std::vector<Layer> layers;
    char32_t glyph = 0;  // a letter or digit of the bold face instead of layers
};

const glm::vec4 kWhite{1.0f};

// Takes 0xRRGGBB and gives opaque colour channels from 0 to 1. For 0x1FA7A0 they are 31/255,
// 167/255 and 160/255.
glm::vec4 Rgb(unsigned hex) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f,
            1.0f};
}

// --- shapes --------------------------------------------------------------------------------------

Shape Circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

// `half` is the full half extent, rounding included: the box is first shrunk by `round`, then
// grown back as a distance, which rounds the corners only. With half 0.9 and round 0.3, the point
// (0.9, 0) gives q = (0.3, -0.6) and 0.3 + 0 - 0.3 = 0, still exactly on the edge. The middle term
// is what makes the inside negative.
Shape Box(glm::vec2 c, glm::vec2 half, float round = 0.0f) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - c) - half + round;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}

Shape Ring(glm::vec2 c, float r, float halfWidth) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - halfWidth; };
}

// A line with round ends of radius r. h is how far along the line the nearest point lies, held to
// 0 to 1 so that points past an end measure to that end: from (0, 0) to (2, 0), the point (3, 0)
// gives h = 1 and a distance of 1 - r. The two ends must differ, as the squared length is a
// divisor.
Shape Segment(glm::vec2 a, glm::vec2 b, float r) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - r;
    };
}

// Signed distance to a closed outline, whose last vertex joins the first. It needs at least one
// vertex, and either winding direction works. Inside is decided by the even-odd rule, so an area
// that the outline covers twice counts as outside.
Shape Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const glm::vec2 e = v[j] - v[i], w = p - v[i];
            // b runs from the nearest point of this edge to p. Squared lengths are compared in the
            // loop, which leaves a single square root for the end.
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // Tests whether a ray from p towards +x crosses this edge, and each crossing flips the
            // sign. c1 and c2 say that p's height lies within the edge's span, and c3 says on
            // which side of the edge p is. One comparison includes equality and the other does
            // not, so a vertex level with p is not counted for both of its edges.
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                s = -s;
            }
        }
        return s * std::sqrt(d);
    };
}

// Vertices alternate between the outer and inner radius, starting with an outer one straight up
// and going anticlockwise. Five points give ten vertices 36 degrees apart. `turn` is in radians
// and also anticlockwise.
std::vector<glm::vec2> StarPoints(glm::vec2 c, int points, float outer, float inner,
                                  float turn = 0.0f) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = kPi * 0.5f + turn + kPi * static_cast<float>(i) / points;
        v.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return v;
}

Shape Star(glm::vec2 c, int points, float outer, float inner, float turn = 0.0f) {
    return Polygon(StarPoints(c, points, outer, inner, turn));
}

Shape Regular(glm::vec2 c, int sides, float r, float turn = 0.0f) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < sides; ++i) {
        const float a = kPi * 0.5f + turn + 2.0f * kPi * static_cast<float>(i) / sides;
        v.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(v));
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](glm::vec2 p) {
        // Starts far outside, so an empty list gives a shape that covers nothing.
        float d = 1e9f;
        for (const Shape& s : shapes) {
            d = std::min(d, s(p));
        }
        return d;
    };
}

// The negated distance of b is positive inside b, so the larger of the two values is negative only
// within a and outside b. ShapeArt's default case cuts a crescent out of a circle in this way.
Shape Subtract(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

// Inside only where both are inside. Near a corner where the two outlines meet, the result can be
// less than the true distance, but it is still zero on the outline, which is what the edge
// softening depends on.
Shape Intersect(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}

// A band of half width `w` along y = f(x), for x in [x0, x1], its ends rounded.
Shape Wave(std::function<float(float)> f, float x0, float x1, float w) {
    std::vector<Shape> parts;
    // The curve becomes 48 straight pieces; over -2.7 to 2.7 each spans 0.1125 in x. The round
    // ends of neighbouring pieces overlap, which closes the joints at the bends. f is called only
    // here, so the finished shape does not hold on to it.
    const int steps = 48;
    glm::vec2 last{x0, f(x0)};
    for (int i = 1; i <= steps; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / steps;
        const glm::vec2 next{x, f(x)};
        parts.push_back(Segment(last, next, w));
        last = next;
    }
    return Union(std::move(parts));
}

// A ribbon along a curve whose half width shrinks from w0 to w1: a polygon.
Shape Taper(std::function<glm::vec2(float)> curve, float w0, float w1, int steps = 40) {
    std::vector<glm::vec2> left, right;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        // The direction at t comes from two points of the curve 0.01 to either side. At the ends
        // the range is cut to 0 and 1, so t = 0 uses only the points at 0 and 0.01, and the curve
        // is never asked for a value beyond its range.
        const glm::vec2 a = curve(std::max(0.0f, t - 0.01f)), b = curve(std::min(1.0f, t + 0.01f));
        glm::vec2 n = glm::vec2(-(b - a).y, (b - a).x);
        // Two equal sample points have no direction, and normalizing a zero vector would give NaN
        // corners, so a curve that stands still gets an upward normal.
        n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec2(0.0f, 1.0f);
        const float w = w0 + (w1 - w0) * t;
        left.push_back(curve(t) + n * w);
        right.push_back(curve(t) - n * w);
    }
    // The right side is walked backwards so that the outline goes up one side and returns down the
    // other. In forward order, the edge joining the sides would cut across the ribbon.
    std::reverse(right.begin(), right.end());
    left.insert(left.end(), right.begin(), right.end());
    return Polygon(std::move(left));
}

// Two circles form the lobes and a four-cornered polygon forms the point, filling the space
// between them. The lobes reach 0.5 + 0.52 = 1.02 times s sideways, so BasicArt's s of 0.92 stays
// within 0.94 of the centre.
Shape Heart(glm::vec2 c, float s) {
    return Union({Circle(c + glm::vec2(-0.5f, 0.25f) * s, 0.52f * s),
                  Circle(c + glm::vec2(0.5f, 0.25f) * s, 0.52f * s),
                  Polygon({c + glm::vec2(-0.98f, 0.05f) * s, c + glm::vec2(0.0f, -1.0f) * s,
                           c + glm::vec2(0.98f, 0.05f) * s, c + glm::vec2(0.0f, 0.4f) * s})});
}

// One white layer. `side` is the long side on the canvas, not a pixel count.
Art Single(Shape shape, float aspect = 1.0f, float side = 0.22f) {
    return {aspect, side, {{std::move(shape), kWhite}}, 0};
}

// --- the catalogue -------------------------------------------------------------------------------

Art BasicArt(int n) {
    switch (n) {
        case 1:
            return Single(Circle({0, 0}, 0.95f));
        case 2:
            return Single(Box({0, 0}, {0.92f, 0.92f}));
        case 3:
            return Single(Regular({0, -0.12f}, 3, 1.0f));
        case 4:
            return Single(Star({0, -0.05f}, 5, 1.0f, 0.42f));
        case 5:
            return Single(Heart({0, 0.05f}, 0.92f));
        // Find passes on only numbers within the category's count, so the default case here and in
        // the other picture functions stands for the last number. Adding a picture means turning
        // the present default into a numbered case and raising the count in Definitions.
        default:
            return Single(Ring({0, 0}, 0.78f, 0.17f));
    }
}

Art ShapeArt(int n) {
    switch (n) {
        case 1:
            return Single(Regular({0, 0}, 6, 0.97f));
        case 2:
            return Single(Regular({0, 0}, 4, 0.98f), 0.7f);
        case 3:
            return Single(Box({0, 0}, {0.9f, 0.9f}, 0.3f));
        case 4:
            return Single(Union({Box({0, 0}, {0.95f, 0.3f}), Box({0, 0}, {0.3f, 0.95f})}));
        case 5:
            return Single(Polygon({{-1.8f, -0.3f},
                                   {0.6f, -0.3f},
                                   {0.6f, -0.8f},
                                   {1.8f, 0.0f},
                                   {0.6f, 0.8f},
                                   {0.6f, 0.3f},
                                   {-1.8f, 0.3f}}),
                          2.0f, 0.3f);
        case 6:
            return Single(Polygon({{-1.0f, 0.9f},
                                   {0.0f, -0.1f},
                                   {1.0f, 0.9f},
                                   {1.0f, 0.3f},
                                   {0.0f, -0.8f},
                                   {-1.0f, 0.3f}}));
        case 7:
            return Single(Regular({0, 0}, 8, 0.98f, kPi / 8.0f));
        default:
            return Single(Subtract(Circle({0, 0}, 0.95f), Circle({0.42f, 0.25f}, 0.8f)));
    }
}

Art StripeArt(int n) {
    // With this aspect the frame runs from -8 to 8 in x but still from -1 to 1 in y. The shapes
    // stop at 0.98 of the length, which is 7.84, so their ends fall inside the picture.
    constexpr float kLong = 8.0f;  // a long band across a bonnet or a side
    switch (n) {
        case 1:
            return Single(Box({0, 0}, {kLong * 0.98f, 0.75f}), kLong, 0.8f);
        case 2:
            return Single(Union({Box({0, 0.5f}, {kLong * 0.98f, 0.35f}),
                                 Box({0, -0.5f}, {kLong * 0.98f, 0.35f})}),
                          kLong, 0.8f);
        case 3:
            return Single(
                Union({Box({0, 0.65f}, {kLong * 0.98f, 0.14f}), Box({0, 0}, {kLong * 0.98f, 0.14f}),
                       Box({0, -0.65f}, {kLong * 0.98f, 0.14f})}),
                kLong, 0.8f);
        case 4:
            return Single(Union({Box({0, 0.35f}, {kLong * 0.98f, 0.07f}),
                                 Box({0, -0.35f}, {kLong * 0.98f, 0.07f})}),
                          kLong, 0.8f);
        case 5:
            // A wedge that narrows from a half height of 0.9 on the left to 0.08 on the right.
            return Single(Polygon({{-kLong * 0.98f, -0.9f},
                                   {kLong * 0.98f, -0.08f},
                                   {kLong * 0.98f, 0.08f},
                                   {-kLong * 0.98f, 0.9f}}),
                          kLong, 0.8f);
        case 6:
            return Single(
                Union({Box({-1.0f, 0}, {kLong * 0.86f, 0.45f}), Polygon({{kLong * 0.72f, 0.85f},
                                                                         {kLong * 0.98f, 0.0f},
                                                                         {kLong * 0.72f, -0.85f},
                                                                         {kLong * 0.6f, -0.85f},
                                                                         {kLong * 0.84f, 0.0f},
                                                                         {kLong * 0.6f, 0.85f}})}),
                kLong, 0.8f);
        case 7:
            return Single(
                [](glm::vec2 p) {
                    // Two rows of squares, alternating: a chequered band.
                    const float cell = 0.5f;
                    const float cx = std::floor(p.x / cell), cy = std::floor(p.y / cell);
                    // Even sums of column and row are filled. The indices are negative left of and
                    // below the centre, which is harmless: an odd negative sum has remainder -1,
                    // which is still not 0.
                    const bool filled = (static_cast<int>(cx) + static_cast<int>(cy)) % 2 == 0;
                    const glm::vec2 local = p - glm::vec2(cx + 0.5f, cy + 0.5f) * cell;
                    const float inside =
                        std::max(std::abs(local.x), std::abs(local.y)) - cell * 0.5f;
                    const float box = std::max(std::abs(p.x) - 7.9f, std::abs(p.y) - 0.98f);
                    // An empty cell returns the negated distance, so filled and empty cells both
                    // reach 0 on their common edge and the softening is continuous across it. The
                    // outer box trims the pattern just inside the frame.
                    return std::max(filled ? inside : -inside, box);
                },
                kLong, 0.8f);
        default:
            return Single(
                [](glm::vec2 p) {
                    const float period = 1.6f;
                    // Folds x to its offset from the nearest multiple of 1.6, so one dash repeats
                    // along the band. A dash is 1.1 long and the gap 0.5. Dashes are centred on 0,
                    // 1.6 and so on up to 8, where the limit of 7.9 cuts the last one at either
                    // end.
                    const float x = p.x - period * std::floor(p.x / period + 0.5f);
                    return std::max(std::abs(x) - 0.55f,
                                    std::max(std::abs(p.y) - 0.4f, std::abs(p.x) - 7.9f));
                },
                kLong, 0.8f);
    }
}

Art CurveArt(int n) {
    switch (n) {
        case 1:
            // Starts thick at the lower left, peaks at t of about 0.56 and falls off to a thin
            // end. At the peak the centre line is at y = 0.8 and the half width about 0.15, which
            // just fits below the top of the frame at 1.
            return Single(Taper(
                              [](float t) {
                                  return glm::vec2(-2.8f + 5.6f * t,
                                                   -0.7f + 1.5f * std::sin(t * kPi * 0.9f));
                              },
                              0.28f, 0.04f),
                          3.0f, 0.55f);
        case 2:
            return Single(
                Wave([](float x) { return 0.55f * std::sin(x * 1.3f); }, -2.7f, 2.7f, 0.2f), 3.0f,
                0.55f);
        case 3:
            return Single(Union({Wave([](float x) { return 0.3f + 0.35f * std::sin(x * 1.6f); },
                                      -2.7f, 2.7f, 0.12f),
                                 Wave([](float x) { return -0.3f + 0.35f * std::sin(x * 1.6f); },
                                      -2.7f, 2.7f, 0.12f)}),
                          3.0f, 0.55f);
        case 4:
            return Single(Taper(
                [](float t) {
                    // The spiral makes 1.6 turns while the radius grows from 0.1 to 0.92, so
                    // neighbouring turns are about 0.51 apart. The ribbon is at most 0.32 wide and
                    // never meets itself; an overlap would come out as a hole under Polygon's
                    // even-odd rule. The 80 steps keep each piece to 7.2 degrees.
                    const float a = t * kPi * 3.2f;
                    const float r = 0.1f + 0.82f * t;
                    return glm::vec2(r * std::cos(a), r * std::sin(a));
                },
                0.03f, 0.16f, 80));
        case 5:
            return Single(Taper(
                              [](float t) {
                                  const float a = kPi * (1.1f * t);
                                  return glm::vec2(-1.7f + 2.4f * t, -0.6f) +
                                         glm::vec2(0.0f, 1.3f * std::sin(a) * t);
                              },
                              0.06f, 0.3f),
                          2.0f, 0.4f);
        default:
            // Rings 0.45 apart around a point near the lower left corner, cut to the square so
            // that only arcs remain.
            return Single(Intersect(
                Union({Ring({-0.9f, -0.9f}, 0.6f, 0.1f), Ring({-0.9f, -0.9f}, 1.05f, 0.1f),
                       Ring({-0.9f, -0.9f}, 1.5f, 0.1f), Ring({-0.9f, -0.9f}, 1.95f, 0.1f)}),
                Box({0, 0}, {0.98f, 0.98f})));
    }
}

Art PatternArt(int n) {
    // The repeating patterns below have no end of their own; intersecting them with this slightly
    // rounded square gives each its border.
    const Shape patch = Box({0, 0}, {0.96f, 0.96f}, 0.08f);
    switch (n) {
        case 1:
            return Single(Intersect(patch, [](glm::vec2 p) {
                const float cell = 0.4f;
                const float cx = std::floor(p.x / cell), cy = std::floor(p.y / cell);
                // Adding 100 to both indices makes them positive and leaves the parity as it was,
                // since the sum grows by 200. The lowest index within the patch is -3.
                const bool filled =
                    (static_cast<int>(cx + 100) + static_cast<int>(cy + 100)) % 2 == 0;
                const glm::vec2 local = p - glm::vec2(cx + 0.5f, cy + 0.5f) * cell;
                const float inside = std::max(std::abs(local.x), std::abs(local.y)) - cell * 0.5f;
                return filled ? inside : -inside;
            }));
        case 2:
            return Single(Intersect(patch, [](glm::vec2 p) {
                const float cell = 0.4f;
                // Moves p to its offset from the nearest grid point, so one dot serves for all. x
                // = 0.5 gives floor(1.25 + 0.5) = 1 and an offset of 0.1.
                const glm::vec2 q = p - cell * glm::floor(p / cell + 0.5f);
                return glm::length(q) - 0.12f;
            }));
        case 3:
            return Single(Intersect(patch, [](glm::vec2 p) {
                // Honeycomb: distance to the nearest hexagon edge of a staggered grid.
                const glm::vec2 s{1.0f, 1.7320508f};
                const float scale = 0.28f;
                const glm::vec2 q = p / scale;
                // Hexagon centres form two rectangular grids with spacing s, the second shifted by
                // half of s. a and b are the offsets to the nearest centre in each grid, and the
                // shorter one belongs to the cell that holds the point.
                const glm::vec2 a = q - s * glm::floor(q / s + 0.5f);
                const glm::vec2 b = q - s * glm::floor((q - s * 0.5f) / s + 0.5f) - s * 0.5f;
                const glm::vec2 g = glm::dot(a, a) < glm::dot(b, b) ? a : b;
                const glm::vec2 h = glm::abs(g);
                // The hexagons are 1 wide, so `edge` is 0.5 at a centre and 0 on a border. By
                // symmetry the absolute offset needs testing against only two side directions, the
                // slanted one and the vertical side.
                const float edge =
                    0.5f - std::max(glm::dot(h, glm::normalize(glm::vec2(1.0f, 1.7320508f))), h.x);
                // Negative within 0.06 of a border, which fills the lines and leaves the cells
                // empty. Multiplying by `scale` turns the value back into picture units; without
                // that the edge softening would be too narrow.
                return (edge - 0.06f) * scale;
            }));
        case 4:
            return Single(Intersect(patch, [](glm::vec2 p) {
                const float period = 0.36f;
                // The distance across the diagonal: 0.7071 is one over the square root of 2, so u
                // grows at the same rate as real distance and the stripes are truly 0.16 wide.
                const float u = (p.x + p.y) * 0.7071f;
                return std::abs(u - period * std::floor(u / period + 0.5f)) - 0.08f;
            }));
        case 5:
            return Single(Intersect(patch, [](glm::vec2 p) {
                const float period = 0.5f;
                const float row = p.y - period * std::floor(p.y / period + 0.5f);
                // A triangle wave in x with period 0.6, from -0.12 at x = 0 to 0.12 at x = 0.3.
                // With the half stroke of 0.06 it strays at most 0.18 from the middle of its row,
                // less than the 0.25 to the row's border, so folding y into rows cuts nothing off.
                const float zig =
                    0.12f *
                    (2.0f * std::abs(p.x / 0.3f - 2.0f * std::floor(p.x / 0.6f + 0.5f)) - 1.0f);
                return std::abs(row - zig) - 0.06f;
            }));
        default:
            return Single(Intersect(
                patch, Union({Circle({-0.5f, 0.4f}, 0.33f), Circle({-0.2f, 0.55f}, 0.25f),
                              Circle({0.5f, -0.2f}, 0.38f), Circle({0.2f, -0.45f}, 0.22f),
                              Circle({-0.55f, -0.6f}, 0.26f), Circle({0.65f, 0.65f}, 0.2f),
                              Box({-0.1f, 0.05f}, {0.25f, 0.1f}, 0.08f)})));
    }
}

Art Flag(std::vector<Layer> layers) {
    return {1.5f, 0.24f, std::move(layers), 0};
}

Art FlagArt(int n) {
    // The cloth stops 0.03 short of the frame on each side. Bands and columns run out to the frame
    // or past it and are trimmed by clip, so their outer edges coincide with the cloth's.
    const Shape cloth = Box({0, 0}, {1.47f, 0.97f});
    const auto band = [](float y0, float y1) {
        return Box({0, (y0 + y1) * 0.5f}, {1.5f, (y1 - y0) * 0.5f});
    };
    const auto column = [](float x0, float x1) {
        return Box({(x0 + x1) * 0.5f, 0}, {(x1 - x0) * 0.5f, 1.0f});
    };
    // The lambda refers to the local cloth, but Intersect copies both shapes into its result, so
    // the layers stay valid after this function returns.
    const auto clip = [&](Shape s) { return Intersect(cloth, std::move(s)); };
    switch (n) {
        case 1:
            return Flag({{cloth, Rgb(0x1FA7A0)},
                         {clip(band(-0.33f, 0.33f)), Rgb(0xF4EBD0)},
                         {clip(band(-1.0f, -0.33f)), Rgb(0xE0338C)}});
        case 2:
            return Flag({{cloth, Rgb(0x22305C)},
                         {clip(Box({-0.75f, 0.5f}, {0.75f, 0.5f})), Rgb(0xF28C28)},
                         {clip(Box({0.75f, -0.5f}, {0.75f, 0.5f})), Rgb(0xF28C28)},
                         {Circle({0, 0}, 0.32f), kWhite}});
        case 3:
            return Flag(
                {{cloth, Rgb(0xF2F2F2)},
                 {clip(band(-1.0f, 0.0f)), Rgb(0x3A3A3A)},
                 {clip(Polygon({{-1.5f, 1.0f}, {0.1f, 0.0f}, {-1.5f, -1.0f}})), Rgb(0x9BD400)}});
        case 4: {
            std::vector<Layer> layers{{cloth, Rgb(0xFF6F61)}};
            for (int i = 0; i < 5; i += 2) {
                // i = 0 gives a column from -0.9 to -0.3 and i = 2 one from 0.3 to 0.9.
                layers.push_back(
                    {clip(column(-1.5f + 0.6f * i + 0.6f, -1.5f + 0.6f * i + 1.2f)), kWhite});
            }
            // A disc in the cloth's own colour has to come after the columns: it bites into their
            // inner edges, from 0.3 to 0.48, and clears a round field for the star.
            layers.push_back({Circle({0, 0}, 0.48f), Rgb(0xFF6F61)});
            layers.push_back({Star({0, -0.02f}, 5, 0.4f, 0.17f), Rgb(0xFFD23F)});
            return Flag(std::move(layers));
        }
        case 5:
            return Flag({{cloth, Rgb(0x5B2A86)},
                         {clip(Polygon({{-1.5f, -0.55f},
                                        {-1.5f, -1.0f},
                                        {-0.9f, -1.0f},
                                        {1.5f, 0.55f},
                                        {1.5f, 1.0f},
                                        {0.9f, 1.0f}})),
                          Rgb(0xF2C14E)},
                         {Circle({-0.85f, 0.5f}, 0.2f), kWhite},
                         {Circle({0.85f, -0.5f}, 0.2f), kWhite}});
        case 6:
            return Flag({{cloth, Rgb(0x6EC6F0)},
                         {Ring({0, 0}, 0.58f, 0.12f), kWhite},
                         {Circle({0, 0}, 0.26f), Rgb(0xE8463A)}});
        case 7:
            return Flag({{cloth, Rgb(0x14325C)},
                         {clip(Wave([](float x) { return 0.12f * std::sin(x * 4.0f); }, -1.6f, 1.6f,
                                    0.22f)),
                          kWhite},
                         {clip(band(-1.0f, -0.45f)), Rgb(0x2F9E44)}});
        case 8:
            return Flag({{cloth, Rgb(0x8A8F98)},
                         {clip(Polygon({{-1.5f, 1.0f},
                                        {0.0f, -0.2f},
                                        {1.5f, 1.0f},
                                        {1.5f, 0.55f},
                                        {0.0f, -0.65f},
                                        {-1.5f, 0.55f}})),
                          Rgb(0xFF8FC7)},
                         {clip(Polygon({{-1.5f, 0.2f},
                                        {0.0f, -1.0f},
                                        {1.5f, 0.2f},
                                        {1.5f, -0.25f},
                                        {0.0f, -1.4f},
                                        {-1.5f, -0.25f}})),
                          kWhite}});
        case 9: {
            std::vector<Layer> layers{{cloth, Rgb(0xB3122E)}};
            for (int i = -1; i <= 1; ++i) {
                for (int j = -1; j <= 1; ++j) {
                    layers.push_back({Star({0.85f * i, 0.58f * j}, 5, 0.2f, 0.085f), kWhite});
                }
            }
            return Flag(std::move(layers));
        }
        case 10:
            return Flag({{cloth, Rgb(0xF5B700)},
                         {clip([](glm::vec2 p) {
                              const float tooth = 0.25f;
                              // y is folded to its offset from the nearest multiple of 0.25. The
                              // dark field ends at x = -0.35 on those multiples and at -0.35 + 1.2
                              // * 0.125 = -0.2 halfway between them, which makes the saw edge.
                              const float y = p.y - tooth * std::floor(p.y / tooth + 0.5f);
                              return p.x - (-0.35f + 0.6f * std::abs(y) / tooth * 0.5f);
                          }),
                          Rgb(0x111111)}});
        case 11:
            return Flag({{cloth, Rgb(0x0B6E4F)},
                         {Regular({0, 0}, 6, 0.7f, kPi / 6.0f), Rgb(0xFF8C1A)},
                         {Regular({0, 0}, 6, 0.36f, kPi / 6.0f), Rgb(0x0B6E4F)},
                         {clip(band(0.8f, 1.0f)), Rgb(0xFF8C1A)},
                         {clip(band(-1.0f, -0.8f)), Rgb(0xFF8C1A)}});
        default:
            return Flag(
                {{cloth, Rgb(0x2B2D42)},
                 {clip(Polygon({{-1.5f, -1.0f}, {1.5f, 1.0f}, {1.5f, -1.0f}})), Rgb(0x00B4D8)},
                 {Star({-0.7f, 0.45f}, 4, 0.36f, 0.1f), Rgb(0xFFFFFF)},
                 {Ring({0.75f, -0.45f}, 0.26f, 0.07f), Rgb(0xFFFFFF)}});
    }
}

// Hot-rod flames along a side: tongues licking to the right.
Shape Flames(float grow) {
    // `grow` scales the heights and shortens the tongues while all sizes share the left edge at
    // -2, so smaller flames lie within larger ones. The second tongue's tip is at -2 + 3.9 * 1 =
    // 1.9 for grow 1 and at about 0.88 for 0.42.
    std::vector<glm::vec2> v{{-2.0f, -0.75f * grow}};
    const float tips[] = {0.9f, 1.9f, 1.3f, 1.75f, 0.8f};
    const float heights[] = {-0.55f, -0.2f, 0.1f, 0.4f, 0.68f};
    for (int i = 0; i < 5; ++i) {
        const float y = heights[i] * grow;
        // Each tongue adds a lower root, a tip and an upper root. The heights rise from tongue to
        // tongue, so the outline climbs from the lower left corner to the upper left one.
        v.push_back({-0.4f + tips[i] * 0.35f, y - 0.12f * grow});
        v.push_back({-2.0f + (tips[i] + 2.0f) * (0.55f + 0.45f * grow), y + 0.05f * grow});
        v.push_back({-0.3f + tips[i] * 0.3f, y + 0.16f * grow});
    }
    v.push_back({-2.0f, 0.8f * grow});
    return Polygon(std::move(v));
}

Art ClipArt(int n) {
    const glm::vec4 ink = Rgb(0x141414);
    switch (n) {
        case 1:
            // Three sizes of the same flames, largest first. In the opposite order the red would
            // hide the two hotter colours.
            return {2.0f,
                    0.4f,
                    {{Flames(1.0f), Rgb(0xD62718)},
                     {Flames(0.72f), Rgb(0xF77F00)},
                     {Flames(0.42f), Rgb(0xFCBF49)}},
                    0};
        case 2:
            return {1.0f,
                    0.22f,
                    {{Star({0, -0.05f}, 5, 0.98f, 0.44f), Rgb(0xE85D04)},
                     {Star({0, -0.05f}, 5, 0.8f, 0.34f), Rgb(0xFFD60A)},
                     {Star({-0.78f, 0.7f}, 5, 0.22f, 0.09f), Rgb(0xFFD60A)},
                     {Star({0.8f, 0.74f}, 5, 0.16f, 0.07f), Rgb(0xFFD60A)}},
                    0};
        case 3: {
            const std::vector<glm::vec2> bolt{{0.25f, 1.0f},   {-0.55f, -0.05f}, {-0.05f, -0.05f},
                                              {-0.35f, -1.0f}, {0.6f, 0.2f},     {0.08f, 0.2f},
                                              {0.5f, 1.0f}};
            // The same bolt at 0.86 of its size about the centre, painted over the dark one, whose
            // uncovered rim becomes the outline.
            std::vector<glm::vec2> inner;
            for (const glm::vec2 p : bolt) {
                inner.push_back(p * 0.86f + glm::vec2(0.0f, 0.0f));
            }
            return {1.0f, 0.22f, {{Polygon(bolt), ink}, {Polygon(inner), Rgb(0xFFE11A)}}, 0};
        }
        case 4: {
            std::vector<Shape> feathers, shade;
            // Both wings come from one calculation, with `side` mirroring x. The feathers run from
            // the top one at t = 0 to the lowest at t = 1, each shorter and pointing further down,
            // and the thinner shade lines reuse the same end points.
            for (float side : {-1.0f, 1.0f}) {
                for (int i = 0; i < 5; ++i) {
                    const float t = static_cast<float>(i) / 4.0f;
                    const glm::vec2 root{side * 0.25f, 0.25f - 0.18f * t};
                    const glm::vec2 tip{side * (1.9f - 0.35f * t),
                                        0.75f - 0.55f * t - 0.25f * t * t};
                    feathers.push_back(Segment(root, tip, 0.17f - 0.02f * t));
                    shade.push_back(Segment(root, tip, 0.07f));
                }
            }
            return {2.0f,
                    0.36f,
                    {{Union(feathers), Rgb(0xF1F1F1)},
                     {Union(shade), Rgb(0xB9C0C8)},
                     {Circle({0, 0.12f}, 0.2f), Rgb(0xC9A227)}},
                    0};
        }
        case 5:
            return {
                1.0f,
                0.22f,
                {{Union({Circle({0, 0.18f}, 0.72f), Box({0, -0.52f}, {0.4f, 0.3f}, 0.12f)}),
                  Rgb(0xF5F0E6)},
                 {Circle({-0.3f, 0.16f}, 0.2f), ink},
                 {Circle({0.3f, 0.16f}, 0.2f), ink},
                 {Polygon({{0.0f, -0.06f}, {-0.1f, -0.26f}, {0.1f, -0.26f}}), ink},
                 {Union({Box({-0.2f, -0.58f}, {0.03f, 0.16f}), Box({0.0f, -0.58f}, {0.03f, 0.16f}),
                         Box({0.2f, -0.58f}, {0.03f, 0.16f})}),
                  ink}},
                0};
        case 6: {
            std::vector<Shape> spikes;
            for (int i = 0; i < 3; ++i) {
                // Three equal arms a third of a turn apart, each bending by 2.4 radians on its way
                // out. The end width of 0 brings them to a point.
                const float turn = 2.0f * kPi * static_cast<float>(i) / 3.0f;
                spikes.push_back(Taper(
                    [turn](float t) {
                        const float a = turn + t * 2.4f;
                        const float r = 0.15f + 0.8f * t;
                        return glm::vec2(r * std::cos(a), r * std::sin(a));
                    },
                    0.2f, 0.0f));
            }
            return {1.0f, 0.22f, {{Union(spikes), ink}}, 0};
        }
        case 7: {
            // Mirroring x with `side` reverses the direction in which the outline runs, which
            // Polygon accepts, so one curve serves left and right.
            const auto half = [](float side) {
                return Taper(
                    [side](float t) {
                        return glm::vec2(side * (0.1f + 1.8f * t),
                                         0.55f * std::sin(t * kPi * 1.3f) - 0.2f * t);
                    },
                    0.3f, 0.0f);
            };
            const auto low = [](float side) {
                return Taper(
                    [side](float t) {
                        return glm::vec2(side * (0.2f + 1.2f * t), -0.25f - 0.5f * t * t);
                    },
                    0.18f, 0.0f);
            };
            return {2.0f,
                    0.36f,
                    {{Union({half(-1.0f), half(1.0f), low(-1.0f), low(1.0f),
                             Regular({0, 0}, 4, 0.32f)}),
                      ink}},
                    0};
        }
        case 8:
            return {1.0f,
                    0.22f,
                    {{Box({-0.85f, 0.0f}, {0.06f, 0.98f}), Rgb(0x6B4F2A)},
                     {Box({0.05f, 0.35f}, {0.82f, 0.55f}), ink},
                     {Intersect(Box({0.05f, 0.35f}, {0.78f, 0.51f}),
                                [](glm::vec2 p) {
                                    const float cell = 0.26f;
                                    // The shift by 2 keeps both cell indices positive for the
                                    // points within the box. The same shift has to appear in
                                    // `local`, or the squares would not line up with their cells.
                                    const float cx = std::floor((p.x + 2.0f) / cell),
                                                cy = std::floor((p.y + 2.0f) / cell);
                                    const bool white =
                                        (static_cast<int>(cx) + static_cast<int>(cy)) % 2 == 0;
                                    const glm::vec2 local =
                                        p + 2.0f - glm::vec2(cx + 0.5f, cy + 0.5f) * cell;
                                    const float inside =
                                        std::max(std::abs(local.x), std::abs(local.y)) -
                                        cell * 0.5f;
                                    return white ? inside : -inside;
                                }),
                      kWhite}},
                    0};
        case 9:
            return {
                2.0f,
                0.36f,
                {{Union(
                      {Taper(
                           [](float t) { return glm::vec2(-1.9f + 1.6f * t, -0.55f + 0.45f * t); },
                           0.0f, 0.12f),
                       Taper([](float t) { return glm::vec2(-1.9f + 1.6f * t, 0.0f + 0.1f * t); },
                             0.0f, 0.12f),
                       Taper([](float t) { return glm::vec2(-1.9f + 1.6f * t, 0.55f - 0.35f * t); },
                             0.0f, 0.12f)}),
                  Rgb(0x4CC9F0)},
                 {Star({0.8f, 0.05f}, 5, 0.85f, 0.38f, -0.2f), Rgb(0xFFD60A)}},
                0};
        default:
            return {1.0f,
                    0.22f,
                    {{Star({0, 0}, 8, 0.98f, 0.5f), Rgb(0xE63946)},
                     {Star({0, 0}, 8, 0.7f, 0.36f, kPi / 8.0f), Rgb(0xFFB703)},
                     {Circle({0, 0}, 0.3f), kWhite}},
                    0};
    }
}

// One category: names are the stem followed by a number, and `count` is how many numbers are
// valid. `art` is called with the number itself, not with an index from 0.
struct Definition {
    std::string_view category;
    std::string_view stem;
    int count;
    std::function<Art(int)> art;
};

const std::vector<Definition>& Definitions() {
    // Built on the first call and kept for the rest of the run. The order here is the order of
    // Catalogue and Register.
    static const std::vector<Definition> definitions = {
        {"BASICS", "BASIC", 6, BasicArt},
        {"SHAPES", "SHAPE", 8, ShapeArt},
        {"STRIPES", "STRIPE", 8, StripeArt},
        {"CURVES", "CURVE", 6, CurveArt},
        {"PATTERNS", "PATTERN", 6, PatternArt},
        // NUMBER0 to NUMBER9: the digit itself.
        {"NUMBERS", "NUMBER", 10,
         [](int n) {
             return Art{0.8f, 0.2f, {}, static_cast<char32_t>('0' + n)};
         }},
        // ALPHABET1 is A, ALPHABET26 is Z.
        {"ALPHABETS", "ALPHABET", 26,
         [](int n) {
             return Art{0.85f, 0.2f, {}, static_cast<char32_t>('A' + n - 1)};
         }},
        {"FLAGS", "FLAG", 12, FlagArt},
        {"CLIPARTS", "CLIPART", 10, ClipArt},
    };
    return definitions;
}

// Digits count from 0 so that the name's number is the digit drawn; the other categories count
// from 1. Catalogue and Find both use this, so their ranges cannot drift apart.
int FirstNumber(std::string_view category) {
    return category == "NUMBERS" ? 0 : 1;
}

// Splits a name into stem and number and builds its picture. Returns false, with `art` unchanged,
// for an unknown category, a different stem or a number out of range.
bool Find(std::string_view category, std::string_view name, Art& art) {
    for (const Definition& definition : Definitions()) {
        if (definition.category != category || !name.starts_with(definition.stem)) {
            continue;
        }
        const std::string_view number = name.substr(definition.stem.size());
        // Allowing only one or two digits means std::stoi cannot throw on the next step, neither
        // for text nor for overflow. A leading zero passes, so "BASIC01" finds the same picture as
        // "BASIC1".
        if (number.empty() || number.size() > 2 ||
            !std::all_of(number.begin(), number.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        const int n = std::stoi(std::string(number));
        const int first = FirstNumber(category);
        // For NUMBERS the range is 0 to 9, for ALPHABETS 1 to 26.
        if (n < first || n >= first + definition.count) {
            return false;
        }
        art = definition.art(n);
        return true;
    }
    return false;
}

// `side` is the longer edge and the other follows from the aspect, but is at least 1. With side
// 256, an aspect of 8 gives 256 by 32 and an aspect of 0.8 gives 205 by 256.
glm::ivec2 PixelSize(const Art& art, int side) {
    return art.aspect >= 1.0f
               ? glm::ivec2(side, std::max(1, static_cast<int>(std::lround(side / art.aspect))))
               : glm::ivec2(std::max(1, static_cast<int>(std::lround(side * art.aspect))), side);
}

TextureRef DrawLayers(const Art& art, glm::ivec2 size) {
    auto texture = std::make_shared<Texture2D>(size.x, size.y, false);
    auto& pixels = texture->mutablePixels();
    // Taken from the rounded size rather than from art.aspect, so that a pixel is exactly as wide
    // as it is high in the picture's frame. A flag at side 256 is 171 high, which makes this 1.497
    // instead of 1.5.
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const float pixel = 2.0f / static_cast<float>(size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Samples the centre of the pixel. Row 0 is at the bottom of the frame, near y = -1.
            const glm::vec2 p{((x + 0.5f) / size.x * 2.0f - 1.0f) * aspect,
                              (y + 0.5f) / size.y * 2.0f - 1.0f};
            glm::vec4 out{0.0f};
            for (const Layer& layer : art.layers) {
                // Turns distance into coverage over the width of one pixel: full from half a pixel
                // inside, one half on the outline, nothing from half a pixel outside.
                const float a =
                    std::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f) * layer.color.a;
                if (a <= 0.0f) {
                    continue;
                }
                // Paints the layer over what is there, with colours not multiplied by alpha, hence
                // the division. Half coverage over half coverage gives an alpha of 0.75, with two
                // thirds of the colour from the new layer. The skip above guarantees that alpha is
                // greater than 0 here.
                const float alpha = a + out.a * (1.0f - a);
                const glm::vec3 rgb =
                    (glm::vec3(layer.color) * a + glm::vec3(out) * out.a * (1.0f - a)) / alpha;
                out = glm::vec4(rgb, alpha);
            }
            std::uint8_t* texel = pixels.data() + (static_cast<size_t>(y) * size.x + x) * 4;
            for (int k = 0; k < 4; ++k) {
                texel[k] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(out[k], 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    texture->Apply();
    return texture;
}

TextureRef DrawGlyph(const Art& art, glm::ivec2 size) {
    auto texture = std::make_shared<Texture2D>(size.x, size.y, false);
    auto& pixels = texture->mutablePixels();
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
    // The face is loaded at 0.86 of the texture's height, so the glyph is sized to the picture and
    // copied pixel for pixel without scaling.
    const std::shared_ptr<Font> font = Font::Load(kBoldFont, static_cast<int>(size.y * 0.86f));
    const Glyph* glyph = font != nullptr ? font->GetGlyph(art.glyph) : nullptr;
    // A face that did not load and a glyph that is missing or has no width are treated alike: a
    // warning, and a fully transparent picture rather than null.
    if (glyph == nullptr || !(glyph->size.x > 0.0f)) {
        Log::Warning("DecalArt: the bold face has no glyph U+{:04X}",
                     static_cast<unsigned>(art.glyph));
        return texture;
    }
    const Texture2D& atlas = *font->atlas();
    const int gw = static_cast<int>(glyph->size.x), gh = static_cast<int>(glyph->size.y);
    // The glyph's corner in atlas pixels. Rounding matters, because a product that lands just
    // below a whole number would be cut to the pixel before it.
    const int ax = static_cast<int>(std::lround(glyph->uvMin.x * atlas.width()));
    const int ay = static_cast<int>(std::lround(glyph->uvMin.y * atlas.height()));
    // Centres the glyph's own box, not its baseline or advance. A glyph larger than the picture
    // makes these negative, and the bounds test in the loop then drops what sticks out.
    const int ox = (size.x - gw) / 2, oy = (size.y - gh) / 2;
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) {
            const int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= size.x || ty >= size.y) {
                continue;
            }
            // Coverage is read from the fourth byte of the atlas pixel, its alpha. The colour is
            // written as full white everywhere in the glyph's box, so that only alpha shapes the
            // edge.
            const std::uint8_t coverage =
                atlas.pixels()[(static_cast<size_t>(ay + y) * atlas.width() + ax + x) * 4 + 3];
            std::uint8_t* texel = pixels.data() + (static_cast<size_t>(ty) * size.x + tx) * 4;
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = coverage;
        }
    }
    texture->Apply();
    return texture;
}

TextureRef DrawArt(const Art& art, int side) {
    const glm::ivec2 size = PixelSize(art, side);
    return art.glyph != 0 ? DrawGlyph(art, size) : DrawLayers(art, size);
}

// Pictures already drawn this run, by path and side: a garage built again reuses them.
std::map<std::string, TextureRef, std::less<>>& Drawn() {
    static std::map<std::string, TextureRef, std::less<>> drawn;
    return drawn;
}

TextureRef Cached(std::string_view category, std::string_view name, int side) {
    // The side is part of the key because the same picture is wanted in two sizes, the icon and
    // the sprite.
    const std::string key = DecalTemplate::PathOf(category, name) + "@" + std::to_string(side);
    auto& drawn = Drawn();
    if (const auto found = drawn.find(key); found != drawn.end()) {
        return found->second;
    }
    TextureRef texture = DecalArt::Draw(category, name, side);
    // The map holds a reference of its own, so a texture stays alive for the rest of the run even
    // after its users let go of it.
    drawn.emplace(key, texture);
    return texture;
}

}  // namespace

const std::vector<DecalArtEntry>& DecalArt::Catalogue() {
    // Filled once, in the order of Definitions and by rising number. Callers get a reference to
    // this one list, which does not change afterwards.
    static const std::vector<DecalArtEntry> entries = [] {
        std::vector<DecalArtEntry> all;
        for (const Definition& definition : Definitions()) {
            const int first = FirstNumber(definition.category);
            for (int n = first; n < first + definition.count; ++n) {
                all.push_back({std::string(definition.category),
                               std::string(definition.stem) + std::to_string(n)});
            }
        }
        return all;
    }();
    return entries;
}

// Keeps the catalogue's order, so FLAG2 comes before FLAG10. An unknown category gives an empty
// list.
std::vector<std::string> DecalArt::NamesOf(std::string_view category) {
    std::vector<std::string> names;
    for (const DecalArtEntry& entry : Catalogue()) {
        if (entry.category == category) {
            names.push_back(entry.name);
        }
    }
    return names;
}

// Does not look in the cache or add to it, and returns null for a name that is not in the
// catalogue.
TextureRef DecalArt::Draw(std::string_view category, std::string_view name, int side) {
    Art art;
    if (!Find(category, name, art)) {
        return nullptr;
    }
    return DrawArt(art, side);
}

void DecalArt::Register() {
    for (const DecalArtEntry& entry : Catalogue()) {
        const std::string path = DecalTemplate::PathOf(entry.category, entry.name);
        Art art;
        // The result needs no check: the entry was made from the same definitions and number
        // ranges that Find tests against.
        Find(entry.category, entry.name, art);
        // canvasSide is the longer edge. A stripe with aspect 8 and side 0.8 is 0.8 by 0.1 on the
        // canvas; a letter with aspect 0.85 and side 0.2 is 0.17 by 0.2.
        const glm::vec2 canvasSize = art.aspect >= 1.0f
                                         ? glm::vec2(art.canvasSide, art.canvasSide / art.aspect)
                                         : glm::vec2(art.canvasSide * art.aspect, art.canvasSide);
        Resources::Register<DecalTemplate>(
            path, [category = entry.category, name = entry.name, canvasSize] {
                auto picture = std::make_shared<DecalTemplate>();
                picture->name = name;
                picture->sprite = Cached(category, name, kSpriteSide);
                picture->size = canvasSize;
                return picture;
            });
        // The icon is drawn right here, unlike the large picture, so this call bears the cost of
        // one small texture per entry the first time. A repeated call finds them in the cache.
        SpriteLibrary::Register(path, Cached(entry.category, entry.name, kIconSide));
    }
}

}  // namespace lurno
