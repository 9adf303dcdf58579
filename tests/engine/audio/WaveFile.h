// Reads the wave files OpenAL Soft's file output writes (16-bit, 32-bit float or the extensible
// header around either), and measures what was heard in them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lurno::test {

struct WaveFile {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }

    // Sum of squares of one channel, or of all channels when `channel` is -1.
    double Energy(int channel = -1) const {
        double sum = 0.0;
        for (size_t i = 0; i < samples.size(); ++i) {
            if (channel < 0 || static_cast<int>(i % channels) == channel) {
                sum += static_cast<double>(samples[i]) * samples[i];
            }
        }
        return sum;
    }

    // False when the file is missing or not a wave file this reader knows.
    static bool Read(const std::string& path, WaveFile& out) {
        std::ifstream file(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
        if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
            std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
            return false;
        }
        auto u16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8); };
        auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
        uint32_t format = 0;
        uint32_t bits = 0;
        size_t at = 12;
        while (at + 8 <= bytes.size()) {
            const uint32_t size = u32(at + 4);
            const size_t body = at + 8;
            if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
                format = u16(body);
                out.channels = static_cast<int>(u16(body + 2));
                out.sampleRate = static_cast<int>(u32(body + 4));
                bits = u16(body + 14);
                if (format == 0xFFFE && body + 26 <= bytes.size()) {
                    format = u16(body + 24);  // the sub-format's leading code
                }
            } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
                // A file still being written has no final size: take what is there.
                const size_t end =
                    size == 0 || body + size > bytes.size() ? bytes.size() : body + size;
                return Decode(bytes, body, end, format, bits, out);
            }
            at = body + size + (size & 1u);
        }
        return false;
    }

private:
    static bool Decode(const std::vector<unsigned char>& bytes, size_t from, size_t end,
                       uint32_t format, uint32_t bits, WaveFile& out) {
        if (out.channels <= 0 || out.sampleRate <= 0) {
            return false;
        }
        if (format == 3 && bits == 32) {
            for (size_t i = from; i + 4 <= end; i += 4) {
                float value = 0.0f;
                std::memcpy(&value, bytes.data() + i, 4);
                out.samples.push_back(value);
            }
            return true;
        }
        if (format == 1 && bits == 16) {
            for (size_t i = from; i + 2 <= end; i += 2) {
                int16_t value = 0;
                std::memcpy(&value, bytes.data() + i, 2);
                out.samples.push_back(static_cast<float>(value) / 32768.0f);
            }
            return true;
        }
        return false;
    }
};

}  // namespace lurno::test
