/*
 * Holds the fixed appearance and showroom figures of fifteen catalogue cars and finds them by the
 * car's object name. One table carries body lines, trims, paint, wheels and engine layout, the
 * other a title, power and sprint time. Both lookups walk their own table from the top and stop at
 * the first row whose name equals the car's, so a new car needs a row in each. A miss logs a
 * warning and still gives a usable value: a shared grey saloon for the look, a zeroed record for
 * the figures. That saloon is built once, on first need.
 */
#include "content/cars/CarLooks.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"

namespace lurno {

namespace {

using enum TrimKind;
using enum TrimFace;
using enum RimStyle;

// Calliper colours, given as the seventh value of a look's row, straight after the rim style. The
// rows are filled by position, so a value put one place off lands in another field or fails to
// compile. The components are red, green and blue, on the same scale as the paint: here 0.75 of
// red against 0.06 and 0.05. Three rows share this red, so a change here shows on three cars.
constexpr glm::vec3 kRed{0.75f, 0.06f, 0.05f};
// Ten of the fifteen rows take this near-black. The third row is among them, and the fallback
// copies that row, so a car without a look of its own has dark callipers too.
constexpr glm::vec3 kDark{0.08f, 0.08f, 0.09f};
// Used by the first row alone. The row's other colour, its paint, is written out as three bare
// numbers, here the orange 0.95, 0.42, 0.03.
constexpr glm::vec3 kYellow{0.9f, 0.7f, 0.05f};
// Used by the last row alone, against a paint of 0.93 in all three channels. That row is also the
// one that spells out its door: the door is the last field, after the trims, and the fourteen rows
// that leave it off get the front-hinged default.
constexpr glm::vec3 kBlue{0.1f, 0.3f, 0.8f};

// Lines fields: profile; belt, rake, tumble, crown, bow, plan start, end widths front and rear;
// windscreen base and top, rear window top and base; window top, bulge, wing.
// Trim fields: kind, face, centre, half size, roundness, slant. On the front and rear Y runs
// from the bottom (0) to the top (1) of that face; on the side Y is the fraction of the side's
// height, the belt at 0.6.
// clang-format off
const std::array<std::pair<std::string_view, CarLook>, 15> kLooks{{
    // A sharp wedge: one line from the nose over the roof, hexagonal intakes, slit lamps.
    {"Aventador_withDoor", {
        BodyLook::Wedge, {0.95f, 0.42f, 0.03f}, 5, 12, true, MultiSpoke, kYellow, 4, false, false, false,
        {{{1.0f, 0.3f}, {0.9f, 0.44f}, {0.6f, 0.58f}, {0.36f, 0.66f}, {0.02f, 0.96f}, {-0.1f, 1.0f},
          {-0.2f, 1.0f}, {-0.62f, 0.8f}, {-0.92f, 0.72f}, {-1.0f, 0.62f}},
         0.64f, 0.02f, 0.34f, 0.03f, 0.07f, 0.6f, 0.62f, 0.82f, 0.38f, 0.02f, -0.28f, -0.5f, 0.08f, 0.0f, 0.09f},
        {{HeadLamp, Top, {0.68f, 0.87f}, {0.2f, 0.04f}, 0.1f, 0.25f},
         {Black, Front, {0.6f, 0.4f}, {0.3f, 0.3f}, 0.0f, -0.3f},
         {Black, Front, {0.0f, 0.16f}, {0.42f, 0.09f}, 0.0f},
         {TailLamp, Rear, {0.62f, 0.78f}, {0.32f, 0.06f}, 0.0f, -0.15f},
         {Black, Rear, {0.0f, 0.45f}, {0.75f, 0.28f}, 0.0f},
         {Black, Side, {-0.4f, 0.5f}, {0.08f, 0.1f}, 0.0f, 0.6f},
         {Black, Side, {0.66f, 0.2f}, {0.2f, 0.06f}, 0.0f, 0.3f},
         {Chrome, Rear, {0.0f, 0.3f}, {0.14f, 0.06f}, 0.3f}}}},
    // A boxy 1970s saloon: flat panels, square lamps, chrome bumpers and a barred grille.
    {"Sahin_withDoor", {
        BodyLook::Saloon, {0.86f, 0.82f, 0.68f}, 4, 4, false, DeepDish, kDark, 1, false, false, true,
        {{{1.0f, 0.5f}, {0.97f, 0.56f}, {0.6f, 0.6f}, {0.4f, 0.62f}, {0.14f, 0.97f}, {0.07f, 1.0f},
          {-0.36f, 1.0f}, {-0.44f, 0.96f}, {-0.62f, 0.65f}, {-0.96f, 0.61f}, {-1.0f, 0.53f}},
         0.6f, 0.0f, 0.1f, 0.012f, 0.012f, 0.84f, 0.95f, 0.95f, 0.38f, 0.08f, -0.38f, -0.6f, 0.06f, 0.0f, 0.0f},
        {{HeadLamp, Front, {0.72f, 0.72f}, {0.18f, 0.13f}, 0.05f},
         {Black, Front, {0.0f, 0.72f}, {0.5f, 0.13f}, 0.0f},
         {Chrome, Front, {0.0f, 0.66f}, {0.5f, 0.012f}, 0.0f},
         {Chrome, Front, {0.0f, 0.76f}, {0.5f, 0.012f}, 0.0f},
         {Chrome, Front, {0.0f, 0.86f}, {0.52f, 0.012f}, 0.0f},
         {TailLamp, Rear, {0.72f, 0.68f}, {0.2f, 0.13f}, 0.0f},
         {Chrome, Rear, {0.72f, 0.5f}, {0.2f, 0.05f}, 0.0f},
         {Black, Side, {0.0f, 0.36f}, {0.9f, 0.008f}, 0.0f}}}},
    // A rounded saloon with a bright shield grille and wide tail lamps.
    {"Passat_withDoor", {
        BodyLook::Saloon, {0.42f, 0.44f, 0.47f}, 5, 4, false, Spokes, kDark, 2, false, false, false,
        {{{1.0f, 0.42f}, {0.92f, 0.53f}, {0.55f, 0.57f}, {0.32f, 0.59f}, {0.0f, 0.97f}, {-0.1f, 1.0f},
          {-0.36f, 1.0f}, {-0.48f, 0.93f}, {-0.66f, 0.66f}, {-0.93f, 0.63f}, {-1.0f, 0.55f}},
         0.6f, 0.02f, 0.18f, 0.035f, 0.05f, 0.72f, 0.8f, 0.86f, 0.3f, 0.0f, -0.4f, -0.64f, 0.06f, 0.0f, 0.02f},
        {{HeadLamp, Front, {0.68f, 0.78f}, {0.22f, 0.12f}, 0.5f, 0.1f},
         {Chrome, Front, {0.0f, 0.66f}, {0.34f, 0.28f}, 0.35f},
         {Black, Front, {0.0f, 0.66f}, {0.3f, 0.24f}, 0.3f},
         {Black, Front, {0.0f, 0.2f}, {0.5f, 0.09f}, 0.6f},
         {TailLamp, Rear, {0.7f, 0.72f}, {0.24f, 0.12f}, 0.5f},
         {Chrome, Side, {-0.1f, 0.62f}, {0.55f, 0.006f}, 0.0f}}}},
    // Low roof on a high waist: slit windows, a wide shallow grille with the lamps in it.
    {"Camaro_withDoor", {
        BodyLook::Coupe, {0.95f, 0.74f, 0.06f}, 5, 8, true, Spokes, kRed, 2, false, false, false,
        {{{1.0f, 0.52f}, {0.94f, 0.62f}, {0.55f, 0.68f}, {0.26f, 0.71f}, {0.02f, 0.97f}, {-0.08f, 1.0f},
          {-0.22f, 1.0f}, {-0.38f, 0.82f}, {-0.86f, 0.78f}, {-1.0f, 0.66f}},
         0.74f, 0.02f, 0.2f, 0.02f, 0.025f, 0.78f, 0.9f, 0.9f, 0.26f, 0.0f, -0.24f, -0.4f, 0.05f, 0.02f, 0.06f},
        {{Black, Front, {0.0f, 0.74f}, {0.8f, 0.13f}, 0.1f},
         {HeadLamp, Front, {0.7f, 0.74f}, {0.12f, 0.08f}, 0.3f},
         {Black, Front, {0.0f, 0.28f}, {0.6f, 0.12f}, 0.2f},
         {TailLamp, Rear, {0.66f, 0.76f}, {0.26f, 0.1f}, 0.1f},
         {Black, Rear, {0.0f, 0.76f}, {0.36f, 0.1f}, 0.1f},
         {Black, Side, {-0.5f, 0.52f}, {0.08f, 0.05f}, 0.0f, 0.4f},
         {Chrome, Front, {0.0f, 0.6f}, {0.78f, 0.012f}, 0.0f}}}},
    // A two-door coupe with a bulged bonnet, twin round lamps, twin grilles and four pipes.
    {"M3-E46_withDoor", {
        BodyLook::Saloon, {0.62f, 0.64f, 0.66f}, 6, 6, false, MultiSpoke, kDark, 4, false, false, false,
        {{{1.0f, 0.44f}, {0.93f, 0.54f}, {0.55f, 0.6f}, {0.36f, 0.62f}, {0.08f, 0.97f}, {-0.02f, 1.0f},
          {-0.22f, 1.0f}, {-0.36f, 0.92f}, {-0.52f, 0.7f}, {-0.93f, 0.67f}, {-1.0f, 0.58f}},
         0.62f, 0.02f, 0.2f, 0.03f, 0.035f, 0.76f, 0.84f, 0.86f, 0.36f, 0.1f, -0.26f, -0.5f, 0.06f, 0.035f, 0.05f},
        {{HeadLamp, Front, {0.58f, 0.74f}, {0.1f, 0.12f}, 1.0f},
         {HeadLamp, Front, {0.82f, 0.74f}, {0.1f, 0.12f}, 1.0f},
         {Chrome, Front, {0.14f, 0.76f}, {0.1f, 0.16f}, 0.7f},
         {Black, Front, {0.14f, 0.76f}, {0.08f, 0.13f}, 0.7f},
         {Black, Front, {0.0f, 0.3f}, {0.36f, 0.1f}, 0.4f},
         {Black, Front, {0.7f, 0.3f}, {0.12f, 0.07f}, 0.6f},
         {TailLamp, Rear, {0.72f, 0.74f}, {0.22f, 0.12f}, 0.2f, 0.1f},
         {Black, Side, {0.62f, 0.45f}, {0.06f, 0.03f}, 0.0f}}}},
    // An upright box with a tall glasshouse, a barred grille and tall tail lamps.
    {"Land-Cruiser-200_withDoor", {
        BodyLook::OffRoader, {0.55f, 0.52f, 0.46f}, 6, 8, true, Spokes, kDark, 2, false, false, false,
        {{{1.0f, 0.5f}, {0.96f, 0.58f}, {0.6f, 0.62f}, {0.42f, 0.64f}, {0.16f, 0.97f}, {0.08f, 1.0f},
          {-0.88f, 1.0f}, {-0.96f, 0.98f}, {-1.0f, 0.56f}},
         0.56f, 0.01f, 0.08f, 0.02f, 0.02f, 0.8f, 0.9f, 0.92f, 0.4f, 0.1f, -0.96f, -0.995f, 0.05f, 0.02f, 0.07f},
        {{HeadLamp, Front, {0.72f, 0.8f}, {0.2f, 0.12f}, 0.2f},
         {Chrome, Front, {0.0f, 0.72f}, {0.48f, 0.22f}, 0.15f},
         {Black, Front, {0.0f, 0.72f}, {0.44f, 0.19f}, 0.1f},
         {Chrome, Front, {0.0f, 0.66f}, {0.44f, 0.014f}, 0.0f},
         {Chrome, Front, {0.0f, 0.78f}, {0.44f, 0.014f}, 0.0f},
         {Black, Front, {0.0f, 0.2f}, {0.62f, 0.1f}, 0.2f},
         {TailLamp, Rear, {0.86f, 0.78f}, {0.1f, 0.2f}, 0.2f},
         {Chrome, Rear, {0.0f, 0.86f}, {0.4f, 0.03f}, 0.0f},
         {Black, Side, {0.0f, 0.12f}, {0.95f, 0.06f}, 0.0f}}}},
    // A square coupe with round tail lamps, a deep chin and a wing.
    {"Skyline_withDoor", {
        BodyLook::Coupe, {0.05f, 0.22f, 0.62f}, 6, 6, false, Spokes, kDark, 2, true, false, false,
        {{{1.0f, 0.46f}, {0.96f, 0.56f}, {0.6f, 0.59f}, {0.36f, 0.61f}, {0.05f, 0.97f}, {-0.05f, 1.0f},
          {-0.3f, 1.0f}, {-0.44f, 0.95f}, {-0.64f, 0.69f}, {-0.96f, 0.67f}, {-1.0f, 0.57f}},
         0.63f, 0.0f, 0.16f, 0.02f, 0.02f, 0.82f, 0.9f, 0.92f, 0.3f, 0.03f, -0.34f, -0.58f, 0.06f, 0.015f, 0.07f},
        {{HeadLamp, Front, {0.7f, 0.78f}, {0.22f, 0.1f}, 0.1f, 0.1f},
         {Black, Front, {0.0f, 0.78f}, {0.36f, 0.07f}, 0.1f},
         {Black, Front, {0.0f, 0.3f}, {0.62f, 0.16f}, 0.1f},
         {TailLamp, Rear, {0.55f, 0.7f}, {0.11f, 0.16f}, 1.0f},
         {TailLamp, Rear, {0.83f, 0.7f}, {0.11f, 0.16f}, 1.0f},
         {Black, Side, {0.6f, 0.5f}, {0.07f, 0.04f}, 0.0f, 0.3f},
         {Chrome, Front, {0.0f, 0.72f}, {0.36f, 0.01f}, 0.0f}}}},
    // A low, wide hatchback coupe: lamps joined by a black band, a big mouth below.
    {"Scirocco_withDoor", {
        BodyLook::Hatchback, {0.22f, 0.52f, 0.18f}, 5, 4, false, Turbine, kDark, 2, false, false, false,
        {{{1.0f, 0.42f}, {0.92f, 0.52f}, {0.62f, 0.57f}, {0.44f, 0.6f}, {0.12f, 0.97f}, {0.0f, 1.0f},
          {-0.3f, 1.0f}, {-0.72f, 0.78f}, {-0.9f, 0.71f}, {-1.0f, 0.57f}},
         0.62f, 0.04f, 0.3f, 0.03f, 0.04f, 0.74f, 0.82f, 0.88f, 0.42f, 0.1f, -0.52f, -0.86f, 0.06f, 0.0f, 0.06f},
        {{HeadLamp, Front, {0.7f, 0.8f}, {0.2f, 0.09f}, 0.3f, -0.1f},
         {Black, Front, {0.0f, 0.8f}, {0.52f, 0.05f}, 0.0f},
         {Black, Front, {0.0f, 0.34f}, {0.56f, 0.18f}, 0.4f},
         {TailLamp, Rear, {0.66f, 0.8f}, {0.28f, 0.08f}, 0.3f},
         {Black, Rear, {0.0f, 0.8f}, {0.38f, 0.05f}, 0.0f},
         {Chrome, Front, {0.0f, 0.84f}, {0.5f, 0.008f}, 0.0f}}}},
    // A long-bonnet grand tourer: an oval grille, the cabin far back, three vents per side.
    {"GranTurismo_withDoor", {
        BodyLook::Coupe, {0.45f, 0.03f, 0.04f}, 7, 8, true, MultiSpoke, kRed, 4, false, false, false,
        {{{1.0f, 0.4f}, {0.92f, 0.52f}, {0.5f, 0.58f}, {0.18f, 0.63f}, {-0.1f, 0.97f}, {-0.2f, 1.0f},
          {-0.3f, 1.0f}, {-0.64f, 0.7f}, {-0.93f, 0.64f}, {-1.0f, 0.55f}},
         0.64f, 0.03f, 0.22f, 0.035f, 0.05f, 0.7f, 0.76f, 0.84f, 0.16f, -0.14f, -0.38f, -0.62f, 0.07f, 0.02f, 0.08f},
        {{HeadLamp, Front, {0.72f, 0.8f}, {0.2f, 0.1f}, 0.7f, 0.2f},
         {Chrome, Front, {0.0f, 0.55f}, {0.3f, 0.3f}, 0.9f},
         {Black, Front, {0.0f, 0.55f}, {0.27f, 0.27f}, 0.9f},
         {TailLamp, Rear, {0.72f, 0.74f}, {0.22f, 0.1f}, 0.8f, -0.1f},
         {Black, Side, {0.5f, 0.5f}, {0.06f, 0.012f}, 0.0f},
         {Black, Side, {0.5f, 0.44f}, {0.06f, 0.012f}, 0.0f},
         {Black, Side, {0.5f, 0.38f}, {0.06f, 0.012f}, 0.0f}}}},
    // A rounded body with the horseshoe grille and a deck over the engine.
    {"Veyron_withDoor", {
        BodyLook::Wedge, {0.05f, 0.09f, 0.28f}, 8, 16, true, MultiSpoke, kDark, 1, false, true, false,
        {{{1.0f, 0.5f}, {0.9f, 0.62f}, {0.6f, 0.67f}, {0.36f, 0.72f}, {0.06f, 0.97f}, {-0.08f, 1.0f},
          {-0.26f, 1.0f}, {-0.34f, 0.97f}, {-0.44f, 0.86f}, {-0.7f, 0.72f}, {-0.9f, 0.62f}, {-1.0f, 0.5f}},
         0.66f, 0.0f, 0.3f, 0.07f, 0.1f, 0.55f, 0.7f, 0.8f, 0.38f, 0.04f, -0.24f, -0.42f, 0.06f, 0.0f, 0.09f},
        {{HeadLamp, Front, {0.72f, 0.8f}, {0.18f, 0.12f}, 0.8f, 0.2f},
         {Chrome, Front, {0.0f, 0.54f}, {0.2f, 0.42f}, 1.0f},
         {Black, Front, {0.0f, 0.53f}, {0.17f, 0.38f}, 1.0f},
         {Black, Front, {0.58f, 0.32f}, {0.2f, 0.16f}, 0.7f},
         {TailLamp, Rear, {0.0f, 0.72f}, {0.8f, 0.04f}, 0.2f},
         {Black, Rear, {0.0f, 0.4f}, {0.6f, 0.22f}, 0.5f},
         {Black, Side, {-0.56f, 0.3f}, {0.05f, 0.08f}, 0.6f}}}},
    // A long bonnet, a fastback and three-bar tail lamps.
    {"Mustang-GT_withDoor", {
        BodyLook::Coupe, {0.76f, 0.04f, 0.05f}, 5, 8, true, MultiSpoke, kDark, 2, false, false, false,
        {{{1.0f, 0.46f}, {0.95f, 0.56f}, {0.5f, 0.6f}, {0.22f, 0.63f}, {-0.06f, 0.97f}, {-0.14f, 1.0f},
          {-0.22f, 1.0f}, {-0.8f, 0.64f}, {-0.93f, 0.62f}, {-0.97f, 0.64f}, {-1.0f, 0.52f}},
         0.66f, 0.03f, 0.2f, 0.03f, 0.03f, 0.8f, 0.86f, 0.9f, 0.22f, -0.08f, -0.26f, -0.78f, 0.07f, 0.03f, 0.07f},
        {{Black, Front, {0.0f, 0.62f}, {0.46f, 0.22f}, 0.3f, 0.05f},
         {HeadLamp, Front, {0.74f, 0.8f}, {0.18f, 0.07f}, 0.3f, -0.2f},
         {Black, Front, {0.0f, 0.2f}, {0.5f, 0.07f}, 0.2f},
         {TailLamp, Rear, {0.5f, 0.72f}, {0.045f, 0.14f}, 0.2f},
         {TailLamp, Rear, {0.64f, 0.72f}, {0.045f, 0.14f}, 0.2f},
         {TailLamp, Rear, {0.78f, 0.72f}, {0.045f, 0.14f}, 0.2f},
         {Black, Rear, {0.0f, 0.72f}, {0.34f, 0.16f}, 0.2f},
         {Chrome, Front, {0.0f, 0.42f}, {0.4f, 0.012f}, 0.0f}}}},
    // A long limousine: a tall upright grille with bars, wide lamps, long roof.
    {"S600_withDoor", {
        BodyLook::Saloon, {0.03f, 0.03f, 0.035f}, 7, 12, true, MultiSpoke, kDark, 2, false, false, false,
        {{{1.0f, 0.54f}, {0.95f, 0.62f}, {0.55f, 0.65f}, {0.36f, 0.67f}, {0.1f, 0.97f}, {0.02f, 1.0f},
          {-0.44f, 1.0f}, {-0.52f, 0.95f}, {-0.66f, 0.71f}, {-0.95f, 0.69f}, {-1.0f, 0.6f}},
         0.62f, 0.015f, 0.16f, 0.035f, 0.045f, 0.76f, 0.82f, 0.86f, 0.36f, 0.1f, -0.46f, -0.68f, 0.06f, 0.0f, 0.06f},
        {{HeadLamp, Front, {0.68f, 0.78f}, {0.24f, 0.12f}, 0.5f, 0.15f},
         {Chrome, Front, {0.0f, 0.7f}, {0.22f, 0.26f}, 0.15f},
         {Black, Front, {0.0f, 0.7f}, {0.19f, 0.23f}, 0.1f},
         {Chrome, Front, {0.0f, 0.62f}, {0.19f, 0.012f}, 0.0f},
         {Chrome, Front, {0.0f, 0.72f}, {0.19f, 0.012f}, 0.0f},
         {Chrome, Front, {0.0f, 0.82f}, {0.19f, 0.012f}, 0.0f},
         {TailLamp, Rear, {0.7f, 0.74f}, {0.26f, 0.14f}, 0.4f},
         {Chrome, Rear, {0.0f, 0.6f}, {0.5f, 0.015f}, 0.0f},
         {Chrome, Side, {-0.1f, 0.62f}, {0.62f, 0.006f}, 0.0f},
         {Chrome, Side, {0.0f, 0.05f}, {0.7f, 0.006f}, 0.0f}}}},
    // The horseshoe grille, four-dot lamps, a lamp bar across the tail and the C on the side.
    {"Chiron_withDoor", {
        BodyLook::Wedge, {0.18f, 0.42f, 0.85f}, 8, 16, true, Turbine, kDark, 1, false, true, false,
        {{{1.0f, 0.32f}, {0.9f, 0.48f}, {0.6f, 0.6f}, {0.4f, 0.68f}, {0.1f, 0.97f}, {0.02f, 1.0f},
          {-0.1f, 1.0f}, {-0.4f, 0.86f}, {-0.9f, 0.8f}, {-1.0f, 0.72f}},
         0.66f, 0.0f, 0.3f, 0.05f, 0.07f, 0.6f, 0.72f, 0.82f, 0.42f, 0.08f, -0.14f, -0.4f, 0.06f, 0.0f, 0.09f},
        {{HeadLamp, Front, {0.68f, 0.82f}, {0.05f, 0.07f}, 1.0f},
         {HeadLamp, Front, {0.8f, 0.82f}, {0.05f, 0.07f}, 1.0f},
         {HeadLamp, Front, {0.68f, 0.66f}, {0.05f, 0.07f}, 1.0f},
         {HeadLamp, Front, {0.8f, 0.66f}, {0.05f, 0.07f}, 1.0f},
         {Chrome, Front, {0.0f, 0.52f}, {0.2f, 0.4f}, 1.0f},
         {Black, Front, {0.0f, 0.51f}, {0.17f, 0.36f}, 1.0f},
         {Black, Front, {0.5f, 0.3f}, {0.3f, 0.16f}, 0.3f},
         {TailLamp, Rear, {0.0f, 0.78f}, {0.9f, 0.03f}, 0.0f},
         {Black, Rear, {0.0f, 0.42f}, {0.85f, 0.28f}, 0.1f}}}},
    // A hot hatch: a tall tail, a blade under the nose, one pipe in the middle.
    {"Megane-RS_withDoor", {
        BodyLook::Hatchback, {0.78f, 0.84f, 0.1f}, 5, 4, false, Spokes, kRed, 1, false, false, false,
        {{{1.0f, 0.44f}, {0.92f, 0.54f}, {0.62f, 0.59f}, {0.46f, 0.61f}, {0.14f, 0.97f}, {0.0f, 1.0f},
          {-0.36f, 1.0f}, {-0.7f, 0.9f}, {-0.86f, 0.77f}, {-1.0f, 0.62f}},
         0.6f, 0.05f, 0.2f, 0.035f, 0.05f, 0.72f, 0.78f, 0.86f, 0.44f, 0.12f, -0.62f, -0.84f, 0.06f, 0.0f, 0.07f},
        {{HeadLamp, Front, {0.7f, 0.8f}, {0.22f, 0.1f}, 0.6f, -0.2f},
         {Black, Front, {0.0f, 0.78f}, {0.2f, 0.05f}, 0.3f},
         {Black, Front, {0.0f, 0.36f}, {0.58f, 0.16f}, 0.2f, 0.0f},
         {Chrome, Front, {0.0f, 0.17f}, {0.58f, 0.02f}, 0.0f},
         {TailLamp, Rear, {0.72f, 0.84f}, {0.2f, 0.12f}, 0.5f},
         {Black, Rear, {0.0f, 0.22f}, {0.3f, 0.1f}, 0.3f}}}},
    // A low wedge with floating rear pillars, slim lamps, black flowing down its sides and
    // gull-wing doors.
    {"i8_withDoor", {
        BodyLook::Wedge, {0.93f, 0.93f, 0.93f}, 5, 3, false, Turbine, kBlue, 2, false, false, false,
        {{{1.0f, 0.3f}, {0.9f, 0.47f}, {0.6f, 0.58f}, {0.36f, 0.66f}, {0.02f, 0.97f}, {-0.08f, 1.0f},
          {-0.14f, 1.0f}, {-0.34f, 0.95f}, {-0.62f, 0.78f}, {-0.9f, 0.58f}, {-1.0f, 0.46f}},
         0.64f, 0.02f, 0.3f, 0.04f, 0.06f, 0.62f, 0.76f, 0.84f, 0.36f, 0.0f, -0.18f, -0.6f, 0.06f, 0.0f, 0.09f},
        {{HeadLamp, Front, {0.72f, 0.84f}, {0.22f, 0.05f}, 0.3f, -0.3f},
         {Black, Front, {0.2f, 0.78f}, {0.08f, 0.08f}, 0.5f},
         {Black, Front, {0.0f, 0.3f}, {0.7f, 0.14f}, 0.3f},
         {TailLamp, Rear, {0.66f, 0.72f}, {0.28f, 0.06f}, 0.2f, 0.2f},
         {Black, Rear, {0.0f, 0.45f}, {0.9f, 0.18f}, 0.2f},
         {Black, Side, {-0.5f, 0.8f}, {0.16f, 0.14f}, 0.3f, -0.4f},
         {Black, Side, {-0.3f, 0.3f}, {0.5f, 0.08f}, 0.5f, 0.3f},
         {Chrome, Front, {0.0f, 0.44f}, {0.6f, 0.01f}, 0.0f}},
        DoorKind::GullWing}},
}};
// clang-format on

// clang-format off
constexpr std::array<std::pair<std::string_view, ShowroomFacts>, 15> kFacts{{
    {"Aventador_withDoor",        {"Aventador LP700-4", 515, 2.9f}},
    {"Sahin_withDoor",            {"Sahin 1.6", 55, 14.0f}},
    {"Passat_withDoor",           {"Passat 2.0 TFSI", 147, 7.8f}},
    {"Camaro_withDoor",           {"Camaro SS", 318, 5.0f}},
    {"M3-E46_withDoor",           {"M3 E46", 252, 5.2f}},
    {"Land-Cruiser-200_withDoor", {"Land Cruiser 200 V8", 210, 8.6f}},
    {"Skyline_withDoor",          {"Skyline GT-R R34", 206, 5.0f}},
    {"Scirocco_withDoor",         {"Scirocco 2.0 TSI", 147, 7.2f}},
    {"GranTurismo_withDoor",      {"GranTurismo 4.2", 298, 5.2f}},
    {"Veyron_withDoor",           {"Veyron 16.4", 736, 2.5f}},
    {"Mustang-GT_withDoor",       {"Mustang GT", 324, 4.8f}},
    {"S600_withDoor",             {"S600", 380, 4.6f}},
    {"Chiron_withDoor",           {"Chiron", 1103, 2.4f}},
    {"Megane-RS_withDoor",        {"Megane RS 250 Cup", 184, 6.1f}},
    {"i8_withDoor",               {"i8", 266, 4.4f}},
}};
// clang-format on

const CarLook& Fallback() {
    // Built on the first miss and kept until the program ends, so the reference handed out stays
    // valid and later misses share one object. The language runs a local static's initialiser
    // once, even when two threads arrive together. If no car ever misses, the copy is not made at
    // all.
    static const CarLook fallback = [] {
        // The copy is needed because the table is const and the third row must keep its own paint.
        // It is a full copy: ShortList holds its items in an array inside itself, so the profile
        // and trims come along and share nothing with the row. The row is picked by index, 2
        // counting from 0, and not by name. Inserting a row above it moves a different car into
        // that place, and the fallback changes shape with no error, so keep a saloon there to
        // agree with the warning in Of.
        CarLook look = kLooks[2].second;
        // Only the paint is replaced, 0.42, 0.44, 0.47 in the row, by an even mid grey. The rest
        // stays as copied: five spokes, four cylinders in one bank, two exhausts and front-hinged
        // doors. The profile is in fractions of the car's box, so it still describes a body for an
        // unknown car of another size.
        look.paint = {0.5f, 0.5f, 0.5f};
        return look;
    }();
    // Const matters here, since callers that miss share this one object: a caller that wants to
    // alter the look for one car has to copy it first.
    return fallback;
}

}  // namespace

// The result refers to the static table or to the shared fallback, so the caller has nothing to
// free, may keep the reference for the run of the program, and avoids copying a large record.
// ShortList's constructor is not constexpr, so the table may be filled only during start-up. Do
// not call this from a global initialiser in another source file, which could run before the table
// is ready.
const CarLook& CarLooks::Of(const CarData& car) {
    // The reference in this binding is essential: look then names the entry in the table itself,
    // which outlives the call. With a plain auto it would name a copy that dies with the loop, and
    // the returned reference would dangle. Row order does not matter to the search while the names
    // are unique; if a name stood twice, the upper row would win.
    for (const auto& [name, look] : kLooks) {
        // The whole name must match, letter case included. The fifteen rows all end in
        // "_withDoor", so a name without that ending finds no row and falls through to the
        // warning.
        if (name == car.name) {
            return look;
        }
    }
    // Nothing remembers that a car was already reported, so a repeated call for the same unknown
    // car logs again. Code that needs the look often should keep the reference from one call. The
    // name in the message is the exact key a new row would need.
    Log::Warning("CarLooks: no look for \"{}\", it is drawn as a grey saloon", car.name);
    return Fallback();
}

// Returns by value, unlike Of, because on a miss the record is made from the car passed in and
// there is no lasting object to refer to. The record is small, a view, an int and a float. The
// title is not owned by it: on a hit it views a string literal, which lasts for the whole run.
ShowroomFacts CarLooks::FactsOf(const CarData& car) {
    // A hit in Of promises nothing here, as the two tables are searched separately. Their rows
    // stand in the same order, but nothing relies on that. For example, the name in the second row
    // fails against the first, matches the second, and gives 55 kW and 14.0 s. This table is
    // constexpr, so it is ready before any start-up code runs.
    for (const auto& [name, facts] : kFacts) {
        if (name == car.name) {
            return facts;
        }
    }
    // Separate from the warning in Of, so a car missing from both tables is reported once by each
    // lookup.
    Log::Warning("CarLooks: no showroom figures for \"{}\"", car.name);
    // The title becomes a view of the car's own name, with no text copied, so the record must not
    // outlive the characters behind that name. The zeros mean that no figures are known. Code that
    // compares cars has to treat them apart: sorted by sprint time, 0 would rank ahead of 2.4 s,
    // the quickest car in the table.
    return {car.name, 0, 0.0f};
}

}  // namespace lurno
