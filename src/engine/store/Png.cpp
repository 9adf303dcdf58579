#include "engine/store/Png.h"

#include <libdeflate.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace lurno {

namespace {

constexpr size_t kSignatureBytes = 8;
// Length, type and checksum around each chunk's data.
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kChunkFrameBytes = 12;
constexpr png_uint_32 kMaxChunkLength = 0x7FFFFFFF;
// Text, colour profiles and the like: the game keeps none of them, so a megabyte unpacked per
// chunk and a few dozen chunks are plenty.
constexpr png_alloc_size_t kMaxMetadataBytes = 1u << 20;
constexpr png_uint_32 kMaxKeptChunks = 32;
// A PNG of the largest image, stored without compression, with room for its framing.
constexpr uintmax_t kMaxFileBytes =
    uintmax_t{Png::kMaxSide} * (uintmax_t{Png::kMaxSide} * 4 + 1) / 100 * 101 + (1u << 20);

png_uint_32 BigEndian32(const std::uint8_t* bytes) {
    return (png_uint_32{bytes[0]} << 24) | (png_uint_32{bytes[1]} << 16) |
           (png_uint_32{bytes[2]} << 8) | png_uint_32{bytes[3]};
}

// Deflate packs at most 1032 bytes into one, so pixel data of N bytes unpacks to at most this
// many times N.
constexpr uintmax_t kMaxInflateRatio = 1032;

// Bits per pixel as stored, by the header's colour type; 0 for a type PNG does not have.
uintmax_t StoredBitsPerPixel(std::uint8_t colorType, std::uint8_t bitDepth) {
    switch (colorType) {
        case 0:  // grey
        case 3:  // palette
            return bitDepth;
        case 2:  // RGB
            return 3u * bitDepth;
        case 4:  // grey and alpha
            return 2u * bitDepth;
        case 6:  // RGBA
            return 4u * bitDepth;
        default:
            return 0;
    }
}

// libpng allocates what a chunk's length claims before it reads the chunk, and what the header
// claims before it reads a pixel: a file of a few hundred bytes could ask for gigabytes. Every
// claim is checked against the file first: the chunks' lengths, the image's sides, and whether
// the pixel data could unpack to as many pixels as the header says. Returns the error, empty
// when the file holds what it claims.
std::string CheckClaims(std::span<const std::uint8_t> bytes) {
    uintmax_t claimedBits = 0;
    uintmax_t pixelDataBytes = 0;
    for (size_t at = kSignatureBytes; bytes.size() - at >= kChunkHeaderBytes;) {
        const png_uint_32 length = BigEndian32(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const size_t left = bytes.size() - at - kChunkHeaderBytes;
        if (length > kMaxChunkLength || length > left) {
            return fmt::format("the {} chunk claims {} bytes, but the file holds {} more", type,
                               length, left);
        }
        if (at == kSignatureBytes && type == "IHDR" && length >= 8) {
            const png_uint_32 width = BigEndian32(&bytes[at + kChunkHeaderBytes]);
            const png_uint_32 height = BigEndian32(&bytes[at + kChunkHeaderBytes + 4]);
            if (width > Png::kMaxSide || height > Png::kMaxSide) {
                return fmt::format("{} x {} is larger than the game reads ({} x {})", width, height,
                                   Png::kMaxSide, Png::kMaxSide);
            }
            if (length >= 10) {
                const std::uint8_t bitDepth = bytes[at + kChunkHeaderBytes + 8];
                const std::uint8_t colorType = bytes[at + kChunkHeaderBytes + 9];
                claimedBits = uintmax_t{width} * height * StoredBitsPerPixel(colorType, bitDepth);
            }
        }
        if (type == "IDAT") {
            pixelDataBytes += length;
        }
        if (type == "IEND") {
            break;
        }
        at += kChunkFrameBytes + length;
        if (at > bytes.size()) {
            break;
        }
    }
    if (claimedBits / 8 > pixelDataBytes * kMaxInflateRatio) {
        return fmt::format("its {} bytes of pixel data cannot hold the {} bytes the header claims",
                           pixelDataBytes, claimedBits / 8);
    }
    return {};
}

// libpng reports errors by longjmp. Everything it runs happens inside ReadHeader and ReadRows,
// whose frames, like the callbacks', hold nothing with a destructor, so the jump skips none.
struct Source {
    std::span<const std::uint8_t> bytes;
    size_t at = 0;
    char error[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are about metadata the game does not use (a profile, text).
void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->bytes.size() - source->at < length) {
        png_error(png, "read beyond end of data");
    }
    std::memcpy(out, source->bytes.data() + source->at, length);
    source->at += length;
}

// Reads up to the pixels and sets them up as 8-bit RGB or RGBA: palettes and grey expanded,
// transparency made alpha, 16 bits scaled down, interlacing undone.
bool ReadHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_user_limits(png, Png::kMaxSide, Png::kMaxSide);
    png_set_chunk_malloc_max(png, kMaxMetadataBytes);
    png_set_chunk_cache_max(png, kMaxKeptChunks);
    png_read_info(png, info);
    // A 16-bit file that does not say how it is encoded is taken as linear light, and made
    // sRGB like everything else.
    if (png_get_bit_depth(png, info) == 16 &&
        png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP) == 0) {
        png_set_gamma(png, PNG_DEFAULT_sRGB, PNG_GAMMA_LINEAR);
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ReadStruct(const ReadStruct&) = delete;
    ReadStruct& operator=(const ReadStruct&) = delete;
    explicit ReadStruct(Source& source) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
        info = png != nullptr ? png_create_info_struct(png) : nullptr;
        if (info != nullptr) {
            png_set_read_fn(png, &source, OnRead);
        }
    }
    ~ReadStruct() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

PngResult Failure(std::string error) {
    return {{}, std::move(error)};
}

PngResult DecodeChecked(std::span<const std::uint8_t> bytes) {
    Source source{bytes};
    ReadStruct read(source);
    if (read.info == nullptr) {
        return Failure("out of memory for the decoder");
    }
    if (!ReadHeader(read.png, read.info)) {
        return Failure(source.error[0] != '\0' ? source.error : "unreadable PNG header");
    }
    PngResult result;
    PngImage& image = result.image;
    image.width = static_cast<int>(png_get_image_width(read.png, read.info));
    image.height = static_cast<int>(png_get_image_height(read.png, read.info));
    image.channels = png_get_channels(read.png, read.info);
    const size_t rowBytes = png_get_rowbytes(read.png, read.info);
    if (image.channels != 3 && image.channels != 4) {
        return Failure(fmt::format("{} channels after conversion", image.channels));
    }
    image.pixels.resize(rowBytes * static_cast<size_t>(image.height));
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (size_t y = 0; y < rows.size(); ++y) {
        rows[y] = image.pixels.data() + y * rowBytes;
    }
    if (!ReadRows(read.png, rows.data())) {
        return Failure(source.error[0] != '\0' ? source.error : "truncated or corrupt PNG data");
    }
    return result;
}

}  // namespace

PngResult Png::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
        return Failure("not a PNG file");
    }
    if (std::string claims = CheckClaims(bytes); !claims.empty()) {
        return Failure(std::move(claims));
    }
    try {
        return DecodeChecked(bytes);
    } catch (const std::bad_alloc&) {
        return Failure("out of memory for the image");
    }
}

PngResult Png::Load(const std::filesystem::path& file) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return Failure("cannot open " + file.string() + ": " + error.message());
    }
    if (size > kMaxFileBytes) {
        return Failure(fmt::format("{}: {} bytes is larger than any image the game reads",
                                   file.string(), size));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Failure("cannot open " + file.string());
    }
    PngResult result;
    try {
        std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<size_t>(in.gcount()));
        result = Decode(bytes);
    } catch (const std::bad_alloc&) {
        result = Failure("out of memory for the file");
    }
    if (!result.ok()) {
        result.error = file.string() + ": " + result.error;
    }
    return result;
}

namespace {

void PutBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Frames the `length` data bytes already at `chunk` + 8: length, type and checksum.
void FrameChunk(std::uint8_t* chunk, const char type[4], std::uint32_t length) {
    PutBigEndian(chunk, length);
    std::memcpy(chunk + 4, type, 4);
    const std::uint32_t crc = libdeflate_crc32(0, chunk + 4, length + 4);
    PutBigEndian(chunk + kChunkHeaderBytes + length, crc);
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

}  // namespace

std::vector<std::uint8_t> Png::Encode(const PngImage& source) {
    const bool sizeOk = source.width > 0 && source.height > 0 &&
                        (source.channels == 3 || source.channels == 4) &&
                        source.pixels.size() == static_cast<size_t>(source.width) *
                                                    static_cast<size_t>(source.height) *
                                                    static_cast<size_t>(source.channels);
    if (!sizeOk) {
        return {};
    }
    const size_t row = static_cast<size_t>(source.width) * static_cast<size_t>(source.channels);
    const size_t height = static_cast<size_t>(source.height);
    // Every row "up"-filtered (each byte less the one above it): painted bodies, photos and
    // screenshots repeat most rows nearly as they are, which leaves long runs of zeros that the
    // fastest deflate level packs well.
    // Left uninitialised: every byte is written before it is read, and clearing megabytes
    // first would cost as much as packing them.
    const size_t filteredBytes = height * (row + 1);
    const auto filtered = std::make_unique_for_overwrite<std::uint8_t[]>(filteredBytes);
    const std::uint8_t* pixels = source.pixels.data();
    for (size_t y = 0; y < height; ++y) {
        std::uint8_t* out = filtered.get() + y * (row + 1);
        const std::uint8_t* line = pixels + y * row;
        out[0] = 2;
        if (y == 0) {
            std::memcpy(out + 1, line, row);
        } else {
            const std::uint8_t* above = line - row;
            for (size_t x = 0; x < row; ++x) {
                out[1 + x] = static_cast<std::uint8_t>(line[x] - above[x]);
            }
        }
    }
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(1));
    if (!compressor) {
        return {};
    }
    // One pass, straight into a buffer as large as the data could ever pack to; only what it
    // packed to is copied out.
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredBytes);
    const auto packedData = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    const size_t packed = libdeflate_zlib_compress(compressor.get(), filtered.get(), filteredBytes,
                                                   packedData.get(), bound);
    if (packed == 0 || packed > kMaxChunkLength) {
        return {};
    }
    constexpr std::uint8_t kSignature[kSignatureBytes] = {0x89, 'P',  'N',  'G',
                                                          '\r', '\n', 0x1A, '\n'};
    constexpr size_t kHeaderBytes = 13;
    const size_t headerAt = kSignatureBytes;
    const size_t dataAt = headerAt + kChunkFrameBytes + kHeaderBytes;
    const size_t endAt = dataAt + kChunkFrameBytes + packed;
    std::vector<std::uint8_t> bytes(endAt + kChunkFrameBytes);
    std::memcpy(bytes.data(), kSignature, kSignatureBytes);
    std::uint8_t* header = bytes.data() + headerAt + kChunkHeaderBytes;
    PutBigEndian(header, static_cast<std::uint32_t>(source.width));
    PutBigEndian(header + 4, static_cast<std::uint32_t>(source.height));
    header[8] = 8;                             // bits per channel
    header[9] = source.channels == 4 ? 6 : 2;  // RGBA or RGB
    header[10] = 0;                            // deflate
    header[11] = 0;                            // the five standard row filters
    header[12] = 0;                            // not interlaced
    FrameChunk(bytes.data() + headerAt, "IHDR", kHeaderBytes);
    std::memcpy(bytes.data() + dataAt + kChunkHeaderBytes, packedData.get(), packed);
    FrameChunk(bytes.data() + dataAt, "IDAT", static_cast<std::uint32_t>(packed));
    FrameChunk(bytes.data() + endAt, "IEND", 0);
    return bytes;
}

bool Png::Save(const PngImage& image, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        Log::Error("Png: cannot encode {}: {} x {} with {} channels and {} bytes", file.string(),
                   image.width, image.height, image.channels, image.pixels.size());
        return false;
    }
    return AtomicFile::Write(file, std::as_bytes(std::span(bytes)));
}

}  // namespace lurno
