// The decal layout file of a car, car + ".xml" in the data folder: the live decals of the
// painter, one "DecalProp" per decal inside "DecalsDataBase" / "AllDecalProps", so that the
// same layout can be edited again after the paint job was baked.
//
// Reading keeps only what is sound: a file that is not well-formed XML, or has another root,
// gives no decals; a "DecalProp" with a missing or unreadable field, a number out of range or
// an unknown category is left out. Each refusal is one log line naming the file and the entry.
// Unknown elements are ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/custom/DecalProperties.h"

namespace lurno {

class DecalLayoutFile {
public:
    static constexpr std::string_view kRoot = "DecalsDataBase";
    static constexpr std::string_view kList = "AllDecalProps";
    static constexpr std::string_view kEntry = "DecalProp";
    static constexpr std::string_view kReadableSuffix = "_isXmlReadable";
    // Limits of a sound entry.
    static constexpr float kMaxCanvasOffset = 1.0f;
    static constexpr float kMinScale = 0.1f;
    static constexpr float kMaxScale = 2.75f;
    static constexpr int32_t kMaxSortingOrder = 1000000;
    static constexpr float kMaxIconSide = 4096.0f;

    // Data folder / car + ".xml".
    static std::filesystem::path FileOf(std::string_view car);
    // car + "_isXmlReadable" (bool): the last save wrote at least one decal.
    static std::string ReadableKey(std::string_view car);

    // The sound entries of a layout held in memory; `source` names it in log lines.
    static std::vector<DecalRecord> Parse(std::span<const std::uint8_t> bytes,
                                          std::string_view source);
    // Parse of the file; a missing or unreadable file gives no decals after a log line.
    static std::vector<DecalRecord> Load(const std::filesystem::path& file);
    // The layout as XML text (numbers in their shortest exact form).
    static std::string Write(std::span<const DecalRecord> decals);
    // Write() replacing the file atomically; false (after a log line) when it cannot.
    [[nodiscard]] static bool Save(std::span<const DecalRecord> decals,
                                   const std::filesystem::path& file);
};

}  // namespace lurno
