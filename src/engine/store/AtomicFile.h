// Replaces a file so that a crash or a kill at any instant leaves either the old file or the new
// one, never half of either: the bytes go to a temporary file in the same folder, are flushed to
// disk, and the temporary file is renamed over the target. Used for body textures, decal layouts
// and photos.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace lurno {

class AtomicFile {
public:
    // Writes `bytes` as the whole content of `file`; its folder must exist. Returns true once
    // the new content and its name are on disk. On failure logs one line naming the file and
    // the reason, leaves no temporary file behind, and returns false; the old content is
    // untouched unless only the final folder flush failed, after the rename.
    [[nodiscard]] static bool Write(const std::filesystem::path& file,
                                    std::span<const std::byte> bytes);
    [[nodiscard]] static bool Write(const std::filesystem::path& file, std::string_view text);
};

}  // namespace lurno
