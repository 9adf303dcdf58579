// lurno-bench png: Png::Encode against libpng's simplified writer at its default settings (what
// Encode used to be) and libpng at deflate level 1, in the same run, on three 1024 x 1024
// images: a painted body texture (flat paint, stripes, a number disc, soft shading), a smooth
// gradient and noise. Each writer's output is decoded back and compared with the image.
#include "PngBench.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "engine/store/Png.h"

namespace lurno {
namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;
constexpr int kSide = 1024;
constexpr int kRuns = 5;

// Builds an opaque RGBA picture with large flat areas and a shade that depends only on y, so the
// colour repeats along a row outside the stripes and disc. The shade stays between 0.7 and 1.0,
// which keeps each product in byte range: at y = 0 it is 0.85, giving red 170.
PngImage PaintedBody() {
    PngImage image{kSide, kSide, 4, Bytes(static_cast<size_t>(kSide) * kSide * 4)};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * kSide + x) * 4];
            // Body paint with a soft highlight band, two racing stripes and a number disc.
            const float shade = 0.85f + 0.15f * std::sin(static_cast<float>(y) * 0.004f);
            std::uint8_t r = static_cast<std::uint8_t>(200 * shade);
            std::uint8_t g = static_cast<std::uint8_t>(30 * shade);
            std::uint8_t b = static_cast<std::uint8_t>(40 * shade);
            // Both bounds are exclusive, so each stripe is 59 pixels wide, and the pair is
            // symmetrical about x = 512.
            if ((x > 420 && x < 480) || (x > 544 && x < 604)) {
                r = g = b = 245;
            }
            // The disc is centred on (300, 700) with radius 120. It reaches x = 419 at most, just
            // short of the first stripe at 421, and the dark bar lies wholly inside it.
            const int dx = x - 300;
            const int dy = y - 700;
            if (dx * dx + dy * dy < 120 * 120) {
                r = g = b = 250;
                if (std::abs(dx) < 20 && std::abs(dy) < 80) {
                    r = g = b = 15;
                }
            }
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    }
    return image;
}

// The only three-channel image, so it takes the RGB branch of both libpng writers.
PngImage Gradient() {
    PngImage image{kSide, kSide, 3, Bytes(static_cast<size_t>(kSide) * kSide * 3)};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * kSide + x) * 3];
            // Multiplying before dividing keeps the integer steps fine: x = 512 gives 127, and the
            // last column gives exactly 255. The blue sum peaks at 2046, hence its doubled
            // divisor.
            p[0] = static_cast<std::uint8_t>(x * 255 / (kSide - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (kSide - 1));
            p[2] = static_cast<std::uint8_t>((x + y) * 255 / (2 * (kSide - 1)));
        }
    }
    return image;
}

// The fixed seed yields the same bytes in every process, so output sizes can be compared between
// runs. Alpha is random too.
PngImage Noise() {
    PngImage image{kSide, kSide, 4, Bytes(static_cast<size_t>(kSide) * kSide * 4)};
    std::mt19937 random(7);
    for (std::uint8_t& byte : image.pixels) {
        byte = static_cast<std::uint8_t>(random());
    }
    return image;
}

// Calls the writer twice, first with no buffer to learn the size and then to fill one. Both calls
// fall inside the measured time. A failure returns no bytes, which Measure then reports as not
// identical.
Bytes LibpngDefault(const PngImage& source) {
    png_image image;
    // libpng requires the control structure to be zeroed, with the version set, before its first
    // use.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = source.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, source.pixels.data(), 0, nullptr) ==
        0) {
        return {};
    }
    Bytes bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, source.pixels.data(), 0,
                                  nullptr) == 0) {
        return {};
    }
    // The second call leaves the number of bytes actually written in size.
    bytes.resize(size);
    return bytes;
}

// libpng hands over output in pieces; the io pointer is the vector registered through
// png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

Bytes LibpngLevelOne(const PngImage& source) {
    Bytes bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // A libpng error in any later call jumps back here with a nonzero value, so this one branch
    // cleans up for both failed creation and failed writing. The null test comes first because
    // png_jmpbuf needs a valid png.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, &Append, nullptr);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(source.width),
                 static_cast<png_uint_32>(source.height), 8,
                 source.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are tightly packed at one byte per channel, matching the bit depth of 8 in the header.
    const size_t row = static_cast<size_t>(source.width) * static_cast<size_t>(source.channels);
    for (int y = 0; y < source.height; ++y) {
        png_write_row(png, source.pixels.data() + static_cast<size_t>(y) * row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

struct Measured {
    double ms;
    size_t bytes;
    bool identical;
};

// The fastest of kRuns: the figure least disturbed by other work on the machine.
Measured Measure(const std::function<Bytes(const PngImage&)>& encode, const PngImage& image) {
    double best = 1e30;
    Bytes bytes;
    for (int run = 0; run < kRuns; ++run) {
        const Clock::time_point start = Clock::now();
        // From the second run on, the assignment also releases the previous output within the
        // timed span.
        bytes = encode(image);
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // Only the last run's output is checked, after the clock has stopped.
    const PngResult decoded = Png::Decode(bytes);
    const bool identical = decoded.ok() && decoded.image.width == image.width &&
                           decoded.image.height == image.height &&
                           decoded.image.channels == image.channels &&
                           decoded.image.pixels == image.pixels;
    return {best, bytes.size(), identical};
}

}  // namespace

// The exit code reflects only whether every output decoded back to its image; timings never make
// it fail.
int PngWriterBench() {
    struct Case {
        const char* name;
        PngImage image;
    };
    const Case cases[] = {
        {"painted-body", PaintedBody()}, {"gradient", Gradient()}, {"noise", Noise()}};
    bool allIdentical = true;
    for (const Case& c : cases) {
        const Measured ours = Measure(&Png::Encode, c.image);
        const Measured standard = Measure(&LibpngDefault, c.image);
        const Measured fast = Measure(&LibpngLevelOne, c.image);
        // A ratio below 1 means Png::Encode was faster: 10 ms against 40 ms prints 0.25.
        std::printf(
            "png %s %dx%dx%d: Png::Encode %.2f ms %zu bytes, libpng default %.2f ms %zu bytes, "
            "libpng level-1 %.2f ms %zu bytes, ratio %.2f of libpng default, decoded %s\n",
            c.name, c.image.width, c.image.height, c.image.channels, ours.ms, ours.bytes,
            standard.ms, standard.bytes, fast.ms, fast.bytes,
            standard.ms > 0.0 ? ours.ms / standard.ms : 0.0,
            ours.identical && standard.identical && fast.identical ? "identical" : "DIFFERENT");
        std::fflush(stdout);
        // A mismatch is remembered without ending the loop, so the remaining images are still
        // measured.
        allIdentical = allIdentical && ours.identical && standard.identical && fast.identical;
    }
    return allIdentical ? 0 : 1;
}

}  // namespace lurno
