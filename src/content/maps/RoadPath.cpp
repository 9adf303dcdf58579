/*
 * Turns a few control points into evenly spaced centre samples, gives each a height and extrudes
 * the result into road and verge quads. The constructor fixes the plan and leaves the heights at
 * zero; FitHeights, SetFlat and Lower change heights only, so they have to run before SpawnAt,
 * StraightestStart, Build or Emit read them. Centre points and heights are parallel arrays under
 * one sample index. That index wraps round on a closed road and stops at the ends of an open one.
 */
#include "content/maps/RoadPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/maps/MapMaterials.h"
#include "content/maps/MeshBatch.h"

namespace lurno {

namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend it. The slope at p1 is half of p2 -
// p0, which the span before shares, so the joints have no kink.
glm::vec2 CatmullRom(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

RoadPath::RoadPath(const std::vector<glm::vec2>& control, bool closed, float width)
    : closed_(closed), width_(width) {
    const int n = static_cast<int>(control.size());
    // The road stays without samples: segmentCount is 0 and Build adds nothing, while Point and
    // Forward need at least one sample.
    if (n < 2) {
        return;
    }
    // Densely along the curve first, then again at equal distances.
    std::vector<glm::vec2> dense;
    // The second modulo brings negative indices back into range: with n = 5, i = -1 gives 4. An
    // open road repeats its end point instead, which keeps a road of two points straight.
    auto at = [&](int i) {
        if (closed_) {
            return control[static_cast<size_t>((i % n + n) % n)];
        }
        return control[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    const int spans = closed_ ? n : n - 1;
    constexpr int kPerSpan = 64;
    for (int s = 0; s < spans; ++s) {
        for (int k = 0; k < kPerSpan; ++k) {
            dense.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2),
                                       static_cast<float>(k) / kPerSpan));
        }
    }
    // Each span stops at t = 63/64 because the next begins on its end point. The last span has no
    // next, so its end is added here; on a loop that closes the line.
    dense.push_back(closed_ ? control.front() : control.back());

    float total = 0.0f;
    for (size_t i = 1; i < dense.size(); ++i) {
        total += glm::length(dense[i] - dense[i - 1]);
    }
    // A whole number of steps must fit the length: 1001 m gives 250 steps of 4.004 m, so the real
    // spacing is near kStep without having to equal it.
    const int samples = std::max(1, static_cast<int>(std::round(total / kStep)));
    const float step = total / samples;
    centre_.push_back(dense.front());
    float travelled = 0.0f;
    float next = step;
    for (size_t i = 1; i < dense.size(); ++i) {
        const float piece = glm::length(dense[i] - dense[i - 1]);
        // One chord may hold several samples or none. With 6 m travelled, a 10 m chord and next at
        // 8, the sample lies 0.2 along it. The cap on the count keeps rounding from adding one
        // more at the end, and a chord without length is skipped before it divides.
        while (piece > 0.0f && travelled + piece >= next &&
               static_cast<int>(centre_.size()) < samples) {
            centre_.push_back(dense[i - 1] +
                              (dense[i] - dense[i - 1]) * ((next - travelled) / piece));
            next += step;
        }
        travelled += piece;
    }
    // A loop's last sample would repeat its first; an open road ends on its last point.
    if (!closed_) {
        centre_.push_back(dense.back());
    }
    heights_.assign(centre_.size(), 0.0f);
}

std::vector<glm::vec2> RoadPath::LoopWithStraight(glm::vec2 centre, glm::vec2 radii, float straight,
                                                  int arcPoints,
                                                  const std::function<float(float)>& shape) {
    std::vector<glm::vec2> points;
    // Held to 80 percent of the loop's width, so the ellipses at both ends keep some depth along
    // x.
    const float half = 0.5f * std::min(straight, 1.6f * radii.x);
    // Collinear points every 100 m keep the spline straight between them.
    const int pieces = std::max(1, static_cast<int>(std::round(2.0f * half / 100.0f)));
    for (int i = 0; i < pieces; ++i) {
        points.push_back(centre + glm::vec2(-half + 2.0f * half * i / pieces, -radii.y));
    }
    // A stadium: half ellipses at the two ends of the straight, each leaving and meeting it
    // along its line, with the far side free to wander. The wander fades in from the straight.
    const float pi = 3.14159265f;
    const glm::vec2 end{radii.x - half, radii.y};
    // The first arc point is the end of the straight, which the loop above leaves out, and the
    // last stops before its beginning, so no point comes twice.
    for (int i = 0; i < arcPoints; ++i) {
        const float a = -0.5f * pi + 2.0f * pi * static_cast<float>(i) / arcPoints;
        // 0 at both ends of the straight, 1 a quarter turn away. Squared, an eighth of a turn lets
        // in a quarter of the wander.
        const float fromStraight = std::min(a + 0.5f * pi, 1.5f * pi - a) / (0.5f * pi);
        const float k = 1.0f + (shape(a) - 1.0f) * std::min(1.0f, fromStraight * fromStraight);
        // By the angle, not the sign of its cosine, which rounding flips at the two ends.
        const float side = a < 0.5f * pi ? half : -half;
        points.push_back(centre +
                         glm::vec2(side + std::cos(a) * end.x * k, std::sin(a) * end.y * k));
    }
    return points;
}

size_t RoadPath::segmentCount() const {
    if (centre_.size() < 2) {
        return 0;
    }
    return closed_ ? centre_.size() : centre_.size() - 1;
}

// Works in four steps: sample the ground, smooth, blend in the pins, limit the grade. The limit
// comes last and so overrules the pins: on an open road the first sample stays put and the far end
// gives way.
void RoadPath::FitHeights(const std::function<float(glm::vec2)>& ground, float smoothMetres,
                          float maxGrade, const float* startPin, const float* endPin,
                          float pinMetres) {
    const int n = static_cast<int>(centre_.size());
    if (n == 0) {
        return;
    }
    std::vector<float> raw(centre_.size());
    for (int i = 0; i < n; ++i) {
        raw[i] = ground(centre_[i]);
    }
    // Half the window in samples: 220 m gives 27, so each average takes 55 samples.
    const int half = std::max(1, static_cast<int>(smoothMetres / kStep / 2.0f));
    auto index = [&](int i) { return closed_ ? (i % n + n) % n : std::clamp(i, 0, n - 1); };
    // Two box passes make a gentle, nearly Gaussian average.
    for (int pass = 0; pass < 2; ++pass) {
        // A second buffer, so that each average reads heights this pass has not touched yet.
        std::vector<float> smooth(raw.size());
        for (int i = 0; i < n; ++i) {
            float sum = 0.0f;
            for (int k = -half; k <= half; ++k) {
                sum += raw[index(i + k)];
            }
            smooth[i] = sum / static_cast<float>(2 * half + 1);
        }
        raw.swap(smooth);
    }
    if (!closed_) {
        const int pinSamples = std::max(1, static_cast<int>(pinMetres / kStep));
        for (int i = 0; i < n; ++i) {
            if (startPin != nullptr && i < pinSamples) {
                // The weight is 1 on the end sample and eases to 0: 120 m is 30 samples, and
                // sample 15 moves half way to the pin.
                const float w = 1.0f - static_cast<float>(i) / pinSamples;
                raw[i] += (*startPin - raw[i]) * w * w * (3.0f - 2.0f * w);
            }
            if (endPin != nullptr && n - 1 - i < pinSamples) {
                const float w = 1.0f - static_cast<float>(n - 1 - i) / pinSamples;
                raw[i] += (*endPin - raw[i]) * w * w * (3.0f - 2.0f * w);
            }
        }
    }
    // Limit the grade both ways round, a few times so a loop settles across its seam.
    const float rise = maxGrade * kStep;
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < n + (closed_ ? 1 : 0); ++i) {
            const float before = raw[index(i - 1)];
            float& h = raw[index(i)];
            h = std::clamp(h, before - rise, before + rise);
        }
        for (int i = n - 2; i >= (closed_ ? -1 : 0); --i) {
            const float after = raw[index(i + 1)];
            float& h = raw[index(i)];
            h = std::clamp(h, after - rise, after + rise);
        }
    }
    heights_ = std::move(raw);
}

void RoadPath::SetFlat(float height) {
    std::fill(heights_.begin(), heights_.end(), height);
}

void RoadPath::Lower(float metres) {
    for (float& h : heights_) {
        h -= metres;
    }
}

glm::vec3 RoadPath::Point(size_t i) const {
    return {centre_[i].x, heights_[i], centre_[i].y};
}

// Taken across both neighbours, or one at an open end. The climb is left out, so the result is
// level; without any length it falls back to +z.
glm::vec3 RoadPath::Forward(size_t i) const {
    const size_t n = centre_.size();
    const size_t previous = closed_ ? (i + n - 1) % n : (i == 0 ? 0 : i - 1);
    const size_t next = closed_ ? (i + 1) % n : std::min(i + 1, n - 1);
    const glm::vec2 d = centre_[next] - centre_[previous];
    const float length = glm::length(d);
    return length > 0.0f ? glm::vec3(d.x / length, 0.0f, d.y / length) : glm::vec3(0, 0, 1);
}

float RoadPath::HeightOn(size_t segment, float t) const {
    const size_t n = heights_.size();
    if (n == 0) {
        return 0.0f;
    }
    const size_t a = std::min(segment, n - 1);
    const size_t b = closed_ ? (a + 1) % n : std::min(a + 1, n - 1);
    return heights_[a] + (heights_[b] - heights_[a]) * t;
}

size_t RoadPath::Nearest(glm::vec2 point) const {
    size_t best = 0;
    float bestDistance = 1e30f;
    for (size_t i = 0; i < centre_.size(); ++i) {
        const float d = glm::length(centre_[i] - point);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

size_t RoadPath::StraightestStart(float metres) const {
    const size_t n = centre_.size();
    const size_t ahead = static_cast<size_t>(metres / kStep);
    if (n < 2 || (!closed_ && n <= ahead + 1)) {
        return 0;
    }
    const size_t last = closed_ ? n : n - ahead - 1;
    size_t best = 0;
    float bestTurn = 1e9f;
    for (size_t i = 0; i < last; ++i) {
        float turn = 0.0f;
        const glm::vec3 first = Forward(i);
        // Turn is one minus the cosine of the angle to the first direction, checked at every
        // fourth sample; the worst one counts.
        for (size_t k = 1; k <= ahead; k += 4) {
            turn = std::max(turn, 1.0f - glm::dot(first, Forward((i + k) % n)));
        }
        // Between equally straight stretches, the more level one: a climb starts slowly.
        const float rise = std::abs(heights_[(i + ahead) % n] - heights_[i]) / metres;
        // Small enough to settle near ties only: a climb of 8 percent adds 0.00008, as much as a
        // bend of about 0.7 degrees.
        turn += rise * 1e-3f;
        if (turn < bestTurn) {
            bestTurn = turn;
            best = i;
        }
    }
    return best;
}

MapLayout RoadPath::SpawnAt(size_t i) const {
    const glm::vec3 forward = Forward(i);
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
    // Half way along the segment, clear of the seams between its pieces of surface.
    const glm::vec3 next = Point(std::min(i + 1, centre_.size() - 1));
    MapLayout layout;
    // A quarter of the width to the right is the middle of the right half, 2.5 m on a 10 m road.
    // Yaw is 0 along +z and 90 along +x.
    layout.spawnPosition =
        0.5f * (Point(i) + next) + right * (width_ * 0.25f) + glm::vec3(0.0f, 0.05f, 0.0f);
    layout.spawnYawDegrees = glm::degrees(std::atan2(forward.x, forward.z));
    return layout;
}

void RoadPath::Build(MeshBatch& surface, MeshBatch* shoulders, float shoulderWidth,
                     float shoulderDrop, glm::vec4 shoulderColor, glm::vec4 surfaceColor) const {
    const size_t n = centre_.size();
    if (segmentCount() == 0) {
        return;
    }
    const glm::vec3 up{0, 1, 0};
    const float half = width_ * 0.5f;
    std::vector<glm::vec3> left(n), right(n);
    std::vector<float> along(n + 1, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 side = glm::cross(up, Forward(i));
        left[i] = Point(i) - side * half;
        right[i] = Point(i) + side * half;
        if (i > 0) {
            along[i] = along[i - 1] + glm::length(centre_[i] - centre_[i - 1]);
        }
    }
    // The length all the way round. A loop's last segment ends on this value instead of falling
    // back to 0, which would squeeze all the markings into one segment.
    along[n] = along[n - 1] + glm::length(centre_[0] - centre_[n - 1]);
    for (size_t i = 0; i < segmentCount(); ++i) {
        const size_t j = (i + 1) % n;
        const float v0 = along[i] / MapMaterials::kMarkingRepeat;
        const float v1 = (i + 1 == n ? along[n] : along[j]) / MapMaterials::kMarkingRepeat;
        // The diagonals give one normal even when the four corners are not in a plane; it is
        // turned upwards if needed.
        glm::vec3 normal = glm::cross(left[j] - right[i], right[j] - left[i]);
        normal = glm::normalize(normal.y < 0.0f ? -normal : normal);
        surface.Quad({left[i], right[i], right[j], left[j]}, normal, surfaceColor,
                     {{0.0f, v0}, {1.0f, v0}, {1.0f, v1}, {0.0f, v1}});
        if (shoulders == nullptr || shoulderWidth <= 0.0f) {
            continue;
        }
        const glm::vec3 drop{0.0f, -shoulderDrop, 0.0f};
        for (int s = -1; s <= 1; s += 2) {
            const glm::vec3 a = s < 0 ? left[i] : right[i];
            const glm::vec3 b = s < 0 ? left[j] : right[j];
            // Points away from the centre line, so both sides share this code. With a 10 m road
            // and a 1.6 m verge the outer edge lies 6.6 m out.
            const glm::vec3 outA = glm::normalize(a - Point(i)) * shoulderWidth;
            const glm::vec3 outB = glm::normalize(b - Point(j)) * shoulderWidth;
            glm::vec3 n2 = glm::cross(b - a, outA + drop);
            n2 = glm::normalize(n2.y < 0.0f ? -n2 : n2);
            shoulders->Quad({a, b, b + outB + drop, a + outA + drop}, n2, shoulderColor);
        }
    }
}

}  // namespace lurno

namespace lurno {

void RoadPath::Emit(GameObject& parent, const std::string& name, const Look& look) const {
    // Two batches, because carriageway and verges differ in material and in ground.
    MeshBatch surface;
    MeshBatch verges;
    Build(surface, &verges, look.shoulderWidth, look.shoulderDrop, look.shoulderColor,
          look.surfaceColor);
    surface.Emit(parent, name, look.surface, false, &look.ground);
    verges.Emit(parent, name + " Verges", MapMaterials::Grain(0.05f), false, &look.shoulderGround);
}

}  // namespace lurno
