// How each catalogue car looks and sounds, apart from the numbers that make it drive: the lines
// of its body, its face and tail, its factory paint, its wheels and its engine's cylinders.
// The body style here may differ from CarData's, which shapes the collider: the visible body is
// always kept inside that collider.
//
// A body is described in fractions of the car's box: Z runs along the half length (+1 the
// nose, -1 the tail), Y up the body height (0 the underside, 1 the roof), X across the half
// width (+1 the right side).
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/cars/CarData.h"

namespace lurno {

enum class BodyLook { Wedge, Coupe, Saloon, OffRoader, Hatchback };

// Up to N values held in place, so that the looks are one static table without allocation.
template <typename T, size_t N>
class ShortList {
public:
    ShortList(std::initializer_list<T> values) : size_(std::min(values.size(), N)) {
        std::copy_n(values.begin(), size_, items_.begin());
    }
    std::span<const T> items() const { return {items_.data(), size_}; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::array<T, N> items_{};
    size_t size_;
};

// The side silhouette, the plan and the glasshouse.
struct BodyLines {
    // The top's centre line from nose to tail, (Z, Y) with Z falling.
    ShortList<glm::vec2, 12> profile;
    float belt;       // where the side windows start (Y, at the middle of the car)
    float rake;       // how much the belt rises towards the tail
    float tumble;     // how much the cabin's sides lean in up to the roof
    float crown;      // how much lower the top's edges are than its middle
    float bow;        // how far the nose and tail corners fall back
    float planStart;  // Z from which the plan narrows to the ends
    float endWidthFront, endWidthRear;  // plan width at the very ends
    // The windows on the top: windscreen from its base to the roof, rear window from the roof
    // to its base (Z).
    float screenBase, screenTop, rearTop, rearBase;
    float windowTop;  // side windows stop this far below the roof's edge (fraction of the side)
    float bulge;      // bonnet bulge along the middle, fraction of the body height
    float wing;       // m of wing swelling above each wheel arch
};

// Where a laid-on part goes: the face it lies on, in the face's own terms.
enum class TrimFace {
    Front,  // (X, Y) on the nose
    Rear,   // (X, Y) on the tail
    Top,    // (X, Z) on the bonnet, roof and deck
    Side,   // (Z, Y) on both sides
};

enum class TrimKind {
    HeadLamp,
    TailLamp,
    Black,   // grille mesh, intakes, vents, trim strips
    Chrome,  // grille frames and bars, side curves
};

// One lamp, grille, intake or strip. Those on the front, rear and top are mirrored to the other
// side unless they sit on the middle (X 0); those on the side are on both sides.
struct Trim {
    TrimKind kind;
    TrimFace face;
    glm::vec2 centre;
    glm::vec2 half;
    float round = 0.5f;  // 0 square corners, 1 an ellipse
    float slant = 0.0f;  // how far the top edge leans along the first axis, a parallelogram
};

enum class RimStyle {
    Spokes,      // a few broad spokes
    MultiSpoke,  // many thin spokes
    DeepDish,    // a deep lip round short spokes
    Turbine,     // curved blades
};

// How the driver's door hangs.
enum class DoorKind {
    FrontHinged,  // on a hinge at its front edge, swinging out
    GullWing,     // on a hinge along the roof's edge, lifting up; the side window is in it
};

struct CarLook {
    BodyLook body;
    glm::vec3 paint;  // factory colour
    int spokes;       // of the rims
    int cylinders;
    bool vee;  // two banks: their pulses alternate unevenly, which gives the burble
    RimStyle rim;
    glm::vec3 calliper;
    int exhausts;        // tail pipes: 1 in the middle, 2 one each side, 4 in pairs
    bool rearWing;       // a wing on stands over the boot
    bool sideCurve;      // a bright C round the cabin's side
    bool chromeBumpers;  // bright bumper bars in place of painted ones
    BodyLines lines;
    ShortList<Trim, 12> trims;
    DoorKind door = DoorKind::FrontHinged;
};

// What the garage's look view tells about a car beside the catalogue's top speed and drive:
// the real car's published figures.
struct ShowroomFacts {
    std::string_view title;  // the model, as the player knows it
    int powerKw;
    float zeroToHundred;  // s
};

class CarLooks {
public:
    // The look of that car; a saloon in grey, after a log line naming it, for a car that has
    // no look of its own.
    static const CarLook& Of(const CarData& car);
    // The car's figures for the garage; its object name and zeros, after a log line, for a car
    // without them.
    static ShowroomFacts FactsOf(const CarData& car);
};

}  // namespace lurno
